// SPDX-License-Identifier: MIT
// A window's fixed texts set, and set again in the language now installed.
#include "ui/language/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <cassert>

namespace kolmaret {

// Add records the caption and applies it at once, so the control shows its text before any
// Retranslate; Retranslate then applies every recorded caption again in the order it was added.
void Captions::Add(QObject* control, const char* source) {
  captions_.push_back({control, source, false});
  Apply(captions_.back());
}

void Captions::AddTitle(QWidget* window, const char* source) {
  captions_.push_back({window, source, true});
  Apply(captions_.back());
}

void Captions::Retranslate() const {
  for (const Caption& caption : captions_) Apply(caption);
}

QString Captions::Translated(const char* source) const { return QCoreApplication::translate(context_, source); }

void Captions::Apply(const Caption& caption) const {
  QObject* control = caption.control;
  // The control is held by a QPointer, so a control destroyed since it was added reads as null and
  // its caption is skipped.
  if (control == nullptr) return;
  const QString text = Translated(caption.source);
  // A title caption is checked before the control's kind, so a window gets its window title even
  // when it is also a label or a button.
  if (caption.title) {
    static_cast<QWidget*>(control)->setWindowTitle(text);
  } else if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(text);
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    action->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else {
    // A control of none of the kinds above only trips this assert, and only where asserts are
    // compiled in.
    assert(!"a caption of a control that shows no text");
  }
}

}  // namespace kolmaret
