// SPDX-License-Identifier: MIT
// The live status a screen reader follows, and the accessibility of the game's widgets.
#pragma once

#include <QString>
#include <QWidget>

namespace kolmaret {

// A live status a screen reader follows: each announcement becomes its
// accessible name and is signalled as a name change, which AT-SPI forwards.
// It has no size and paints nothing, so a sighted player sees no change.
class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  void Say(const QString& text);
  QString Said() const { return said_; }

 private:
  QString said_;
};

// The accessible side of the game's own widgets: shift arrows and turn
// buttons are buttons one can press, the turn indicator is a picture, the
// announcer is a status. Registered once; Qt asks it only when an assistive
// client queries a widget.
void InstallWidgetAccessibility();

}  // namespace kolmaret
