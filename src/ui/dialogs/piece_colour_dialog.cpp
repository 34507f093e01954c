// SPDX-License-Identifier: MIT
// The piece colour dialog built to its design: five pairs, each with its two discs.
#include "ui/dialogs/piece_colour_dialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ui/dialogs/placement.h"
#include "ui/design/fonts.h"
#include "ui/widgets/board_widgets.h"
#include "ui/design/twips.h"
#include "ui/design/window_icon.h"

namespace kolmaret {

namespace {

// The client area in twips, turned into pixels with Px when the constructor sizes the window.
constexpr int kClientWidth = 5610;
constexpr int kClientHeight = 5625;

// Option k (1 to 5) stands for the pair of colour codes (2k, 2k + 1).
constexpr int FirstColour(int pair) { return 2 * pair; }
// Pair 3, for example, stands for codes 6 and 7; pair 1 gives codes 2 and 3, the lowest code any
// option uses.
constexpr int SecondColour(int pair) { return 2 * pair + 1; }

// One option's design: its object name, top and width in twips. Left and height are the same for
// every option, so they live in kOptionLeft and kOptionHeight.
struct OptionDesign {
  const char* name;
  int top;
  int width;
};
// The tops rise by 840 twips, the same as kRowPitch, so each option sits on the same row as its
// pair's discs.
constexpr std::array<OptionDesign, PieceColourDialog::kPairCount> kOptions{{
    {"Option1", 480, 1815},
    {"Option2", 1320, 1815},
    {"Option3", 2160, 1815},
    {"Option4", 3000, 1815},
    {"Option5", 3840, 1575},
}};
constexpr int kOptionLeft = 480;
constexpr int kOptionHeight = 495;

// The two discs of pair k stand on its option's row, centred on it.
constexpr int kDiscSize = 735;
// Both discs sit on a row: pair k's disc top is 360 + 840 × (k − 1). For pair 1 the disc centre is
// 360 + 735 / 2 = 727.5, which equals the option's centre, 480 + 495 / 2.
constexpr int kFirstDiscLeft = 2400;
constexpr int kSecondDiscLeft = 3480;
constexpr int kDiscTop = 360;
constexpr int kRowPitch = 840;

}  // namespace

PieceColourDialog::PieceColourDialog(const GameSetup& settings, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      setup_(settings) {
  // CreateControls must come before ShowChoices, because ShowChoices checks the buttons it stores
  // in options_.
  setObjectName(QStringLiteral("Form4"));
  captions_.AddTitle(this, QT_TR_NOOP("ゲームの設定"));
  setWindowIcon(WindowIcon());
  resize(Px(kClientWidth), Px(kClientHeight));
  CreateControls();
  ShowChoices(mainWindow);
}

void PieceColourDialog::CreateControls() {
  const QFont font = DesignFont(kGothicFamily, 18, true);
  auto* pairsFrame = new QGroupBox(this);
  captions_.Add(pairsFrame, QT_TR_NOOP("駒色の設定"));
  pairsFrame->setObjectName(QStringLiteral("Frame1"));
  pairsFrame->setFont(font);
  pairsFrame->setGeometry(TwipsRect(240, 240, 5175, 4695));

  static constexpr std::array<const char*, kPairCount> kCaptions{QT_TR_NOOP("赤・青"), QT_TR_NOOP("黄・緑"),
                                                                 QT_TR_NOOP("空・桃"), QT_TR_NOOP("黄緑・茶"),
                                                                 QT_TR_NOOP("黒・白")};
  // Exclusive, yet nothing is checked until ShowChoices finds the stored pair.
  auto* pairs = new QButtonGroup(pairsFrame);
  // Pairs count from 1 to match FirstColour and SecondColour, so array slots are pair − 1.
  for (int pair = 1; pair <= kPairCount; ++pair) {
    const OptionDesign& design = kOptions[static_cast<std::size_t>(pair - 1)];
    auto* option = new QRadioButton(pairsFrame);
    captions_.Add(option, kCaptions[static_cast<std::size_t>(pair - 1)]);
    option->setObjectName(QString::fromUtf8(design.name));
    option->setFont(font);
    option->setGeometry(TwipsRect(kOptionLeft, design.top, design.width, kOptionHeight));
    pairs->addButton(option);
    options_[static_cast<std::size_t>(pair - 1)] = option;
  }

  // Disc element i pictures colour code i + 2: the pairs' colours in order.
  for (int element = 0; element < 2 * kPairCount; ++element) {
    // Element 7, for example: pair 4, odd, so it takes the second column at 3480 and the top 360 +
    // 840 × 3 = 2880. It pictures code 9, which is SecondColour(4).
    const int pair = element / 2 + 1;
    auto* disc = new PictureView(pairsFrame);
    disc->setObjectName(QStringLiteral("Image1"));
    // Every disc shares the name Image1 and is told apart only by this Index property, 0 to 9.
    disc->setProperty("Index", element);
    disc->setGeometry(TwipsRect(element % 2 == 0 ? kFirstDiscLeft : kSecondDiscLeft,
                                kDiscTop + kRowPitch * (pair - 1), kDiscSize, kDiscSize));
    const int code = element + FirstColour(1);
    disc->SetPicture(code);
    discs_[static_cast<std::size_t>(element)] = disc;
  }

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("Command1"));
  okButton_->setGeometry(TwipsRect(4440, 5040, 975, 375));
  // With no default button, Enter presses OK only when OK has the focus, through keyPressEvent.
  okButton_->setAutoDefault(false);
  okButton_->setDefault(false);
  connect(okButton_, &QPushButton::clicked, this, &PieceColourDialog::OnOk);

  // Tab goes from the frame through Option1 to Option5, then to OK.
  setTabOrder(pairsFrame, options_[0]);
  for (std::size_t k = 1; k < options_.size(); ++k) setTabOrder(options_[k - 1], options_[k]);
  setTabOrder(options_.back(), okButton_);
  // Runs after every option has its caption, since sizeHint depends on the caption.
  MakeRoomForCaptions();
}

// The design's captions fit their options. A longer translation widens its
// option, and the discs make way to the right, where the frame has room;
// the design's own captions leave everything where it stands.
void PieceColourDialog::MakeRoomForCaptions() {
  // In pixels, not twips: the least room kept between a widened option and the first disc column.
  constexpr int kGapBeforeDisc = 6;
  int shift = 0;
  for (int pair = 1; pair <= kPairCount; ++pair) {
    const OptionDesign& design = kOptions[static_cast<std::size_t>(pair - 1)];
    QRadioButton* option = options_[static_cast<std::size_t>(pair - 1)];
    const QRect designed = TwipsRect(kOptionLeft, design.top, design.width, kOptionHeight);
    // An option only grows, and only when its caption needs more than the designed width; it never
    // shrinks below the design.
    option->setGeometry(designed.adjusted(0, 0, std::max(0, option->sizeHint().width() - designed.width()), 0));
    // The widest overrun past the first disc's left edge. It is negative, and clamped to zero
    // below, whenever every option fits with the gap to spare.
    shift = std::max(shift, option->geometry().right() + 1 + kGapBeforeDisc - Px(kFirstDiscLeft));
  }
  for (int element = 0; element < 2 * kPairCount; ++element) {
    const int pair = element / 2 + 1;
    const QRect designed = TwipsRect(element % 2 == 0 ? kFirstDiscLeft : kSecondDiscLeft, kDiscTop + kRowPitch * (pair - 1),
                                     kDiscSize, kDiscSize);
    // Each disc is placed from its designed rectangle every time, so repeated language changes
    // never add up shifts.
    discs_[static_cast<std::size_t>(element)]->setGeometry(designed.translated(std::max(0, shift), 0));
  }
}

// When the stored colours match none of the five pairs, no option is checked, and OK then leaves
// the colours as they were.
void PieceColourDialog::ShowChoices(const QWidget* mainWindow) {
  PlaceBelowMainWindow(this, mainWindow);
  for (int pair = 1; pair <= kPairCount; ++pair) {
    if (setup_.PlayerColour(1) == FirstColour(pair) && setup_.PlayerColour(2) == SecondColour(pair)) {
      options_[static_cast<std::size_t>(pair - 1)]->setChecked(true);
    }
  }
}

void PieceColourDialog::OnOk() {
  for (int pair = 1; pair <= kPairCount; ++pair) {
    // The exclusive group allows at most one checked option, so at most one pair is written.
    if (options_[static_cast<std::size_t>(pair - 1)]->isChecked()) {
      setup_.PlayerColour(1) = FirstColour(pair);
      setup_.PlayerColour(2) = SecondColour(pair);
    }
  }
  accept();
}

// Retranslated captions can change width, so the layout is worked out again after them.
void PieceColourDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    MakeRoomForCaptions();
  }
  QDialog::changeEvent(event);
}

// Esc is swallowed and Enter only presses a focused push button. Every other key gets the normal
// dialog handling.
void PieceColourDialog::keyPressEvent(QKeyEvent* event) {
  if (!HandleKeyWithoutDefaultButton(this, event)) QDialog::keyPressEvent(event);
}

}  // namespace kolmaret
