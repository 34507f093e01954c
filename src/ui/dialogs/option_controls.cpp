// SPDX-License-Identifier: MIT
// Frames and option buttons made with their names, fonts and places.
#include "ui/dialogs/option_controls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include "ui/design/fonts.h"

namespace kolmaret {

// A new font is made on each call, so every frame and option built below gets the same family,
// size and flag.
QFont ControlFont() { return DesignFont(kGothicFamily, 20.25, true); }

// The frame is a child of parent, so Qt deletes it along with that widget; the returned pointer
// does not own it.
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromUtf8(name));
  frame->setFont(ControlFont());
  frame->setGeometry(geometry);
  return frame;
}

QRadioButton* MakeOption(QGroupBox* frame, QButtonGroup* group, const char* name, const QString& caption,
                         QRect geometry) {
  auto* option = new QRadioButton(caption, frame);
  option->setObjectName(QString::fromUtf8(name));
  option->setFont(ControlFont());
  option->setGeometry(geometry);
  // The group decides which options exclude each other; the option's Qt parent is still the frame.
  group->addButton(option);
  return option;
}

}  // namespace kolmaret
