// SPDX-License-Identifier: MIT
// Plays the real program in a real X server: keys and clicks are real input
// events sent with xdotool, and everything is checked from the screen's pixels
// and the record file, never from inside the program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kTimeoutMs = 10000;
constexpr QSize kClientSize{1016, 714};  // 15240 × 10710 twips
constexpr QRgb kBackground = qRgb(0, 64, 0);

// The colours the screen is read back as. Pictures are stretched, so only the
// centre of a disc or the middle of a band is sampled.
struct NamedColour {
  const char* name;
  QRgb rgb;
};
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

QString ColourName(QRgb pixel) {
  constexpr int kTolerance = 12;
  for (const NamedColour& colour : kColours) {
    if (std::abs(qRed(pixel) - qRed(colour.rgb)) <= kTolerance &&
        std::abs(qGreen(pixel) - qGreen(colour.rgb)) <= kTolerance &&
        std::abs(qBlue(pixel) - qBlue(colour.rgb)) <= kTolerance) {
      return QString::fromLatin1(colour.name);
    }
  }
  return QStringLiteral("rgb(%1,%2,%3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// The layout, worked out here from twips on its own rather than taken from
// the program, so that a wrong mapping there shows up as a failure here.
constexpr int Px(int twips) { return (twips + 7) / 15; }
constexpr QRect PixelRect(int left, int top, int width, int height) {
  return {QPoint(Px(left), Px(top)), QPoint(Px(left + width) - 1, Px(top + height) - 1)};
}
constexpr QPoint CentreOf(int left, int top, int width, int height) {
  return {Px(left) + Px(width) / 2, Px(top) + Px(height) / 2};
}

// Centre of base cell (column, row), 1 to 6, inside the client area.
constexpr QPoint BaseCell(int column, int row) { return CentreOf(1320 * column + 240, 1320 * row + 480, 1215, 1215); }

// Centre of shift arrow `Label4` element `index`: a cross per tier, rows 1680 twips apart.
QPoint ShiftArrow(int index) {
  constexpr std::array<std::pair<int, int>, 4> kTopLefts{{{12360, 2760}, {12000, 3240}, {12720, 3240}, {12360, 3720}}};
  const auto [left, top] = kTopLefts[static_cast<std::size_t>(index % 4)];
  return CentreOf(left, top + 1680 * (index / 4), 615, 375);
}
constexpr int kTier2Up = 0;
constexpr int kTier2Left = 1;

constexpr QPoint kTurnIndicator = CentreOf(13440, 480, 615, 615);
constexpr QRect kWinnerMessage = PixelRect(10080, 9720, 4695, 735);
constexpr QRect kBaseBoard = PixelRect(1470, 1740, 7960, 7960);  // the frame of tier 1, all tiers inside it
// Where the Game menu drops down: just under its title, over the top left of the client area.
constexpr QPoint kInsideGameMenu{24, 10};

// One place on the client area and the colour expected there.
struct Spot {
  QString label;
  QPoint at;
  QString colour;
};

Spot Cell(int column, int row, const char* colour) {
  return {QStringLiteral("cell(%1,%2)").arg(column).arg(row), BaseCell(column, row), QString::fromLatin1(colour)};
}

QString Describe(const std::vector<Spot>& spots) {
  QStringList parts;
  for (const Spot& spot : spots) parts << spot.label + u'=' + spot.colour;
  return parts.join(QStringLiteral("; "));
}

// Runs xdotool to completion; its output, or nothing when it failed or hung.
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

QImage GrabScreen() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the window's dark green background: the client area
// below the menu bar, as nothing else on the window is that colour.
QRect FindClientArea(const QImage& screen, const QRect& window) {
  const QRect area = window & screen.rect();
  int left = area.right() + 1, top = area.bottom() + 1, right = -1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((line[x] & RGB_MASK) != (kBackground & RGB_MASK)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

class DesktopPlayTest : public QObject {
  Q_OBJECT

 public:
  explicit DesktopPlayTest(QString program) : program_(std::move(program)) {}

 private slots:
  void init();
  void cleanup();

  void windowShowsClientAreaAndEmptyBoard();
  void menuStartedGameIsWonAndRecorded();
  void shiftArrowMovesTiersAndBlockedArrowChangesNothing();
  void exitMenuEndsGameWithoutRecord();

 private:
  bool Launch();
  QString ColourAt(QPoint clientPoint) { return ColourName(GrabScreen().pixel(client_.topLeft() + clientPoint)); }
  QString Observe(const std::vector<Spot>& spots);
  QImage ClientImage(const QRect& clientRect) { return GrabScreen().copy(clientRect.translated(client_.topLeft())); }
  bool WinnerMessageShown();
  bool Click(QPoint clientPoint);
  bool Keys(const QString& keys) { return Xdotool({QStringLiteral("key"), keys}).has_value(); }
  bool OpenGameMenu();
  bool CloseMenu();
  bool StartGame();
  QString RecordPath() const { return directory_->filePath(QStringLiteral("DATA.txt")); }

  QString program_;
  std::optional<QTemporaryDir> directory_;
  std::optional<QProcess> process_;
  QRect window_;  // screen coordinates
  QRect client_;  // screen coordinates
};

void DesktopPlayTest::init() {
  directory_.emplace();
  QVERIFY2(directory_->isValid(), qPrintable(directory_->errorString()));
  QVERIFY2(Launch(), "the program did not come up; see its output in the test directory");
}

void DesktopPlayTest::cleanup() {
  if (QTest::currentTestFailed()) {
    directory_->setAutoRemove(false);
    const QString shot = directory_->filePath(QStringLiteral("screen.png"));
    GrabScreen().save(shot);
    qInfo("screen at failure: %s (program output: %s)", qPrintable(shot),
          qPrintable(directory_->filePath(QStringLiteral("output.txt"))));
  }
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->terminate();
    if (!process_->waitForFinished(kTimeoutMs)) {
      process_->kill();
      process_->waitForFinished();
    }
  }
  process_.reset();
  directory_.reset();
}

// Copies the program and its sound into the fresh directory, as a player
// would install it, starts it there and waits until its window is painted.
bool DesktopPlayTest::Launch() {
  const QDir source = QFileInfo(program_).dir();
  const QString program = directory_->filePath(QFileInfo(program_).fileName());
  if (!QFile::copy(program_, program)) return false;
  if (!QFile::copy(source.filePath(QStringLiteral("SYOSYA.wav")), directory_->filePath(QStringLiteral("SYOSYA.wav")))) {
    return false;
  }

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // Anything the program keeps outside its own directory stays in the test's.
  environment.insert(QStringLiteral("XDG_DATA_HOME"), directory_->filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), directory_->path());
  process_.emplace();
  process_->setProcessEnvironment(environment);
  // Started from elsewhere, so that a record written to the working directory
  // instead of the program's own is not mistaken for the right one.
  const QString elsewhere = directory_->filePath(QStringLiteral("elsewhere"));
  if (!QDir().mkpath(elsewhere)) return false;
  process_->setWorkingDirectory(elsewhere);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardOutputFile(directory_->filePath(QStringLiteral("output.txt")));
  process_->start(program, {});
  if (!process_->waitForStarted(kTimeoutMs)) return false;

  const auto found = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^KOLMARET$"});
  if (!found || found->trimmed().isEmpty()) return false;
  const QByteArray id = found->split('\n').first().trimmed();

  const auto geometry = Xdotool({"getwindowgeometry", "--shell", QString::fromLatin1(id)});
  if (!geometry) return false;
  QHash<QByteArray, int> values;
  for (const QByteArray& line : geometry->split('\n')) {
    const auto parts = line.split('=');
    if (parts.size() == 2) values.insert(parts[0], parts[1].toInt());
  }
  window_ = QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));

  // No window manager runs, so focus is given by hand for the keys to reach it.
  if (!Xdotool({"windowfocus", "--sync", QString::fromLatin1(id)})) return false;

  // The window is flushed to the screen whole, so once its green shows, all of it does.
  return QTest::qWaitFor(
      [this] {
        client_ = FindClientArea(GrabScreen(), window_);
        return !client_.isEmpty();
      },
      kTimeoutMs);
}

QString DesktopPlayTest::Observe(const std::vector<Spot>& spots) {
  const QImage screen = GrabScreen();
  QStringList parts;
  for (const Spot& spot : spots) parts << spot.label + u'=' + ColourName(screen.pixel(client_.topLeft() + spot.at));
  return parts.join(QStringLiteral("; "));
}

bool DesktopPlayTest::WinnerMessageShown() {
  const QImage message = ClientImage(kWinnerMessage);
  for (int y = 0; y < message.height(); ++y) {
    for (int x = 0; x < message.width(); ++x) {
      if ((message.pixel(x, y) & RGB_MASK) != (kBackground & RGB_MASK)) return true;
    }
  }
  return false;
}

bool DesktopPlayTest::Click(QPoint clientPoint) {
  const QPoint at = client_.topLeft() + clientPoint;
  return Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"}).has_value();
}

// Opens the Game menu with its access key and waits until it has dropped
// down. As the program takes its input in order, every click sent before is
// handled and painted by then.
bool DesktopPlayTest::OpenGameMenu() {
  return Keys(QStringLiteral("alt+g")) &&
         QTest::qWaitFor([this] { return ColourAt(kInsideGameMenu) != u"background"; }, kTimeoutMs);
}

bool DesktopPlayTest::CloseMenu() {
  return Keys(QStringLiteral("Escape")) &&
         QTest::qWaitFor([this] { return ColourAt(kInsideGameMenu) == u"background"; }, kTimeoutMs);
}

// Game > Start, by its access keys.
bool DesktopPlayTest::StartGame() {
  return OpenGameMenu() && Keys(QStringLiteral("s")) &&
         QTest::qWaitFor([this] { return ColourAt(kTurnIndicator) == u"red"; }, kTimeoutMs);
}

void DesktopPlayTest::windowShowsClientAreaAndEmptyBoard() {
  QCOMPARE(client_.size(), kClientSize);
  // The green reaches the window's sides and bottom: no margin around the client area.
  QCOMPARE(client_.left(), window_.left());
  QCOMPARE(client_.right(), window_.right());
  QCOMPARE(client_.bottom(), window_.bottom());

  std::vector<Spot> board;
  for (int row = 1; row <= 6; ++row) {
    for (int column = 1; column <= 6; ++column) board.push_back(Cell(column, row, "empty"));
  }
  board.push_back({QStringLiteral("turn"), kTurnIndicator, QStringLiteral("background")});
  QTRY_COMPARE_WITH_TIMEOUT(Observe(board), Describe(board), kTimeoutMs);
}

void DesktopPlayTest::menuStartedGameIsWonAndRecorded() {
  QVERIFY(StartGame());
  QVERIFY(!WinnerMessageShown());

  // Red takes the top row of the base board; blue the row below, which in
  // the start layout is the top row of tier 2.
  struct Move {
    int column;
    int row;
    const char* colour;
    const char* next;  // colour of the turn indicator afterwards
  };
  constexpr std::array<Move, 9> kMoves{{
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
  for (const Move& move : kMoves) {
    QVERIFY(Click(BaseCell(move.column, move.row)));
    const std::vector<Spot> expected{Cell(move.column, move.row, move.colour),
                                     {QStringLiteral("turn"), kTurnIndicator, QString::fromLatin1(move.next)}};
    QTRY_COMPARE_WITH_TIMEOUT(Observe(expected), Describe(expected), kTimeoutMs);
  }

  QTRY_VERIFY_WITH_TIMEOUT(WinnerMessageShown(), kTimeoutMs);
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(RecordPath()), kTimeoutMs);
  QFile record(RecordPath());
  QVERIFY(record.open(QIODevice::ReadOnly));
  QCOMPARE(record.readAll(), QByteArray("9\r\n"
                                        "\"111\"\r\n\"211\"\r\n\"121\"\r\n\"221\"\r\n\"131\"\r\n"
                                        "\"231\"\r\n\"141\"\r\n\"241\"\r\n\"151\"\r\n"));
  record.close();

  // After the win neither a placement nor a shift is taken.
  const QImage board = ClientImage(kBaseBoard);
  const QImage message = ClientImage(kWinnerMessage);
  QVERIFY(Click(BaseCell(6, 1)));
  QVERIFY(Click(BaseCell(5, 2)));
  QVERIFY(Click(ShiftArrow(kTier2Up)));
  QVERIFY(OpenGameMenu());
  QCOMPARE(ClientImage(kBaseBoard), board);
  QCOMPARE(ClientImage(kWinnerMessage), message);
  QCOMPARE(ColourAt(kTurnIndicator), QStringLiteral("red"));
  QVERIFY(CloseMenu());
}

void DesktopPlayTest::shiftArrowMovesTiersAndBlockedArrowChangesNothing() {
  QVERIFY(StartGame());

  // Red on tier 2's corner cell, which lies over base cell (1, 2) at the start.
  QVERIFY(Click(BaseCell(1, 2)));
  QTRY_COMPARE_WITH_TIMEOUT(ColourAt(kTurnIndicator), QStringLiteral("blue"), kTimeoutMs);

  // Tier 2 lies flush with the left edge of the base board: "左" is refused,
  // and blue is still to move, as blue's next click shows.
  QVERIFY(Click(ShiftArrow(kTier2Left)));
  QVERIFY(Click(BaseCell(4, 3)));  // tier 3's cell (4, 1)
  const std::vector<Spot> beforeShift{
      Cell(1, 1, "empty"),
      Cell(1, 2, "red"),
      Cell(4, 3, "blue"),
      {QStringLiteral("turn"), kTurnIndicator, QStringLiteral("red")},
      // Between the views of base cells (1, 6) and (2, 6) tier 5's frame shows.
      {QStringLiteral("gap(1-2,6)"), (BaseCell(1, 6) + BaseCell(2, 6)) / 2, QStringLiteral("tier5")},
  };
  QTRY_COMPARE_WITH_TIMEOUT(Observe(beforeShift), Describe(beforeShift), kTimeoutMs);

  // "上" of tier 2 lifts tiers 2 to 5 by one row; the pieces ride along.
  QVERIFY(Click(ShiftArrow(kTier2Up)));
  const std::vector<Spot> afterShift{
      Cell(1, 1, "red"),
      Cell(1, 2, "empty"),  // now tier 3's corner
      Cell(4, 2, "blue"),
      Cell(4, 3, "empty"),
      {QStringLiteral("turn"), kTurnIndicator, QStringLiteral("blue")},
      // The bottom row is the base board's own again, on its frame.
      {QStringLiteral("gap(1-2,6)"), (BaseCell(1, 6) + BaseCell(2, 6)) / 2, QStringLiteral("tier1")},
  };
  QTRY_COMPARE_WITH_TIMEOUT(Observe(afterShift), Describe(afterShift), kTimeoutMs);
  QVERIFY(!QFile::exists(RecordPath()));
}

void DesktopPlayTest::exitMenuEndsGameWithoutRecord() {
  QVERIFY(StartGame());
  QVERIFY(Click(BaseCell(3, 1)));
  QTRY_COMPARE_WITH_TIMEOUT(ColourAt(BaseCell(3, 1)), QStringLiteral("red"), kTimeoutMs);

  QVERIFY(OpenGameMenu());
  QVERIFY(Keys(QStringLiteral("x")));
  QVERIFY(process_->waitForFinished(kTimeoutMs));
  QCOMPARE(process_->exitStatus(), QProcess::NormalExit);
  QCOMPARE(process_->exitCode(), 0);
  QVERIFY(!QFile::exists(RecordPath()));
}

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  const qsizetype at = arguments.indexOf(QStringLiteral("--program"));
  if (at < 0 || at + 1 >= arguments.size()) {
    qCritical("usage: %s --program PATH/TO/kolmaret [QtTest arguments]", argv[0]);
    return 2;
  }
  DesktopPlayTest test(arguments.at(at + 1));
  arguments.remove(at, 2);
  return QTest::qExec(&test, arguments);
}

#include "desktop_play_test.moc"
