// SPDX-License-Identifier: MIT
// A window's fixed texts kept with their Japanese sources, so a change of language resets them.
#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QObject;
class QWidget;

namespace kolmaret {

// The fixed texts of one window, each kept with its Japanese source so that
// the whole window can be set again in the language now installed. The
// context is the window class's own (`staticMetaObject.className()`), and a
// source is marked for lupdate where it is written, with QT_TR_NOOP in the
// scope of that class: in a member function or a static member.
class Captions {
 public:
  explicit Captions(const char* context) : context_(context) {}

  // Sets `control`'s text (a label's, a button's, an action's, a menu's or
  // a group box's title) now and at every Retranslate.
  void Add(QObject* control, const char* source);
  // The same for a window's title.
  void AddTitle(QWidget* window, const char* source);

  void Retranslate() const;

  QString Translated(const char* source) const;

 private:
  struct Caption {
    QPointer<QObject> control;
    const char* source;
    bool title;
  };
  void Apply(const Caption& caption) const;

  const char* context_;
  std::vector<Caption> captions_;
};

}  // namespace kolmaret
