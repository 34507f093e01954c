// SPDX-License-Identifier: MIT
// The main window as the tests drive it: on fakes, with where the board rules put each piece.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "state/board.h"
#include "rules/move.h"
#include "rules/visibility.h"
#include "state/game_state.h"
#include "support/fake_platform.h"
#include "ui/app/main_window.h"
#include "ui/design/twips.h"

class QAction;
class QLabel;

namespace kolmaret {
class BoardView;
class PictureView;
}

namespace kolmaret::testing {

// The design's twips as pixels, rounded to the nearest.
constexpr int Pixels(int twips) { return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel); }

// A control's place given in twips, as the widget geometry it must have.
constexpr QRect PixelRect(int left, int top, int width, int height) {
  return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}

struct TierOrigin {
  int x;
  int y;
  friend constexpr bool operator==(TierOrigin, TierOrigin) = default;
};
using Origins = std::array<TierOrigin, kTierCount>;  // tiers 1 to 5

inline constexpr Origins kFigA{{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}};
inline constexpr Origins kFigB{{{1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 3}}};

Origins OriginsOf(const GameState& state);
constexpr TierOrigin OriginOf(const Origins& origins, int tier) { return origins[static_cast<std::size_t>(tier - 1)]; }

// Where the board rules put a tier's cell views and frame, in board pixels.
QRect CellViewRect(TierOrigin origin, int x, int y);
QRect FrameRect(int tier, TierOrigin origin);
// The centre of base cell (column, row), where a player clicks it.
QPoint BaseCellCentre(int column, int row);

// The disc colour of each cell code's picture.
QColor DiscColour(int code);
bool SameColour(QColor actual, QColor expected);

// Moves from their notations, such as "111", "3Rm" and "2Rr".
std::vector<Move> Notated(std::initializer_list<const char*> notations);

// Fig. A with rotation: a placement, a shift and a turn before red's win.
inline const std::vector<Move> kRedWins = Notated({"111", "3Rm", "121", "2Rr", "131", "166", "141", "165", "151"});
// Red lays the base's top row, blue answers on tier 5: every move fits
// fig. A and fig. B alike, so opening the record asks which.
inline const std::vector<Move> kFitsBoth = Notated({"111", "511", "121", "521", "131", "512", "141", "522", "151"});

// Changes the settings the window's next game starts with, as the option
// dialogs do.
template <typename Change>
void ChangeSettings(MainWindow& window, Change change) {
  GameSetup next = window.Settings();
  change(next);
  window.Model().SetSettings(next);
}

// A main window on fake platform services, shown on the offscreen screen,
// played the way a player plays it: by clicking what is visible.
class GameWindow {
 public:
  // `keptGame`: what the fake game store holds as the window opens, as if an
  // earlier run had left it.
  // The window draws every move at once unless `animated`.
  explicit GameWindow(std::optional<QByteArray> keptGame = std::nullopt, bool animated = false);

 private:
  bool fontsReady_;  // before the window: its fonts name the design's families, its settings are the test's

 public:
  FakePlatform fakes;
  MainWindow window;

  BoardView* Board() const;
  QAction* Action(const char* name) const;
  QLabel* Label(const char* name, int index = -1);
  // Where the board draws cell `index` (counted row by row) of a tier, in
  // board pixels, and the pixel at its centre.
  QRect CellRect(int tier, int index) const;
  QColor CentreColour(int tier, int index) const;
  PictureView* TurnIndicator();

  void Start();                             // Game > Start
  void ClickBaseCell(int column, int row);  // whatever is in front there
  void ClickArrow(int index);               // shift arrow Label4(index)
  void ClickRotation(int index);            // rotation button Label3(index)
  void ClickMove(Move move);                // the control that stands for `move`
  // As a click on the board or the panel plays it, through
  // GameController::Input: ignored unless a person at this screen is to move.
  void Play(Move move);
  void PlayAll(const std::vector<Move>& moves);

  // The cell the core says is in sight over a base cell.
  TierCell CellOver(int column, int row) const;
  // Fails the test unless every frame, cell, the move number and the turn
  // picture show the model's state.
  void VerifyShowsState();

  QWidget* FrontAt(QPoint boardPixel) const;  // the panel control a click there reaches; null: the board
  QImage Snapshot() const;                    // the board as drawn
  QColor PixelAt(QPoint boardPixel) const;
};

}  // namespace kolmaret::testing
