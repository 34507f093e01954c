// SPDX-License-Identifier: MIT
// The board settings dialog built to its design: layout and rotation options, OK.
#include "ui/dialogs/board_settings_dialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/placement.h"
#include "ui/dialogs/option_controls.h"
#include "ui/design/fonts.h"
#include "ui/design/twips.h"
#include "ui/design/window_icon.h"

namespace kolmaret {

namespace {

// Through Px these give a fixed client area of 505×212 pixels: (7575 + 7) / 15 = 505 and (3180 +
// 7) / 15 = 212.
constexpr int kClientWidth = 7575;
constexpr int kClientHeight = 3180;

}  // namespace

// The settings are copied first. CreateControls must run before ShowChoices, which dereferences
// the four radio-button pointers it fills.
BoardSettingsDialog::BoardSettingsDialog(const GameSetup& settings, QWidget* mainWindow)
    : QDialog(mainWindow, kFixedDialogFlags),
      setup_(settings) {
  setObjectName(QStringLiteral("Form2"));
  // Captions keeps each source text with its widget so Retranslate can set it again on a language
  // change. QT_TR_NOOP only marks the text for translation, under this class's name as context.
  captions_.AddTitle(this, QT_TR_NOOP("ゲームの設定"));
  setWindowIcon(WindowIcon());
  // Fixed size, so the twip layout below never has to reflow.
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  CreateControls();
  ShowChoices(mainWindow);
}

void BoardSettingsDialog::CreateControls() {
  // Frames and options are made with an empty caption; their text comes from captions_. Child
  // geometries are relative to their frame.
  QGroupBox* layoutFrame = MakeFrame(this, "Frame1", QString(), TwipsRect(120, 120, 3975, 2295));
  captions_.Add(layoutFrame, QT_TR_NOOP("盤スタート位置"));
  // One button group per frame, parented to it, so the two layout options exclude each other but
  // not the rotation options.
  auto* layouts = new QButtonGroup(layoutFrame);
  figA_ = MakeOption(layoutFrame, layouts, "Option1", QString(), TwipsRect(360, 600, 3495, 495));
  captions_.Add(figA_, QT_TR_NOOP("fig.A（左下角）"));
  figB_ = MakeOption(layoutFrame, layouts, "Option2", QString(), TwipsRect(360, 1320, 3495, 495));
  captions_.Add(figB_, QT_TR_NOOP("fig.B（右下左上）"));

  // OK is neither default nor auto-default, so Enter does not press it through QDialog.
  // keyPressEvent hands keys to HandleKeyWithoutDefaultButton first.
  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("Command1"));
  okButton_->setGeometry(TwipsRect(6360, 2640, 1095, 375));
  okButton_->setAutoDefault(false);
  okButton_->setDefault(false);
  connect(okButton_, &QPushButton::clicked, this, &BoardSettingsDialog::OnOk);

  QGroupBox* rotationFrame = MakeFrame(this, "Frame2", QString(), TwipsRect(4320, 120, 3135, 2295));
  captions_.Add(rotationFrame, QT_TR_NOOP("盤の回転"));
  auto* rotations = new QButtonGroup(rotationFrame);
  rotationAllowed_ = MakeOption(rotationFrame, rotations, "Option3", QString(), TwipsRect(240, 600, 1935, 495));
  captions_.Add(rotationAllowed_, QT_TR_NOOP("回転可"));
  rotationNotAllowed_ = MakeOption(rotationFrame, rotations, "Option4", QString(), TwipsRect(240, 1320, 2415, 495));
  captions_.Add(rotationNotAllowed_, QT_TR_NOOP("回転不可"));

  // The chain follows the design: the layout group, then OK, then the rotation group, so OK sits
  // between the two frames in tab order.
  setTabOrder(layoutFrame, figA_);
  setTabOrder(figA_, figB_);
  setTabOrder(figB_, okButton_);
  setTabOrder(okButton_, rotationFrame);
  setTabOrder(rotationFrame, rotationAllowed_);
  setTabOrder(rotationAllowed_, rotationNotAllowed_);
}

void BoardSettingsDialog::ShowChoices(const QWidget* mainWindow) {
  PlaceBelowMainWindow(this, mainWindow);
  // Each option is checked only when the copy holds exactly its value. A value that matches
  // neither leaves both of that group's buttons unchecked.
  figA_->setChecked(setup_.StartLayout == Layout::FigA);
  figB_->setChecked(setup_.StartLayout == Layout::FigB);
  rotationAllowed_->setChecked(setup_.RotationRule == Rotation::Allowed);
  rotationNotAllowed_->setChecked(setup_.RotationRule == Rotation::NotAllowed);
}

// Only a checked button writes its field. A group with nothing checked keeps the value copied in.
// accept() ends the dialog as Accepted, after which the owner reads Settings().
void BoardSettingsDialog::OnOk() {
  if (figA_->isChecked()) setup_.StartLayout = Layout::FigA;
  if (figB_->isChecked()) setup_.StartLayout = Layout::FigB;
  if (rotationAllowed_->isChecked()) setup_.RotationRule = Rotation::Allowed;
  if (rotationNotAllowed_->isChecked()) setup_.RotationRule = Rotation::NotAllowed;
  accept();
}

// Captions are retranslated before the base class sees the event.
void BoardSettingsDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) captions_.Retranslate();
  QDialog::changeEvent(event);
}

// Keys the helper does not consume fall through to QDialog's own handling.
void BoardSettingsDialog::keyPressEvent(QKeyEvent* event) {
  if (!HandleKeyWithoutDefaultButton(this, event)) QDialog::keyPressEvent(event);
}

}  // namespace kolmaret
