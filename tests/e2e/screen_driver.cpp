// SPDX-License-Identifier: MIT
// The real program driven by xdotool and read back from the X server's screen.
#include "screen_driver.h"

#include <xcb/xcb.h>

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace kolmaret::e2e {

namespace {

// The colours the screen is read back as. Pictures are stretched, so only the
// centre of a disc or the middle of a band is sampled.
struct NamedColour {
  // Name printed in observations and failure messages whenever a pixel lies within tolerance of
  // this entry.
  const char* name;
  QRgb rgb;
};
// ColourName returns the first entry within tolerance, so an earlier entry wins when two reference
// colours lie close together.
constexpr std::array<NamedColour, 10> kColours{{
    {"background", kBackground},
    {"frame border", qRgb(64, 0, 0)},
    {"empty", qRgb(255, 255, 128)},
    {"red", qRgb(255, 0, 0)},
    {"blue", qRgb(7, 6, 245)},
    {"tier1", qRgb(128, 64, 0)},
    {"tier2", qRgb(192, 64, 0)},
    {"tier3", qRgb(255, 128, 0)},
    {"tier4", qRgb(255, 192, 128)},
    {"tier5", qRgb(255, 224, 192)},
}};

// Where every menu drops down: under the menu bar, as far right as the Help
// menu stands, which is plain background whenever no menu is open.
constexpr QRect kMenuDropArea{0, 0, 480, 12};

// The bounding box of the window's dark green background: the client area
// below the menu bar, as nothing else on the window is that colour.
QRect FindClientArea(const QImage& screen, const QRect& window) {
  // Clipping to the screen keeps the scan-line reads inside the grabbed image even when part of
  // the window is off screen.
  const QRect area = window & screen.rect();
  // The bounds start inverted (left and top past the area, right and bottom at -1), so each
  // matching pixel can only widen them.
  int left = area.right() + 1, top = area.bottom() + 1, right = -1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    // Reading rows as QRgb is valid because GrabScreen converts every grab to Format_RGB32.
    const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      // Masking with RGB_MASK drops the alpha byte, so only the colour channels are compared.
      if ((line[x] & RGB_MASK) != (kBackground & RGB_MASK)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // If no pixel matched, right is still -1 and the result is an empty rect, which Attach treats as
  // not yet shown.
  if (right < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Compares every pixel, masked as in FindClientArea, and stops at the first one that is not
// background.
bool AllBackground(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & RGB_MASK) != (kBackground & RGB_MASK)) return false;
    }
  }
  return true;
}

// Escaping and anchoring make xdotool's regex match only the exact title. For example, "KOLMARET"
// becomes "^KOLMARET$", so a window titled "KOLMARET - x" is not found.
QString TitlePattern(const QString& exactTitle) { return u'^' + QRegularExpression::escape(exactTitle) + u'$'; }

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // With only_if_exists set to 0, the server creates the atom if it does not exist yet.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  // A failed request leaves the reply null, which is reported as XCB_ATOM_NONE. RequestClose
  // checks for that value.
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

QString ColourName(QRgb pixel) {
  // Each channel may differ by at most 12. A red value off by 12 still matches, while one off by
  // 13 does not.
  constexpr int kTolerance = 12;
  for (const NamedColour& colour : kColours) {
    if (std::abs(qRed(pixel) - qRed(colour.rgb)) <= kTolerance &&
        std::abs(qGreen(pixel) - qGreen(colour.rgb)) <= kTolerance &&
        std::abs(qBlue(pixel) - qBlue(colour.rgb)) <= kTolerance) {
      return QString::fromLatin1(colour.name);
    }
  }
  // An unmatched pixel is named by its channels, so a failing comparison shows the actual colour
  // seen.
  return QStringLiteral("rgb(%1,%2,%3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

QPoint ShiftArrow(int index) {
  constexpr std::array<std::pair<int, int>, 4> kTopLefts{{{12360, 2760}, {12000, 3240}, {12720, 3240}, {12360, 3720}}};
  // index % 4 picks one of the four positions and index / 4 moves down 1680 per group. For
  // example, index 5 uses {12000, 3240} with top 3240 + 1680 = 4920.
  const auto [left, top] = kTopLefts[static_cast<std::size_t>(index % 4)];
  return CentreOf(left, top + 1680 * (index / 4), 615, 375);
}

Spot Cell(int column, int row, const char* colour) {
  // The label carries the coordinates, so Cell(2, 3, "red") is reported as "cell(2,3)=red".
  return {QStringLiteral("cell(%1,%2)").arg(column).arg(row), BaseCell(column, row), QString::fromLatin1(colour)};
}

Spot Gap(int column, int row, const char* colour) {
  // The label names both neighbouring columns. Gap(2, 3, ...) reads "gap(2-3,3)".
  return {QStringLiteral("gap(%1-%2,%3)").arg(column).arg(column + 1).arg(row), GapRightOf(column, row),
          QString::fromLatin1(colour)};
}

Spot Turn(const char* colour) { return {QStringLiteral("turn"), kTurnIndicator, QString::fromLatin1(colour)}; }

// Uses the same "label=colour; ..." format as GameScreen::Observe, so an expectation compares with
// an observation as plain strings.
QString Describe(const std::vector<Spot>& spots) {
  QStringList parts;
  for (const Spot& spot : spots) parts << spot.label + u'=' + spot.colour;
  return parts.join(QStringLiteral("; "));
}

// Any failure (timeout, crash or nonzero exit) gives nullopt. Only standard output is returned on
// success.
std::optional<QByteArray> Xdotool(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  if (!process.waitForFinished(kTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    return std::nullopt;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
  return process.readAllStandardOutput();
}

bool Keys(const QString& keys) { return Xdotool({QStringLiteral("key"), keys}).has_value(); }

// --sync makes xdotool wait until the pointer has actually arrived before clicking.
bool ClickAt(QPoint screenPoint) {
  return Xdotool(
             {"mousemove", "--sync", QString::number(screenPoint.x()), QString::number(screenPoint.y()), "click", "1"})
      .has_value();
}

// Grabbing window 0 captures the whole primary screen. The RGB32 conversion gives a fixed pixel
// layout for the scan-line reads.
QImage GrabScreen() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QList<QByteArray> VisibleWindows(const QString& exactTitle) {
  // xdotool reports "nothing found" as a failure; both mean no window here.
  const auto found = Xdotool({"search", "--onlyvisible", "--name", TitlePattern(exactTitle)});
  QList<QByteArray> windows;
  if (!found) return windows;
  // Blank lines, such as the trailing newline, are skipped so that each entry is a window id.
  for (const QByteArray& line : found->split('\n')) {
    if (!line.trimmed().isEmpty()) windows << line.trimmed();
  }
  return windows;
}

// Keeps polling until a visible window with this title other than `except` appears. When several
// appear, the last one listed is returned.
std::optional<QByteArray> WaitForWindow(const QString& exactTitle, const QByteArray& except) {
  std::optional<QByteArray> window;
  const bool shown = QTest::qWaitFor(
      [&] {
        for (const QByteArray& candidate : VisibleWindows(exactTitle)) {
          if (candidate != except) window = candidate;
        }
        return window.has_value();
      },
      kTimeoutMs);
  // On timeout nullopt is returned, even though a candidate may have been seen earlier.
  return shown ? window : std::nullopt;
}

bool WaitUntilClosed(const QByteArray& window, const QString& exactTitle) {
  // Succeeds once the window id is absent from the visible windows with this title.
  return QTest::qWaitFor([&] { return !VisibleWindows(exactTitle).contains(window); }, kTimeoutMs);
}

// Returns the first line bearing any of the marks. An unreadable output file counts as no report.
QString SanitizerReport(const QString& outputFile) {
  QFile output(outputFile);
  if (!output.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : output.readAll().split('\n')) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
      if (line.contains(mark)) return QString::fromLocal8Bit(line);
    }
  }
  return {};
}

QString CloseNormally(QProcess& process, const QByteArray& window, const QString& outputFile) {
  // A sanitizer build checks the whole heap for leaks at exit, which takes a while.
  constexpr int kExitTimeoutMs = 60000;
  QString problem;
  // A program that has already exited skips the close request and goes straight to the report and
  // exit checks.
  if (process.state() != QProcess::NotRunning) {
    if (!RequestClose(window)) {
      problem = QStringLiteral("the close request could not be sent");
    } else if (!process.waitForFinished(kExitTimeoutMs)) {
      problem = QStringLiteral("the program did not exit after its window was asked to close");
    }
    // Either failure kills the process, so cleanup never waits on it again.
    if (!problem.isEmpty()) {
      process.kill();
      process.waitForFinished();
      return problem;
    }
  }
  // A report first: a sanitizer that finds something also sets the exit code.
  if (const QString report = SanitizerReport(outputFile); !report.isEmpty()) {
    return QStringLiteral("sanitizer report in %1: %2").arg(outputFile, report);
  }
  // A crash is reported before the exit code, since the code is not meaningful after an abnormal
  // exit.
  if (process.exitStatus() != QProcess::NormalExit) return QStringLiteral("the program crashed");
  if (process.exitCode() != 0) return QStringLiteral("the program exited with code %1").arg(process.exitCode());
  return {};
}

void EndCase(std::optional<QProcess>& process, const GameScreen& screen, QTemporaryDir& directory,
             const QString& outputFile) {
  // A closing problem is only looked for in a case that has passed so far, so a failing case keeps
  // its first failure message.
  if (!QTest::currentTestFailed() && process) {
    const QString problem = CloseNormally(*process, screen.Id(), outputFile);
    if (!problem.isEmpty()) QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
  }
  if (QTest::currentTestFailed()) {
    // The scratch directory is kept on failure so that the screenshot and the program's output
    // remain for inspection.
    directory.setAutoRemove(false);
    const QString shot = directory.filePath(QStringLiteral("screen.png"));
    GrabScreen().save(shot);
    qInfo("screen at failure: %s (program output: %s)", qPrintable(shot), qPrintable(outputFile));
  }
  // Whatever is still running, such as after a failed case, is terminated, then killed if it does
  // not stop within kTimeoutMs.
  if (process && process->state() != QProcess::NotRunning) {
    process->terminate();
    if (!process->waitForFinished(kTimeoutMs)) {
      process->kill();
      process->waitForFinished();
    }
  }
  process.reset();
}

std::optional<QRect> WindowGeometry(const QByteArray& window) {
  // --shell prints KEY=value lines, which are collected into a table.
  const auto geometry = Xdotool({"getwindowgeometry", "--shell", QString::fromLatin1(window)});
  if (!geometry) return std::nullopt;
  QHash<QByteArray, int> values;
  for (const QByteArray& line : geometry->split('\n')) {
    const auto parts = line.split('=');
    if (parts.size() == 2) values.insert(parts[0], parts[1].toInt());
  }
  // Missing keys default to 0, giving an empty rect that is reported as no geometry.
  const QRect rect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
  if (rect.isEmpty()) return std::nullopt;
  return rect;
}

bool Focus(const QByteArray& window) {
  return Xdotool({"windowfocus", "--sync", QString::fromLatin1(window)}).has_value();
}

bool RequestClose(const QByteArray& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  bool parsed = false;
  // toUInt parses decimal, the form in which xdotool prints window ids. A malformed id sends
  // nothing.
  const xcb_window_t target = window.toUInt(&parsed);
  if (!parsed) return false;

  const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
  const xcb_atom_t deleteWindow = Atom(connection, "WM_DELETE_WINDOW");
  if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE) return false;

  // The client message has the 32 bytes of every X event.
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = target;
  event.type = protocols;
  event.data.data32[0] = deleteWindow;
  event.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the X server delivers the message to the client that created the
  // window. The checked request lets the error, if any, be waited for.
  const xcb_void_cookie_t cookie =
      xcb_send_event_checked(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(connection, cookie),
                                                                         &std::free);
  // xcb_request_check blocks until the server has processed the request, so success means the
  // message was accepted.
  return error == nullptr;
}

bool GameScreen::Attach() {
  // --sync makes xdotool wait until such a window is visible. The first id listed is kept.
  const auto found = Xdotool({"search", "--sync", "--onlyvisible", "--name", TitlePattern(QStringLiteral("KOLMARET"))});
  if (!found || found->trimmed().isEmpty()) return false;
  id_ = found->split('\n').first().trimmed();

  const auto geometry = WindowGeometry(id_);
  if (!geometry) return false;
  window_ = *geometry;

  if (!Focus()) return false;

  // The window is flushed to the screen whole, so once its green shows, all of it does.
  return QTest::qWaitFor(
      [this] {
        // The screen is grabbed again on every poll until the background appears inside the
        // window's geometry.
        client_ = FindClientArea(GrabScreen(), window_);
        return !client_.isEmpty();
      },
      kTimeoutMs);
}

QString GameScreen::ColourAt(QPoint clientPoint) const {
  // The point is relative to the client area and is shifted by its top-left corner onto the
  // screen.
  return ColourName(GrabScreen().pixel(client_.topLeft() + clientPoint));
}

QString GameScreen::Observe(const std::vector<Spot>& spots) const {
  // A single grab serves all spots, so every colour comes from the same moment.
  const QImage screen = GrabScreen();
  QStringList parts;
  for (const Spot& spot : spots) parts << spot.label + u'=' + ColourName(screen.pixel(client_.topLeft() + spot.at));
  return parts.join(QStringLiteral("; "));
}

QImage GameScreen::ClientImage(const QRect& clientRect) const {
  return GrabScreen().copy(clientRect.translated(client_.topLeft()));
}

// The message counts as shown once any pixel in its rectangle differs from the background.
bool GameScreen::WinnerMessageShown() const { return !AllBackground(ClientImage(kWinnerMessage)); }

bool GameScreen::MenuShown() const { return !AllBackground(ClientImage(kMenuDropArea)); }

bool GameScreen::OpenMenu(const QString& accessKey) const {
  // The key press alone is not enough; this waits until the drop-down area has visibly changed.
  return Keys(accessKey) && QTest::qWaitFor([this] { return MenuShown(); }, kTimeoutMs);
}

bool GameScreen::CloseMenu() const {
  return Keys(QStringLiteral("Escape")) && QTest::qWaitFor([this] { return !MenuShown(); }, kTimeoutMs);
}

bool GameScreen::StartGame() const {
  // The game counts as started only once the turn indicator shows red.
  return Choose(QStringLiteral("alt+g"), QStringLiteral("s")) &&
         QTest::qWaitFor([this] { return ColourAt(kTurnIndicator) == u"red"; }, kTimeoutMs);
}

void PlayWinningGame(const GameScreen& screen) {
  // On a failure either macro returns from this function, so the caller checks
  // QTest::currentTestFailed afterwards.
  for (const Move& move : kWinningMoves) {
    QVERIFY(screen.Click(BaseCell(move.column, move.row)));
    const std::vector<Spot> expected{Cell(move.column, move.row, move.colour), Turn(move.next)};
    // Retries until the observed string equals the described one, so the move and the change of
    // turn are both on screen before the next click.
    QTRY_COMPARE_WITH_TIMEOUT(screen.Observe(expected), Describe(expected), kTimeoutMs);
  }
}

}  // namespace kolmaret::e2e
