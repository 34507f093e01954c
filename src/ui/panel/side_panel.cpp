// SPDX-License-Identifier: MIT
// The side panel's controls made and placed through the board's mapping, and what they show.
#include "ui/panel/side_panel.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QRegion>
#include <algorithm>
#include <array>

#include "ui/design/board_colours.h"
#include "ui/panel/caption_style.h"
#include "ui/widgets/board_widgets.h"
#include "ui/language/cell_names.h"
#include "ui/design/fonts.h"
#include "ui/language/language.h"

namespace kolmaret {

namespace {

constexpr QColor kStatusText{128, 255, 128};

// The panel rows of tiers 2 to 5 stand 1680 twips apart.
constexpr int kPanelRowPitch = 1680;
constexpr int RowTop(int tier, int topOfTier2) { return topOfTier2 + (tier - kFirstMovableTier) * kPanelRowPitch; }

void Name(QObject* control, const char* name, int index = -1) {
  control->setObjectName(QString::fromUtf8(name));
  if (index >= 0) control->setProperty("Index", index);
}

QFont LabelFont() { return DesignFont(kGothicFamily, 24, true); }

// `name` cut to fit `room`, with "…" for what it lost, but never to fewer
// than its first few characters, and never inside a character.
QString Shortened(const QFontMetrics& metrics, const QString& name, int room) {
  constexpr qsizetype kShortestName = 3;
  if (name.size() <= kShortestName || metrics.horizontalAdvance(name) <= room) return name;
  const auto cut = [&](qsizetype kept) {
    if (QChar(name[kept - 1]).isHighSurrogate()) --kept;
    return name.left(kept) + QChar(0x2026);
  };
  qsizetype kept = name.size() - 1;
  while (kept > kShortestName && metrics.horizontalAdvance(cut(kept)) > room) --kept;
  return cut(kept);
}

QColor SystemFace() { return QApplication::palette().color(QPalette::Button); }
QColor SystemText() { return QApplication::palette().color(QPalette::ButtonText); }

}  // namespace

SidePanel::SidePanel(QWidget* over) : QWidget(over) {
  setObjectName(QStringLiteral("SidePanel"));
  setGeometry(over->rect());
  over->installEventFilter(this);
  CreateRows();
  CreateStatus();
  DrawLargeCaptionsFromPictures();
  NameControls();
  Layout(DesignMapping());
}

// A centred label of the design, at its place given in twips. A null
// `background` leaves it transparent.
template <typename LabelType>
LabelType* SidePanel::AddLabel(QRect twips, QColor foreground, QColor background, const QFont& font) {
  auto* label = new LabelType(QString(), this);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(font);
  Add(label, twips);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, foreground);
  if (background.isValid()) {
    palette.setColor(QPalette::Window, background);
    label->setAutoFillBackground(true);
  }
  label->setPalette(palette);
  return label;
}

void SidePanel::Add(QWidget* control, QRect twips) {
  controls_.push_back({control, twips, control->font()});
  control->installEventFilter(this);
}

void SidePanel::CreateRows() {
  static constexpr std::array<const char*, kTierCount> kRowCaptions{
      QT_TR_NOOP("ボード"), QT_TR_NOOP("第２段"),
      QT_TR_NOOP("第３段"), QT_TR_NOOP("第４段"),
      QT_TR_NOOP("第５段")};
  for (int tier = kTierCount; tier >= 1; --tier) {
    const bool column = tier == 1;  // index 0 heads the column; 1 to 4 name tiers 2 to 5
    const QRect twips = QRect(10080, column ? 1800 : RowTop(tier, 3120), 1335, 495);
    auto* label = AddLabel<QLabel>(twips, SystemText(), column ? SystemFace() : TierColour(tier), LabelFont());
    captions_.Add(label, kRowCaptions[static_cast<std::size_t>(tier - 1)]);
    Name(label, "Label1", tier - 1);
  }

  rotationHeading_ = AddLabel<QLabel>(QRect(13680, 1800, 1215, 495), SystemText(), SystemFace(), LabelFont());
  Name(rotationHeading_, "Label2", 0);
  captions_.Add(rotationHeading_, QT_TR_NOOP("回転"));

  for (int index = 0; index < kTurnButtonCount; ++index) {
    const Move move = TurnButtonMove(index);
    const int tier = move.Tier();
    const bool left = move.RotateDir() == RotateDirection::Left;
    auto* button = AddLabel<ClickLabel>(QRect(left ? 13680 : 14400, RowTop(tier, 3120), 615, 495), SystemText(),
                                        TierColour(tier), LabelFont());
    Name(button, "Label3", index);
    buttons_.push_back({button, move});
  }
  SetTurnButtonsVisible(false);

  QLabel* shiftHeading = AddLabel<QLabel>(QRect(12000, 1800, 1215, 495), SystemText(), SystemFace(), LabelFont());
  Name(shiftHeading, "Label2", 1);
  captions_.Add(shiftHeading, QT_TR_NOOP("移動"));

  struct Arrow {
    int left;
    int topOfTier2;
  };
  static constexpr std::array<Arrow, 4> kArrows{{{12360, 2760}, {12000, 3240}, {12720, 3240}, {12360, 3720}}};
  for (int index = 0; index < kShiftArrowCount; ++index) {
    const Move move = ShiftArrowMove(index);
    const int tier = move.Tier();
    const Arrow& arrow = kArrows[static_cast<std::size_t>(static_cast<int>(move.ShiftDir()) - 1)];
    auto* button = AddLabel<ClickLabel>(QRect(arrow.left, RowTop(tier, arrow.topOfTier2), 615, 375), SystemText(),
                                        TierColour(tier), DesignFont(kGothicFamily, 20.25, true));
    Name(button, "Label4", index);
    buttons_.push_back({button, move});
  }
  for (const MoveButton& button : buttons_) {
    connect(button.label, &ClickLabel::clicked, this, [this, move = button.move] { emit moveChosen(move); });
  }
}

void SidePanel::CreateStatus() {
  auto* title = AddLabel<QLabel>(QRect(3240, 360, 4335, 975), kStatusText, QColor(),
                                 DesignFont(kTitleFamily, 36, true, true));
  title->setText(QStringLiteral("KOLMARET"));
  Name(title, "Label5");
  auto* moveNumberCaption = AddLabel<QLabel>(QRect(8520, 600, 1335, 495), kStatusText, kBoardBackground, LabelFont());
  Name(moveNumberCaption, "Label6");
  captions_.Add(moveNumberCaption, QT_TR_NOOP("手数"));
  moveNumber_ = AddLabel<QLabel>(QRect(10080, 600, 1335, 495), kStatusText, kBoardBackground, LabelFont());
  Name(moveNumber_, "Label7");
  winnerLine_ = AddLabel<QLabel>(QRect(10080, 9720, 4695, 735), kStatusText, kBoardBackground, LabelFont());
  Name(winnerLine_, "Label8");
  auto* turnCaption = AddLabel<QLabel>(QRect(12240, 600, 1215, 495), kStatusText, kBoardBackground, LabelFont());
  Name(turnCaption, "Label9");
  captions_.Add(turnCaption, QT_TR_NOOP("手番"));
  turnIndicator_ = new PictureView(this);
  Name(turnIndicator_, "Image6");
  Add(turnIndicator_, QRect(13440, 480, 615, 615));
  turnIndicator_->hide();
  // The hint's line shares the winner's place: no game shows both at once.
  hintLine_ = AddLabel<QLabel>(QRect(10080, 9720, 4695, 735), kStatusText, kBoardBackground,
                               DesignFont(kGothicFamily, 15.75, true));
  Name(hintLine_, "HintLine");
  hintLine_->hide();
  // Only in a network game: who plays, under the turn indicator.
  playerNames_ = AddLabel<QLabel>(QRect(8520, 1200, 6375, 480), kStatusText, kBoardBackground,
                                  DesignFont(kGothicFamily, 12, true));
  Name(playerNames_, "PlayerNames");
  playerNames_->setTextFormat(Qt::PlainText);
  playerNames_->hide();
}

// The game's own captions; the players' names, which come from elsewhere
// and may hold any character, stay Qt's to draw. Made after the labels, the
// style outlives them.
void SidePanel::DrawLargeCaptionsFromPictures() {
  captionStyle_ = new CaptionStyle(this);
  for (const Control& control : controls_) {
    auto* label = qobject_cast<QLabel*>(control.widget);
    if (label != nullptr && label != playerNames_) label->setStyle(captionStyle_);
  }
}

void SidePanel::ShowMoveNumber(int number) {
  moveNumber_->setText(QString::number(number));
  moveNumber_->show();
  NameStatus();
}

void SidePanel::ShowTurn(int colourCode, int symbol) {
  turnIndicator_->SetPicture(colourCode);
  turnIndicator_->SetSymbol(symbol);
  turnIndicator_->show();
  NameStatus();
}

// What each button shows, and what a screen reader says for each control:
// the buttons by what they do, the number and the disc with what they stand
// for.
void SidePanel::NameControls() {
  for (const MoveButton& button : buttons_) {
    button.label->setText(ButtonCaption(button.move));
    button.label->setAccessibleName(ButtonName(button.move));
  }
  NameStatus();
}

// The arrows' 左 and 右 are not the turn buttons': each is translated apart.
QString SidePanel::ButtonCaption(Move move) {
  if (move.Kind() == Action::Rotation) return move.RotateDir() == RotateDirection::Left ? tr("左", "turn") : tr("右", "turn");
  switch (move.ShiftDir()) {
    case ShiftDirection::Up:
      return tr("上", "shift");
    case ShiftDirection::Left:
      return tr("左", "shift");
    case ShiftDirection::Right:
      return tr("右", "shift");
    case ShiftDirection::Down:
      return tr("下", "shift");
  }
  return {};
}

void SidePanel::NameStatus() {
  const QString number = moveNumber_->text();
  moveNumber_->setAccessibleName(number.isEmpty() ? tr("手数") : tr("手数 %1").arg(number));
  const int colour = turnIndicator_->PictureCode();
  turnIndicator_->setAccessibleName(IsColourCode(colour) ? tr("手番 %1").arg(ColourName(colour)) : tr("手番"));
}

void SidePanel::ShowWinner(const QString& text) {
  if (text.isEmpty()) {
    if (!winnerLine_->text().isEmpty()) winnerLine_->clear();
    winnerLine_->hide();
    return;
  }
  winnerLine_->setText(text);
  winnerLine_->show();
}

void SidePanel::ShowPlayers(const QString& line, const QString& first, const QString& second) {
  const Players players{line, first, second};
  if (players == players_ && playerNames_->isVisible() == !line.isEmpty()) return;
  players_ = players;
  FitPlayers();
  playerNames_->setVisible(!line.isEmpty());
}

// The line as it fits its label at the present size: each name keeps what
// it needs of half the room for names, the longer one takes what the other
// leaves, and neither is cut to fewer than its first few characters; should
// the line still be too long, its end goes.
void SidePanel::FitPlayers() {
  const Players& players = players_;
  const QString whole = players.line.isEmpty() ? QString() : players.line.arg(players.first, players.second);
  const QFontMetrics metrics(playerNames_->font());
  const int room = playerNames_->contentsRect().width();
  QString shown = whole;
  if (metrics.horizontalAdvance(whole) > room) {
    const int forNames = room - metrics.horizontalAdvance(players.line.arg(QString(), QString()));
    const int firstWidth = metrics.horizontalAdvance(players.first);
    const int firstRoom =
        std::min(std::max(forNames / 2, forNames - metrics.horizontalAdvance(players.second)), firstWidth);
    // What joins the names may set them a pixel wider than apart.
    for (int spare = 0; spare <= std::max(forNames, 0); ++spare) {
      shown = players.line.arg(Shortened(metrics, players.first, firstRoom - spare),
                               Shortened(metrics, players.second, forNames - firstRoom - spare));
      if (metrics.horizontalAdvance(shown) <= room) break;
    }
    if (metrics.horizontalAdvance(shown) > room) shown = metrics.elidedText(shown, Qt::ElideRight, room);
  }
  playerNames_->setText(shown);
  playerNames_->setToolTip(shown == whole ? QString() : whole);
  playerNames_->setAccessibleName(whole);
}

void SidePanel::ShowHintLine(const QString& text) {
  if (text.isEmpty()) {
    hintLine_->clear();
  } else {
    hintLine_->setText(text);
  }
  hintLine_->setVisible(!text.isEmpty());
}

void SidePanel::MarkHint(std::optional<Move> move) {
  for (const MoveButton& button : buttons_) button.label->SetMarked(move == button.move);
}

void SidePanel::SetTurnButtonsVisible(bool visible) {
  for (const MoveButton& button : buttons_) {
    if (button.move.Kind() == Action::Rotation) button.label->setVisible(visible);
  }
  rotationHeading_->setVisible(visible);
}

ClickLabel* SidePanel::Button(Move move) const {
  for (const MoveButton& button : buttons_) {
    if (button.move == move) return button.label;
  }
  return nullptr;
}

std::vector<QWidget*> SidePanel::FocusOrder() const {
  std::vector<QWidget*> order;
  for (const Action kind : {Action::Shift, Action::Rotation}) {
    for (const MoveButton& button : buttons_) {
      if (button.move.Kind() == kind) order.push_back(button.label);
    }
  }
  return order;
}

void SidePanel::Press(Move move) {
  const ClickLabel* button = Button(move);
  if (button != nullptr && !button->isHidden()) emit moveChosen(move);
}

// The panel keeps the size of what it lies over; its mask follows the
// controls in sight, so that elsewhere a click reaches the widget below.
bool SidePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent()) {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
      UpdateMask();
      break;
    default:
      break;
  }
  return false;
}

void SidePanel::resizeEvent(QResizeEvent*) {
  Layout(DesignMapping::Fit(size()));
  if (!players_.line.isEmpty()) FitPlayers();
}

void SidePanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    NameControls();
  }
  QWidget::changeEvent(event);
}

void SidePanel::Layout(const DesignMapping& mapping) {
  laying_ = true;
  for (const Control& control : controls_) {
    control.widget->setGeometry(mapping.WidgetRect(control.twips));
    control.widget->setFont(mapping.ScaledFont(control.font));
  }
  laying_ = false;
  UpdateMask();
}

// The window moves, shows and hides the controls many times over before it
// is first painted, mostly to where they already are: the mask is made again
// only when what it covers has changed.
void SidePanel::UpdateMask() {
  if (laying_) return;
  std::vector<QRect> inSight;
  for (const Control& control : controls_) {
    if (!control.widget->isHidden()) inSight.push_back(control.widget->geometry());
  }
  if (inSight == maskRects_) return;
  maskRects_ = std::move(inSight);
  QRegion mask;
  for (const QRect& rect : maskRects_) mask += rect;
  // An empty mask would be none at all: the whole panel.
  if (mask.isEmpty()) mask = QRegion(-1, -1, 1, 1);
  if (mask != this->mask()) setMask(mask);
}

}  // namespace kolmaret
