// SPDX-License-Identifier: MIT
// The opponents dialog built to its design: person or computer, and its level, per side.
#include "ui/dialogs/players_dialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/option_controls.h"
#include "ui/dialogs/placement.h"
#include "ui/design/twips.h"
#include "ui/design/window_icon.h"

namespace kolmaret {

namespace {

constexpr int kClientWidth = 8160;
constexpr int kClientHeight = 3720;
// Shown for a side that is human, so switching that side to the computer starts at level 3.
constexpr int kDefaultLevel = 3;  // offered when a side is first given to the computer

}  // namespace

// Unlike the piece colour dialog, this one uses the shared fixed flags and a fixed size.
PlayersDialog::PlayersDialog(const Players& players, QWidget* mainWindow)
    : QDialog(mainWindow, kFixedDialogFlags),
      players_(players) {
  setObjectName(QStringLiteral("Form5"));
  captions_.AddTitle(this, QT_TR_NOOP("対戦相手"));
  setWindowIcon(WindowIcon());
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  CreateControls();
  ShowChoices(mainWindow);
}

void PlayersDialog::CreateControls() {
  // Object names are taken by side index: side 1 gets Frame2, Option3, Option4 and Combo2.
  static constexpr std::array<const char*, 2> kFrames{"Frame1", "Frame2"};
  static constexpr std::array<const char*, 2> kCaptions{QT_TR_NOOP("先手"),
                                                        QT_TR_NOOP("後手")};
  static constexpr std::array<const char*, 4> kOptions{"Option1", "Option2", "Option3", "Option4"};
  static constexpr std::array<const char*, 2> kLevels{"Combo1", "Combo2"};
  QWidget* previous = nullptr;
  for (std::size_t side = 0; side < sides_.size(); ++side) {
    // Each frame is 3900 twips wide, so the first ends at 4020 and the second starts 120 twips
    // after it.
    const int left = side == 0 ? 120 : 4140;
    // The caption is left empty here; captions_ sets it and sets it again when the language
    // changes.
    QGroupBox* frame = MakeFrame(this, kFrames[side], QString(), TwipsRect(left, 120, 3900, 2895));
    captions_.Add(frame, kCaptions[side]);
    auto* kinds = new QButtonGroup(frame);
    Side& controls = sides_[side];
    controls.human = MakeOption(frame, kinds, kOptions[2 * side], QString(), TwipsRect(240, 540, 3480, 495));
    captions_.Add(controls.human, QT_TR_NOOP("人間"));
    controls.computer = MakeOption(frame, kinds, kOptions[2 * side + 1], QString(), TwipsRect(240, 1140, 3480, 495));
    captions_.Add(controls.computer, QT_TR_NOOP("コンピューター"));
    controls.level = new QComboBox(frame);
    controls.level->setObjectName(QString::fromUtf8(kLevels[side]));
    controls.level->setFont(ControlFont());
    controls.level->setGeometry(TwipsRect(600, 1860, 3060, 600));
    // Each item carries its level as data, and the text stays empty until NameLevels fills it.
    // ShowChoices and OnOk look items up by that data, not by their index.
    for (int level = kWeakestComputerLevel; level <= kStrongestComputerLevel; ++level) controls.level->addItem(QString(), level);
    // Checking human unchecks computer, and that toggle turns the level box off.
    connect(controls.computer, &QRadioButton::toggled, controls.level, &QWidget::setEnabled);

    // Tab runs through each side's frame, its human option, its computer option and its level,
    // then moves on to the next side and finally OK.
    if (previous != nullptr) setTabOrder(previous, frame);
    setTabOrder(frame, controls.human);
    setTabOrder(controls.human, controls.computer);
    setTabOrder(controls.computer, controls.level);
    previous = controls.level;
  }

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("Command1"));
  okButton_->setGeometry(TwipsRect(6945, 3165, 1095, 435));
  okButton_->setAutoDefault(false);
  okButton_->setDefault(false);
  connect(okButton_, &QPushButton::clicked, this, &PlayersDialog::OnOk);
  setTabOrder(previous, okButton_);
  // Runs once the level boxes are filled, since it reads each item's data.
  NameLevels();
}

void PlayersDialog::NameLevels() {
  for (const Side& side : sides_) {
    for (int item = 0; item < side.level->count(); ++item) {
      const int level = side.level->itemData(item).toInt();
      QString caption = tr("レベル%1").arg(level);
      // Level 1 reads as レベル1（弱い）. If the weakest and strongest levels were equal, the strongest
      // text would win, because it is set last.
      if (level == kWeakestComputerLevel) caption = tr("レベル%1（弱い）").arg(level);
      if (level == kStrongestComputerLevel) caption = tr("レベル%1（強い）").arg(level);
      side.level->setItemText(item, caption);
    }
  }
}

void PlayersDialog::ShowChoices(const QWidget* mainWindow) {
  PlaceBelowMainWindow(this, mainWindow);
  for (int seat = 1; seat <= kPlayerCount; ++seat) {
    const Player& player = players_.Seat(seat);
    const Side& side = sides_[static_cast<std::size_t>(seat - 1)];
    // Both buttons are set explicitly: setting the computer option false alone would not check the
    // human one.
    side.human->setChecked(!player.IsComputer());
    side.computer->setChecked(player.IsComputer());
    // Needed even though toggled is connected: a human side never toggles the computer option
    // here, so the level box keeps its enabled default unless it is set now.
    side.level->setEnabled(player.IsComputer());
    side.level->setCurrentIndex(side.level->findData(player.IsComputer() ? player.level : kDefaultLevel));
  }
}

void PlayersDialog::OnOk() {
  for (int seat = 1; seat <= kPlayerCount; ++seat) {
    const Side& side = sides_[static_cast<std::size_t>(seat - 1)];
    // Each seat is replaced whole; a human player keeps no level.
    players_.Seat(seat) =
        side.computer->isChecked() ? Player::Computer(side.level->currentData().toInt()) : Player::Human();
  }
  accept();
}

// The level texts come from tr() in NameLevels and are not registered with captions_, so they must
// be rebuilt here.
void PlayersDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    NameLevels();
  }
  QDialog::changeEvent(event);
}

// Esc is swallowed and Enter only presses a focused push button; every other key is handled as
// usual.
void PlayersDialog::keyPressEvent(QKeyEvent* event) {
  if (!HandleKeyWithoutDefaultButton(this, event)) QDialog::keyPressEvent(event);
}

}  // namespace kolmaret
