// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QObject;
class QWidget;

namespace kolmaret {

// A text as written in the sources, with what tells it from the same text
// meaning something else; QT_TRANSLATE_NOOP3 makes one.
struct Source {
  constexpr Source(const char* text, const char* disambiguation = nullptr)  // NOLINT: a plain source converts
      : text(text), disambiguation(disambiguation) {}
  const char* text;
  const char* disambiguation;
};

// The fixed texts of one window, each kept with its Japanese source so that
// the whole window can be set again in the language now installed. Sources
// are marked for lupdate where they are written, with QT_TRANSLATE_NOOP in
// the window's context (or tr() for the window's own title).
class Captions {
 public:
  explicit Captions(const char* context) : context_(context) {}

  // Sets `control`'s text (a label's, a button's, an action's, a menu's or
  // a group box's title) now and at every Retranslate.
  void Add(QObject* control, Source source);
  // The same for a window's title.
  void AddTitle(QWidget* window, Source source);

  void Retranslate() const;

  QString Translated(Source source) const;

 private:
  struct Caption {
    QPointer<QObject> control;
    Source source;
    bool title;
  };
  void Apply(const Caption& caption) const;

  const char* context_;
  std::vector<Caption> captions_;
};

}  // namespace kolmaret
