// SPDX-License-Identifier: MIT
// What the end-to-end tests share: the program started, driven and read from the screen.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <optional>
#include <vector>

#include "support/time_scale.h"
#include "ui/design/twips.h"

// Drives the real program on a real X display from outside: keys and clicks
// are real input events sent with xdotool, close requests are sent as a
// window manager sends them, and everything is read back from the screen.
namespace kolmaret::e2e {

// How long the program may take to show what it was asked for: 10 s in a
// plain build, stretched by the time scale.
inline const int kTimeoutMs = static_cast<int>(10000 * TimeScale());
inline constexpr QSize kClientSize{15240 / kTwipsPerPixel, 10710 / kTwipsPerPixel};
inline constexpr QRgb kBackground = qRgb(0, 64, 0);

// The name of a screen colour of the board, or its rgb() when it is none of them.
QString ColourName(QRgb pixel);

// The layout, worked out here from twips on its own rather than taken from
// the program, so that a wrong mapping there shows up as a failure here;
// only the unit is shared.
constexpr int Px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
constexpr QRect PixelRect(int left, int top, int width, int height) {
  return {QPoint(Px(left), Px(top)), QPoint(Px(left + width) - 1, Px(top + height) - 1)};
}
constexpr QPoint CentreOf(int left, int top, int width, int height) {
  return {Px(left) + Px(width) / 2, Px(top) + Px(height) / 2};
}

// Centre of base cell (column, row), 1 to 6, inside the client area.
constexpr QPoint BaseCell(int column, int row) { return CentreOf(1320 * column + 240, 1320 * row + 480, 1215, 1215); }

// Centre of the gap between base cells (column, row) and (column + 1, row):
// the frame of the topmost tier whose frame spans the gap shows there.
constexpr QPoint GapRightOf(int column, int row) { return (BaseCell(column, row) + BaseCell(column + 1, row)) / 2; }

// Centre of shift arrow `Label4` element `index`: a cross per tier, rows 1680 twips apart.
QPoint ShiftArrow(int index);

// Rotation button `Label3` element `index`: "左" of tier index / 2 + 2 when
// even, "右" when odd, level with that tier's row.
constexpr QRect RotationButton(int index) {
  return PixelRect(index % 2 == 0 ? 13680 : 14400, 3120 + 1680 * (index / 2), 615, 495);
}
inline constexpr int kRotationButtonCount = 8;
inline constexpr QRect kRotationCaption = PixelRect(13680, 1800, 1215, 495);  // "回転"

inline constexpr QPoint kTurnIndicator = CentreOf(13440, 480, 615, 615);
inline constexpr QRect kWinnerMessage = PixelRect(10080, 9720, 4695, 735);
inline constexpr QRect kBaseBoard = PixelRect(1470, 1740, 7960, 7960);  // the frame of tier 1, all tiers inside it

// One place on the client area and the colour expected there.
struct Spot {
  QString label;
  QPoint at;
  QString colour;
};
Spot Cell(int column, int row, const char* colour);
Spot Gap(int column, int row, const char* colour);
Spot Turn(const char* colour);
QString Describe(const std::vector<Spot>& spots);

// A game won in nine placements from the start layout of the default
// settings: red takes the top row of the base board, blue the row below it,
// which is the top row of tier 2.
struct Move {
  int column;
  int row;
  const char* colour;
  const char* next;  // colour of the turn indicator afterwards
};
inline constexpr std::array<Move, 9> kWinningMoves{{
    {1, 1, "red", "blue"},
    {1, 2, "blue", "red"},
    {2, 1, "red", "blue"},
    {2, 2, "blue", "red"},
    {3, 1, "red", "blue"},
    {3, 2, "blue", "red"},
    {4, 1, "red", "blue"},
    {4, 2, "blue", "red"},
    {5, 1, "red", "red"},  // the winning move leaves the winner's colour showing
}};
inline constexpr char kWinningRecord[] =
    "9\r\n"
    "\"111\"\r\n\"211\"\r\n\"121\"\r\n\"221\"\r\n\"131\"\r\n"
    "\"231\"\r\n\"141\"\r\n\"241\"\r\n\"151\"\r\n";

// Runs xdotool to completion; its output, or nothing when it failed or hung.
std::optional<QByteArray> Xdotool(const QStringList& arguments);
bool Keys(const QString& keys);
bool ClickAt(QPoint screenPoint);
QImage GrabScreen();

// Top-level windows are named by their X window id, as xdotool prints it.
QList<QByteArray> VisibleWindows(const QString& exactTitle);
// Waits for a visible window with that title other than `except`.
std::optional<QByteArray> WaitForWindow(const QString& exactTitle, const QByteArray& except = {});
bool WaitUntilClosed(const QByteArray& window, const QString& exactTitle);
std::optional<QRect> WindowGeometry(const QByteArray& window);
// No window manager runs, so the focus is given by hand, as a click on a
// window would give it on a desktop.
bool Focus(const QByteArray& window);
// What a window's close box does: a WM_DELETE_WINDOW request, which the
// program may answer as it likes, unlike destroying or killing the window.
bool RequestClose(const QByteArray& window);

// The first line of a sanitizer's report in the program's output file, or an
// empty string when there is none (always so in a build without them).
QString SanitizerReport(const QString& outputFile);
// Ends the program as a player does, with a close request to its main
// window, and waits for it to exit by itself: only then do the sanitizers'
// checks at exit, LeakSanitizer's among them, run on the real program. An
// empty string when it exited with code 0 and left no sanitizer report in
// `outputFile`, else what went wrong.
QString CloseNormally(QProcess& process, const QByteArray& window, const QString& outputFile);

class GameScreen;

// Ends a case's program, if one was started. After a pass it ends as a player
// ends it (CloseNormally), and a bad end, or a bad one it came to by itself
// already (by its exit menu), fails the case. After a failure the
// case's `directory` is kept with a shot of the screen in it, and the program
// is stopped from outside: the screen may hold anything then, a dialog in the
// way of a close request among it.
void EndCase(std::optional<QProcess>& process, const GameScreen& screen, QTemporaryDir& directory,
             const QString& outputFile);

// The game's main window as it shows on the screen.
class GameScreen {
 public:
  // Finds the program's window, gives it the focus and waits until it is painted.
  bool Attach();

  const QByteArray& Id() const { return id_; }
  QRect Window() const { return window_; }
  QRect Client() const { return client_; }
  bool Focus() const { return e2e::Focus(id_); }

  QString ColourAt(QPoint clientPoint) const;
  QString Observe(const std::vector<Spot>& spots) const;
  QImage ClientImage(const QRect& clientRect) const;
  bool WinnerMessageShown() const;
  bool Click(QPoint clientPoint) const { return ClickAt(client_.topLeft() + clientPoint); }

  // Opens a menu with its access key ("alt+g") and waits until it has
  // dropped down. As the program takes its input in order, every click sent
  // before is handled and painted by then.
  bool OpenMenu(const QString& accessKey) const;
  bool CloseMenu() const;
  bool Choose(const QString& menuKey, const QString& itemKey) const { return OpenMenu(menuKey) && Keys(itemKey); }
  // Game > Start, by its access keys.
  bool StartGame() const;

 private:
  bool MenuShown() const;

  QByteArray id_;
  QRect window_;  // screen coordinates
  QRect client_;  // screen coordinates
};

// Plays kWinningMoves on a started game and fails the current test, with
// what the screen showed, at the first placement that does not show as it
// should; the caller checks QTest::currentTestFailed().
void PlayWinningGame(const GameScreen& screen);

}  // namespace kolmaret::e2e
