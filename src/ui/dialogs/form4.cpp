// SPDX-License-Identifier: MIT
#include "ui/dialogs/form4.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ui/dialogs/placement.h"
#include "ui/fonts.h"
#include "ui/main_window/board_widgets.h"
#include "ui/main_window/twips.h"
#include "ui/window_icon.h"

namespace kolmaret {

namespace {

// Through Px the initial client size is 374×375 pixels. It is set with resize, not fixed, so the
// user can change it.
constexpr int kClientWidth = 5610;
constexpr int kClientHeight = 5625;

// Option k (1 to 5) stands for the pair of colour codes (2k, 2k + 1).
constexpr int FirstColour(int pair) { return 2 * pair; }
// Pair 1 gives codes 2 and 3, and pair 5 gives 10 and 11. Code 1, the empty cell, is never a
// player colour.
constexpr int SecondColour(int pair) { return 2 * pair + 1; }

// The name and untranslated caption of one option, with its top and width in twips. The left and
// height are the same for every option.
struct OptionDesign {
  const char* name;
  const char* caption;
  int top;
  int width;
};
// The tops step by 840, the same as kRowPitch. Row 1's disc centre, 360 + 735/2 = 727.5, equals
// its option's centre, 480 + 495/2 = 727.5.
constexpr std::array<OptionDesign, Form4::kPairCount> kOptions{{
    {"Option1", QT_TRANSLATE_NOOP("kolmaret::Form4", "赤・青"), 480, 1815},
    {"Option2", QT_TRANSLATE_NOOP("kolmaret::Form4", "黄・緑"), 1320, 1815},
    {"Option3", QT_TRANSLATE_NOOP("kolmaret::Form4", "空・桃"), 2160, 1815},
    {"Option4", QT_TRANSLATE_NOOP("kolmaret::Form4", "黄緑・茶"), 3000, 1815},
    {"Option5", QT_TRANSLATE_NOOP("kolmaret::Form4", "黒・白"), 3840, 1575},
}};
constexpr int kOptionLeft = 480;
constexpr int kOptionHeight = 495;

// The two discs of pair k stand on its option's row, centred on it.
constexpr int kDiscSize = 735;
constexpr int kFirstDiscLeft = 2400;
constexpr int kSecondDiscLeft = 3480;
constexpr int kDiscTop = 360;
constexpr int kRowPitch = 840;

}  // namespace

// Unlike the fixed dialogs, the flags add minimise and maximise buttons.
Form4::Form4(const Module1& settings, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      module1_(settings) {
  setObjectName(QStringLiteral("Form4"));
  captions_.AddTitle(this, QT_TRANSLATE_NOOP("kolmaret::Form4", "ゲームの設定"));
  setWindowIcon(WindowIcon());
  resize(Px(kClientWidth), Px(kClientHeight));
  CreateControls();
  Form_Load(mainWindow);
}

void Form4::CreateControls() {
  // One bold font for the frame and every option: 18 points at 96 dpi is 24 pixels.
  const QFont font = DesignFont(kGothicFamily, 18, true);
  auto* frame1 = new QGroupBox(this);
  captions_.Add(frame1, QT_TRANSLATE_NOOP("kolmaret::Form4", "駒色の設定"));
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setFont(font);
  frame1->setGeometry(TwipsRect(240, 240, 5175, 4695));

  // Exclusive, yet nothing is checked until Form_Load finds the stored pair.
  auto* pairs = new QButtonGroup(frame1);
  // options_[pair - 1] holds pair's button; MakeRoomForCaptions, Form_Load and Command1_Click all
  // index it this way.
  for (int pair = 1; pair <= kPairCount; ++pair) {
    const OptionDesign& design = kOptions[static_cast<std::size_t>(pair - 1)];
    auto* option = new QRadioButton(frame1);
    captions_.Add(option, design.caption);
    option->setObjectName(QString::fromUtf8(design.name));
    option->setFont(font);
    option->setGeometry(TwipsRect(kOptionLeft, design.top, design.width, kOptionHeight));
    pairs->addButton(option);
    options_[static_cast<std::size_t>(pair - 1)] = option;
  }

  // Disc element i pictures colour code i + 2: the pairs' colours in order.
  for (int element = 0; element < 2 * kPairCount; ++element) {
    // Elements 0 and 1 are pair 1 and element 9 is pair 5. Even elements take the left column and
    // odd ones the right.
    const int pair = element / 2 + 1;
    auto* disc = new PictureView(frame1);
    // All ten discs share the name "Image1" and are told apart by their "Index" property.
    disc->setObjectName(QStringLiteral("Image1"));
    disc->setProperty("Index", element);
    disc->setGeometry(TwipsRect(element % 2 == 0 ? kFirstDiscLeft : kSecondDiscLeft,
                                kDiscTop + kRowPitch * (pair - 1), kDiscSize, kDiscSize));
    // FirstColour(1) is 2, so element 0 shows code 2 and element 9 shows code 11.
    const int code = element + FirstColour(1);
    disc->SetPicture(code);
    discs_[static_cast<std::size_t>(element)] = disc;
  }

  // OK is not a default button; Enter goes through keyPressEvent's helper.
  command1_ = new QPushButton(QStringLiteral("OK"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(TwipsRect(4440, 5040, 975, 375));
  command1_->setAutoDefault(false);
  command1_->setDefault(false);
  connect(command1_, &QPushButton::clicked, this, &Form4::Command1_Click);

  setTabOrder(frame1, options_[0]);
  for (std::size_t k = 1; k < options_.size(); ++k) setTabOrder(options_[k - 1], options_[k]);
  setTabOrder(options_.back(), command1_);
  // This must follow both loops, because it moves every widget stored in options_ and discs_.
  MakeRoomForCaptions();
}

// The design's captions fit their options. A longer translation widens its
// option, and the discs make way to the right, where the frame has room;
// the design's own captions leave everything where it stands.
void Form4::MakeRoomForCaptions() {
  // Pixels kept between an option's right edge and the first disc.
  constexpr int kGapBeforeDisc = 6;
  int shift = 0;
  for (int pair = 1; pair <= kPairCount; ++pair) {
    const OptionDesign& design = kOptions[static_cast<std::size_t>(pair - 1)];
    QRadioButton* option = options_[static_cast<std::size_t>(pair - 1)];
    const QRect designed = TwipsRect(kOptionLeft, design.top, design.width, kOptionHeight);
    // Options only ever widen: the shortfall of sizeHint against the designed width is clamped to
    // 0. Each call starts again from the design, so a shorter later translation shrinks the option
    // back.
    option->setGeometry(designed.adjusted(0, 0, std::max(0, option->sizeHint().width() - designed.width()), 0));
    // With the design's captions, option 1 spans pixels 32 to 152, and the first disc starts at
    // Px(2400) = 160, so 152 + 1 + 6 - 160 = -1 and nothing moves. If a caption needs 130 pixels,
    // the width of 121 grows by 9, the right edge becomes 161, and all ten discs shift 8.
    shift = std::max(shift, option->geometry().right() + 1 + kGapBeforeDisc - Px(kFirstDiscLeft));
  }
  for (int element = 0; element < 2 * kPairCount; ++element) {
    const int pair = element / 2 + 1;
    const QRect designed = TwipsRect(element % 2 == 0 ? kFirstDiscLeft : kSecondDiscLeft, kDiscTop + kRowPitch * (pair - 1),
                                     kDiscSize, kDiscSize);
    // All discs share one shift, so the rows stay aligned and the second column keeps its distance
    // from the first.
    discs_[static_cast<std::size_t>(element)]->setGeometry(designed.translated(std::max(0, shift), 0));
  }
}

// Only a stored (player 1, player 2) pair in this order checks an option. A swapped pair such as
// (3, 2) checks none.
void Form4::Form_Load(const QWidget* mainWindow) {
  PlaceBelowMainWindow(this, mainWindow);
  for (int pair = 1; pair <= kPairCount; ++pair) {
    if (module1_.PlayerColour(1) == FirstColour(pair) && module1_.PlayerColour(2) == SecondColour(pair)) {
      options_[static_cast<std::size_t>(pair - 1)]->setChecked(true);
    }
  }
}

// PlayerColour is assigned through, so the copy changes only if some option is checked. Otherwise
// both colours stay as loaded.
void Form4::Command1_Click() {
  for (int pair = 1; pair <= kPairCount; ++pair) {
    if (options_[static_cast<std::size_t>(pair - 1)]->isChecked()) {
      module1_.PlayerColour(1) = FirstColour(pair);
      module1_.PlayerColour(2) = SecondColour(pair);
    }
  }
  accept();
}

void Form4::changeEvent(QEvent* event) {
  // The order matters: sizeHint must see the new captions before the options are widened and the
  // discs moved.
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    MakeRoomForCaptions();
  }
  QDialog::changeEvent(event);
}

// Keys the helper leaves go to QDialog.
void Form4::keyPressEvent(QKeyEvent* event) {
  if (!HandleKeyWithoutDefaultButton(this, event)) QDialog::keyPressEvent(event);
}

}  // namespace kolmaret
