// SPDX-License-Identifier: MIT
// What a screen reader is told, and the accessible roles of the game's own widgets.
#include "ui/widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/widgets/board_widgets.h"

namespace kolmaret {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Announcer"));
  // It takes no clicks or focus and has zero size, so it never gets in the player's way or shows
  // on screen.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
}

// The same words twice are two announcements all the same: each is a name
// change of its own.
void Announcer::Say(const QString& text) {
  // The text is stored before the event is sent, so a client that asks for the name in response
  // reads the new words through AnnouncerAccessible.
  said_ = text;
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

namespace {

class ClickLabelAccessible : public QAccessibleWidget {
 public:
  explicit ClickLabelAccessible(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    // With no accessible name set, the label's own caption is read out as its name.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    // A disabled button ignores an assistive press, as it ignores the mouse.
    if (action == pressAction() && widget()->isEnabled()) static_cast<ClickLabel*>(widget())->Click();
  }
};

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::StatusBar) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<Announcer*>(widget())->Said();
    return QAccessibleWidget::text(kind);
  }
  // The widget has zero size, so the base state may mark it hidden or offscreen; both flags are
  // cleared so clients still treat the status as present.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = false;  // it is there for the ear, not the eye
    state.offscreen = false;
    return state;
  }
};

QAccessibleInterface* WidgetFactory(const QString& className, QObject* object) {
  // Names are compared fully qualified, as the meta-object gives them; returning null for any
  // other class leaves Qt's default interface in place.
  if (className == QLatin1String("kolmaret::ClickLabel"))
    return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
  if (className == QLatin1String("kolmaret::PictureView"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  if (className == QLatin1String("kolmaret::Announcer"))
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
  return nullptr;
}

}  // namespace

void InstallWidgetAccessibility() {
  // A function-local static runs its initialiser once, so calling this again never installs the
  // factory twice.
  static const bool installed = [] {
    QAccessible::installFactory(&WidgetFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace kolmaret
