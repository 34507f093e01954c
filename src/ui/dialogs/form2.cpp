// SPDX-License-Identifier: MIT
#include "ui/dialogs/form2.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/placement.h"
#include "ui/dialogs/option_controls.h"
#include "ui/fonts.h"
#include "ui/main_window/twips.h"
#include "ui/window_icon.h"

namespace kolmaret {

namespace {

// Through Px this is a fixed 505×212-pixel client area: (7575 + 7) / 15 and (3180 + 7) / 15.
constexpr int kClientWidth = 7575;
constexpr int kClientHeight = 3180;

}  // namespace

// module1_ is a copy made before any control exists. Form_Load needs CreateControls to have filled
// option1_ to option4_ first, so the order matters.
Form2::Form2(const Module1& settings, QWidget* mainWindow)
    : QDialog(mainWindow, kFixedDialogFlags),
      module1_(settings) {
  setObjectName(QStringLiteral("Form2"));
  // The context "kolmaret::Form2" is written out and matches the string captions_ was built with,
  // so lookups on retranslation find these entries.
  captions_.AddTitle(this, QT_TRANSLATE_NOOP("kolmaret::Form2", "ゲームの設定"));
  setWindowIcon(WindowIcon());
  // A fixed size: the twip geometry below is not laid out again.
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  CreateControls();
  Form_Load(mainWindow);
}

void Form2::CreateControls() {
  // Frames and options start with no caption; captions_ supplies the text now and after each
  // language change.
  QGroupBox* frame1 = MakeFrame(this, "Frame1", QString(), TwipsRect(120, 120, 3975, 2295));
  captions_.Add(frame1, QT_TRANSLATE_NOOP("kolmaret::Form2", "盤スタート位置"));
  // The layout options get their own group, parented to frame1, so they exclude only each other.
  auto* layouts = new QButtonGroup(frame1);
  option1_ = MakeOption(frame1, layouts, "Option1", QString(), TwipsRect(360, 600, 3495, 495));
  captions_.Add(option1_, QT_TRANSLATE_NOOP("kolmaret::Form2", "fig.A（左下角）"));
  option2_ = MakeOption(frame1, layouts, "Option2", QString(), TwipsRect(360, 1320, 3495, 495));
  captions_.Add(option2_, QT_TRANSLATE_NOOP("kolmaret::Form2", "fig.B（右下左上）"));

  // OK is kept from being the default button, so Enter reaches keyPressEvent's helper rather than
  // clicking it.
  command1_ = new QPushButton(QStringLiteral("OK"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(TwipsRect(6360, 2640, 1095, 375));
  command1_->setAutoDefault(false);
  command1_->setDefault(false);
  connect(command1_, &QPushButton::clicked, this, &Form2::Command1_Click);

  QGroupBox* frame2 = MakeFrame(this, "Frame2", QString(), TwipsRect(4320, 120, 3135, 2295));
  captions_.Add(frame2, QT_TRANSLATE_NOOP("kolmaret::Form2", "盤の回転"));
  auto* rotations = new QButtonGroup(frame2);
  option3_ = MakeOption(frame2, rotations, "Option3", QString(), TwipsRect(240, 600, 1935, 495));
  captions_.Add(option3_, QT_TRANSLATE_NOOP("kolmaret::Form2", "回転可"));
  option4_ = MakeOption(frame2, rotations, "Option4", QString(), TwipsRect(240, 1320, 2415, 495));
  captions_.Add(option4_, QT_TRANSLATE_NOOP("kolmaret::Form2", "回転不可"));

  // The tab chain runs frame1, its options, OK, then frame2 and its options, so OK comes between
  // the groups.
  setTabOrder(frame1, option1_);
  setTabOrder(option1_, option2_);
  setTabOrder(option2_, command1_);
  setTabOrder(command1_, frame2);
  setTabOrder(frame2, option3_);
  setTabOrder(option3_, option4_);
}

void Form2::Form_Load(const QWidget* mainWindow) {
  PlaceBelowMainWindow(this, mainWindow);
  // Only an option whose value the copy holds is checked. An unknown value leaves its group blank.
  option1_->setChecked(module1_.StartLayout == Layout::FigA);
  option2_->setChecked(module1_.StartLayout == Layout::FigB);
  option3_->setChecked(module1_.RotationRule == Rotation::Allowed);
  option4_->setChecked(module1_.RotationRule == Rotation::NotAllowed);
}

// Only checked buttons write, so a blank group leaves its field as copied. accept() closes as
// Accepted for the owner to read Settings().
void Form2::Command1_Click() {
  if (option1_->isChecked()) module1_.StartLayout = Layout::FigA;
  if (option2_->isChecked()) module1_.StartLayout = Layout::FigB;
  if (option3_->isChecked()) module1_.RotationRule = Rotation::Allowed;
  if (option4_->isChecked()) module1_.RotationRule = Rotation::NotAllowed;
  accept();
}

// Retranslate runs before QDialog handles the event.
void Form2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) captions_.Retranslate();
  QDialog::changeEvent(event);
}

// Whatever the helper does not handle goes on to QDialog.
void Form2::keyPressEvent(QKeyEvent* event) {
  if (!HandleKeyWithoutDefaultButton(this, event)) QDialog::keyPressEvent(event);
}

}  // namespace kolmaret
