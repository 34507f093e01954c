// SPDX-License-Identifier: MIT
// The panel beside the board: the tiers' arrows and turn buttons, the turn, the winner, the hint.
#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

#include "rules/move.h"
#include "state/board.h"
#include "ui/language/captions.h"
#include "ui/design/design_mapping.h"

class QLabel;

namespace kolmaret {

class CaptionStyle;
class ClickLabel;
class PictureView;

// The panel beside the board: the tiers' row captions, the shift arrows and
// turn buttons, the title, the move number, whose turn it is, the winner and
// the hint's line. It lies over the widget it is given as parent, covering
// it and placing its controls through the same design mapping the board is
// painted with; outside its controls a click goes through to that widget.
// It shows what it is told and reports the move a button stands for.
class SidePanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShiftArrowCount = 16;  // up, left, right and down for each of tiers 2 to 5
  static constexpr int kTurnButtonCount = 8;   // left and right for each of tiers 2 to 5

  // The move shift arrow Label4(index) and turn button Label3(index) stand
  // for. An index no control has stands for a move of no tier, which the
  // game ignores.
  static constexpr Move ShiftArrowMove(int index) {
    if (index < 0 || index >= kShiftArrowCount) return Move::Shift(0, ShiftDirection::Up);
    return Move::Shift(index / 4 + kFirstMovableTier, static_cast<ShiftDirection>(index % 4 + 1));
  }
  static constexpr Move TurnButtonMove(int index) {
    if (index < 0 || index >= kTurnButtonCount) return Move::Rotation(0, RotateDirection::Left);
    return Move::Rotation(index / 2 + kFirstMovableTier, static_cast<RotateDirection>(index % 2 + 1));
  }

  explicit SidePanel(QWidget* over);

  void ShowMoveNumber(int number);
  // The disc of the colour to move, with the symbol of player `symbol` (0: none).
  void ShowTurn(int colourCode, int symbol = 0);
  void ShowWinner(const QString& text);  // empty: no winner
  void ShowHintLine(const QString& text);  // empty: no line
  // Who plays a network game, the one to move marked: `line` with %1 and %2
  // where the two names go; an empty line is not shown. Names too long for
  // the line are shortened with "…", the whole line kept in the tooltip and
  // for the screen reader.
  void ShowPlayers(const QString& line, const QString& first, const QString& second);
  // A box round the button that stands for `move`, and round no other.
  void MarkHint(std::optional<Move> move);
  void SetTurnButtonsVisible(bool visible);

  // The button that stands for `move`, if a button does.
  ClickLabel* Button(Move move) const;
  // The buttons in the order Tab visits them: the arrows tier by tier, then
  // the turn buttons.
  std::vector<QWidget*> FocusOrder() const;

  // Does what a click on the button for `move` does: nothing when no button
  // for it is in sight.
  void Press(Move move);

 signals:
  void moveChosen(Move move);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Control {
    QWidget* widget;
    QRect twips;
    QFont font;  // at the design size
  };
  struct MoveButton {
    ClickLabel* label;
    Move move;
  };

  template <typename LabelType>
  LabelType* AddLabel(QRect twips, QColor foreground, QColor background, const QFont& font);
  void Add(QWidget* control, QRect twips);
  void CreateRows();
  void CreateStatus();
  void DrawLargeCaptionsFromPictures();
  void Layout(const DesignMapping& mapping);
  void UpdateMask();
  void NameControls();
  void FitPlayers();
  static QString ButtonCaption(Move move);
  void NameStatus();

  Captions captions_{staticMetaObject.className()};
  std::vector<Control> controls_;
  std::vector<MoveButton> buttons_;
  bool laying_ = false;  // the mask is made once the controls are placed
  std::vector<QRect> maskRects_;  // the controls in sight the mask was made of
  QLabel* rotationHeading_ = nullptr;
  QLabel* moveNumber_ = nullptr;
  QLabel* winnerLine_ = nullptr;
  QLabel* hintLine_ = nullptr;
  QLabel* playerNames_ = nullptr;
  PictureView* turnIndicator_ = nullptr;
  struct Players {
    QString line;
    QString first;
    QString second;
    friend bool operator==(const Players&, const Players&) = default;
  };
  Players players_;
  CaptionStyle* captionStyle_ = nullptr;
};

}  // namespace kolmaret
