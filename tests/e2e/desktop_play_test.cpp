// SPDX-License-Identifier: MIT
// Plays the real program in a real X server: keys and clicks are real input
// events sent with xdotool, and everything is checked from the screen's pixels
// and the record file, never from inside the program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "screen_driver.h"

using namespace kolmaret::e2e;

namespace {

constexpr int kTier2Up = 0;
constexpr int kTier2Left = 1;
constexpr int kTier2TurnLeft = 0;  // rotation button "左" of tier 2

// The board settings dialog, in twips on its client area; an option button
// lies inside its frame, so the frame's corner is added.
const QString kSettingsTitle = QStringLiteral("ゲームの設定");
constexpr QSize kSettingsClientSize{Px(7575), Px(3180)};
constexpr QPoint kFigB = CentreOf(120 + 360, 120 + 1320, 3495, 495);
constexpr QPoint kRotationAllowed = CentreOf(4320 + 240, 120 + 600, 1935, 495);
constexpr QPoint kSettingsOk = CentreOf(6360, 2640, 1095, 375);

// A sample just inside the corner of rotation button `index`, clear of its caption.
Spot RotationButtonShows(int index, const char* colour) {
  return {QStringLiteral("Label3(%1)").arg(index), RotationButton(index).topLeft() + QPoint(3, 3),
          QString::fromLatin1(colour)};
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
  void undoAndRedoKeysStepThroughTheGameAndItsWin();
  void exitMenuEndsGameWithoutRecord();
  void boardSettingsDialogGivesFigBAndRotationThatTurnsTheStack();
  void secondaryWindowOpensByKeysAndClosesBackToGame_data();
  void secondaryWindowOpensByKeysAndClosesBackToGame();
  void killedGameResumesByKeysAsItWas();
  void wonRecordOpensFromTheCommandLineAndStepsBack();
  void playsSharpAtScaleTwo();

 private:
  bool Launch(const QStringList& arguments = {});
  bool Relaunch(const QStringList& arguments = {});
  QString Restart(const QStringList& arguments = {});
  QString OutputPath() const { return directory_->filePath(QStringLiteral("output.txt")); }
  QString RecordPath() const { return directory_->filePath(QStringLiteral("DATA.txt")); }
  QString AutosavePath() const { return directory_->filePath(QStringLiteral("data/kolmaret/autosave.kolmaret")); }

  QString program_;
  std::optional<QTemporaryDir> directory_;
  std::optional<QProcess> process_;
  GameScreen screen_;
  QString scaleFactor_;  // QT_SCALE_FACTOR for the program; empty: none
};

void DesktopPlayTest::init() {
  directory_.emplace();
  QVERIFY2(directory_->isValid(), qPrintable(directory_->errorString()));
  QVERIFY2(Launch(), "the program did not come up; see its output in the test directory");
}

void DesktopPlayTest::cleanup() {
  EndCase(process_, screen_, *directory_, OutputPath());
  directory_.reset();
}

// Copies the program, its sound and its sound module into the fresh directory, as a player
// would install it, starts it there and waits until its window is painted.
bool DesktopPlayTest::Launch(const QStringList& arguments) {
  const QDir source = QFileInfo(program_).dir();
  const QString program = directory_->filePath(QFileInfo(program_).fileName());
  if (!QFileInfo::exists(program)) {
    if (!QFile::copy(program_, program)) return false;
    // The sound module goes along, as it does in a package.
    for (const QString& name : {QStringLiteral("SYOSYA.wav"), QStringLiteral("kolmaret_sound.so")}) {
      if (!QFile::copy(source.filePath(name), directory_->filePath(name))) return false;
    }
  }

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // Anything the program keeps outside its own directory stays in the test's.
  environment.insert(QStringLiteral("XDG_DATA_HOME"), directory_->filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), directory_->path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), directory_->filePath(QStringLiteral("config")));
  if (!scaleFactor_.isEmpty()) environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor_);
  process_.emplace();
  process_->setProcessEnvironment(environment);
  // Started from elsewhere, so that a record written to the working directory
  // instead of the program's own is not mistaken for the right one.
  const QString elsewhere = directory_->filePath(QStringLiteral("elsewhere"));
  if (!QDir().mkpath(elsewhere)) return false;
  process_->setWorkingDirectory(elsewhere);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardOutputFile(OutputPath(), QIODevice::Append);
  process_->start(program, arguments);
  return process_->waitForStarted(kTimeoutMs) && screen_.Attach();
}

// Kills the program outright, as a crash or a power cut would end it, and
// starts it again in the same place.
bool DesktopPlayTest::Relaunch(const QStringList& arguments) {
  process_->kill();
  if (!process_->waitForFinished(kTimeoutMs)) return false;
  process_.reset();
  return Launch(arguments);
}

// Closes the program as a player would, checking that it ended cleanly, and
// starts it again in the same place: what went wrong, or an empty string.
QString DesktopPlayTest::Restart(const QStringList& arguments) {
  if (const QString problem = CloseNormally(*process_, screen_.Id(), OutputPath()); !problem.isEmpty()) return problem;
  process_.reset();
  return Launch(arguments) ? QString() : QStringLiteral("the program did not come up again");
}

// At a scale factor of 2 the window is twice the design's size in screen
// pixels, clicks at twice the design's places reach their cells, and a disc's
// edges are drawn at the screen's resolution.
void DesktopPlayTest::playsSharpAtScaleTwo() {
  constexpr int kScale = 2;
  scaleFactor_ = QString::number(kScale);
  const QString restarted = Restart();
  QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
  QCOMPARE(screen_.Client().size(), kClientSize * kScale);
  const auto spot = [](const QString& label, QPoint design, const char* colour) {
    return Spot{label, design * kScale, QString::fromLatin1(colour)};
  };
  QVERIFY(screen_.Choose(QStringLiteral("alt+g"), QStringLiteral("s")));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.ColourAt(kTurnIndicator * kScale), QStringLiteral("red"), kTimeoutMs);
  for (const Move& move : kWinningMoves) {
    QVERIFY(screen_.Click(BaseCell(move.column, move.row) * kScale));
    const std::vector<Spot> expected{
        spot(QStringLiteral("cell (%1, %2)").arg(move.column).arg(move.row), BaseCell(move.column, move.row), move.colour),
        spot(QStringLiteral("turn"), kTurnIndicator, move.next)};
    QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(expected), Describe(expected), kTimeoutMs);
  }
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(RecordPath()), kTimeoutMs);
  QFile record(RecordPath());
  QVERIFY(record.open(QIODevice::ReadOnly));
  QCOMPARE(record.readAll(), QByteArray(kWinningRecord));

  // Leftward from the centre of blue's disc on base cell (2, 2), clear of
  // red's line: blue, the gold rim, then tier 2's colour in the gap, each
  // change within 2 screen pixels.
  const QPoint centre = BaseCell(2, 2) * kScale;
  const QImage row = screen_.ClientImage(QRect(centre.x() - 100, centre.y(), 101, 1));
  int lastBlue = -1, firstGold = -1, lastGold = -1, firstBoard = -1;
  for (int step = 0; step <= 100 && firstBoard < 0; ++step) {
    const QRgb pixel = row.pixel(100 - step, 0) & RGB_MASK;
    if (pixel == (qRgb(7, 6, 245) & RGB_MASK) && firstGold < 0) lastBlue = step;
    if (pixel == (qRgb(255, 200, 0) & RGB_MASK)) {
      if (firstGold < 0) firstGold = step;
      lastGold = step;
    }
    if (pixel == (qRgb(192, 64, 0) & RGB_MASK) && lastGold >= 0 && firstBoard < 0) firstBoard = step;
  }
  QVERIFY2(lastBlue > 0 && firstGold > lastBlue && firstBoard > lastGold,
           qPrintable(QStringLiteral("%1 %2 %3 %4").arg(lastBlue).arg(firstGold).arg(lastGold).arg(firstBoard)));
  QVERIFY(firstGold - lastBlue <= 2);
  QVERIFY(firstBoard - lastGold <= 2);
}

void DesktopPlayTest::windowShowsClientAreaAndEmptyBoard() {
  const QRect window = screen_.Window();
  const QRect client = screen_.Client();
  QCOMPARE(client.size(), kClientSize);
  // The green reaches the window's sides and bottom: no margin around the client area.
  QCOMPARE(client.left(), window.left());
  QCOMPARE(client.right(), window.right());
  QCOMPARE(client.bottom(), window.bottom());

  std::vector<Spot> board;
  for (int row = 1; row <= 6; ++row) {
    for (int column = 1; column <= 6; ++column) board.push_back(Cell(column, row, "empty"));
  }
  board.push_back(Turn("background"));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(board), Describe(board), kTimeoutMs);
}

void DesktopPlayTest::menuStartedGameIsWonAndRecorded() {
  QVERIFY(screen_.StartGame());
  QVERIFY(!screen_.WinnerMessageShown());
  PlayWinningGame(screen_);
  if (QTest::currentTestFailed()) return;

  QTRY_VERIFY_WITH_TIMEOUT(screen_.WinnerMessageShown(), kTimeoutMs);
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(RecordPath()), kTimeoutMs);
  QFile record(RecordPath());
  QVERIFY(record.open(QIODevice::ReadOnly));
  QCOMPARE(record.readAll(), QByteArray(kWinningRecord));
  record.close();

  // After the win neither a placement nor a shift is taken.
  const QImage board = screen_.ClientImage(kBaseBoard);
  const QImage message = screen_.ClientImage(kWinnerMessage);
  QVERIFY(screen_.Click(BaseCell(6, 1)));
  QVERIFY(screen_.Click(BaseCell(5, 2)));
  QVERIFY(screen_.Click(ShiftArrow(kTier2Up)));
  // The menu is opened only to know the clicks are handled; it drops down
  // over the board's corner, so the board is compared once it has gone.
  QVERIFY(screen_.OpenMenu(QStringLiteral("alt+g")));
  QVERIFY(screen_.CloseMenu());
  QTRY_COMPARE_WITH_TIMEOUT(screen_.ClientImage(kBaseBoard), board, kTimeoutMs);
  QCOMPARE(screen_.ClientImage(kWinnerMessage), message);
  QCOMPARE(screen_.ColourAt(kTurnIndicator), QStringLiteral("red"));
}

void DesktopPlayTest::shiftArrowMovesTiersAndBlockedArrowChangesNothing() {
  QVERIFY(screen_.StartGame());

  // Red on tier 2's corner cell, which lies over base cell (1, 2) at the start.
  QVERIFY(screen_.Click(BaseCell(1, 2)));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.ColourAt(kTurnIndicator), QStringLiteral("blue"), kTimeoutMs);

  // Tier 2 lies flush with the left edge of the base board: "左" is refused,
  // and blue is still to move, as blue's next click shows.
  QVERIFY(screen_.Click(ShiftArrow(kTier2Left)));
  QVERIFY(screen_.Click(BaseCell(4, 3)));  // tier 3's cell (4, 1)
  const std::vector<Spot> beforeShift{
      Cell(1, 1, "empty"), Cell(1, 2, "red"), Cell(4, 3, "blue"), Turn("red"),
      // Between the views of base cells (1, 6) and (2, 6) tier 5's frame shows.
      Gap(1, 6, "tier5"),
  };
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(beforeShift), Describe(beforeShift), kTimeoutMs);

  // "上" of tier 2 lifts tiers 2 to 5 by one row; the pieces ride along.
  QVERIFY(screen_.Click(ShiftArrow(kTier2Up)));
  const std::vector<Spot> afterShift{
      Cell(1, 1, "red"),
      Cell(1, 2, "empty"),  // now tier 3's corner
      Cell(4, 2, "blue"),
      Cell(4, 3, "empty"),
      Turn("blue"),
      // The bottom row is the base board's own again, on its frame.
      Gap(1, 6, "tier1"),
  };
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(afterShift), Describe(afterShift), kTimeoutMs);
  QVERIFY(!QFile::exists(RecordPath()));
}

void DesktopPlayTest::undoAndRedoKeysStepThroughTheGameAndItsWin() {
  QVERIFY(screen_.StartGame());
  QVERIFY(screen_.Click(BaseCell(1, 2)));  // red on tier 2's corner
  QVERIFY(screen_.Click(ShiftArrow(kTier2Up)));
  const std::vector<Spot> beforeShift{Cell(1, 1, "empty"), Cell(1, 2, "red"), Turn("blue"), Gap(1, 6, "tier5")};
  const std::vector<Spot> afterShift{Cell(1, 1, "red"), Cell(1, 2, "empty"), Turn("red"), Gap(1, 6, "tier1")};
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(afterShift), Describe(afterShift), kTimeoutMs);

  QVERIFY(Keys(QStringLiteral("ctrl+z")));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(beforeShift), Describe(beforeShift), kTimeoutMs);
  QVERIFY(Keys(QStringLiteral("ctrl+y")));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(afterShift), Describe(afterShift), kTimeoutMs);
  QVERIFY(Keys(QStringLiteral("ctrl+z")));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(beforeShift), Describe(beforeShift), kTimeoutMs);
  QVERIFY(Keys(QStringLiteral("ctrl+shift+z")));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(afterShift), Describe(afterShift), kTimeoutMs);

  // A won game: undo takes the win back, redo wins again.
  QVERIFY(screen_.StartGame());
  PlayWinningGame(screen_);
  if (QTest::currentTestFailed()) return;
  QTRY_VERIFY_WITH_TIMEOUT(screen_.WinnerMessageShown(), kTimeoutMs);
  QVERIFY(Keys(QStringLiteral("ctrl+z")));
  QTRY_VERIFY_WITH_TIMEOUT(!screen_.WinnerMessageShown(), kTimeoutMs);
  QVERIFY(Keys(QStringLiteral("ctrl+y")));
  QTRY_VERIFY_WITH_TIMEOUT(screen_.WinnerMessageShown(), kTimeoutMs);
  QFile record(RecordPath());
  QVERIFY(record.open(QIODevice::ReadOnly));
  QCOMPARE(record.readAll(), QByteArray(kWinningRecord));
}

void DesktopPlayTest::exitMenuEndsGameWithoutRecord() {
  QVERIFY(screen_.StartGame());
  QVERIFY(screen_.Click(BaseCell(3, 1)));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.ColourAt(BaseCell(3, 1)), QStringLiteral("red"), kTimeoutMs);

  QVERIFY(screen_.Choose(QStringLiteral("alt+g"), QStringLiteral("x")));
  QVERIFY(process_->waitForFinished(kTimeoutMs));
  QCOMPARE(process_->exitStatus(), QProcess::NormalExit);
  QCOMPARE(process_->exitCode(), 0);
  QVERIFY(!QFile::exists(RecordPath()));
}

void DesktopPlayTest::boardSettingsDialogGivesFigBAndRotationThatTurnsTheStack() {
  std::vector<Spot> noRotation;
  for (int index = 0; index < kRotationButtonCount; ++index) {
    noRotation.push_back(RotationButtonShows(index, "background"));
  }
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(noRotation), Describe(noRotation), kTimeoutMs);

  QVERIFY(screen_.Choose(QStringLiteral("alt+o"), QStringLiteral("d")));
  const auto dialog = WaitForWindow(kSettingsTitle);
  QVERIFY2(dialog, "the board settings dialog did not show");
  const auto geometry = WindowGeometry(*dialog);
  QVERIFY(geometry);
  // With no window manager the X window is the client area alone.
  QCOMPARE(geometry->size(), kSettingsClientSize);
  for (const QPoint control : {kFigB, kRotationAllowed, kSettingsOk}) QVERIFY(ClickAt(geometry->topLeft() + control));
  QVERIFY2(WaitUntilClosed(*dialog, kSettingsTitle), "\"OK\" did not close the dialog");

  QVERIFY(screen_.Focus());
  QVERIFY(screen_.StartGame());
  // Fig. B: tier 2 at (2, 2) with tier 3 on its upper-left corner, tiers 4
  // and 5 at (3, 3); each gap shows the frame of the topmost tier there.
  std::vector<Spot> figB{Gap(2, 2, "tier3"), Gap(3, 3, "tier5"), Gap(3, 5, "tier4"), Gap(5, 6, "tier2"), Turn("red")};
  for (int index = 0; index < kRotationButtonCount; ++index) {
    static constexpr std::array<const char*, 4> kTierColours{"tier2", "tier3", "tier4", "tier5"};
    figB.push_back(RotationButtonShows(index, kTierColours[static_cast<std::size_t>(index / 2)]));
  }
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(figB), Describe(figB), kTimeoutMs);
  QVERIFY(ColourName(screen_.ClientImage(kRotationCaption).pixel(3, 3)) != u"background");

  // One piece on each of tiers 2, 3 and 5: tier 2's cell (5, 1), tier 3's
  // cell (1, 1) and tier 5's cell (1, 1).
  const std::array<Move, 3> placements{{{6, 2, "red", "blue"}, {2, 2, "blue", "red"}, {3, 3, "red", "blue"}}};
  for (const Move& move : placements) {
    QVERIFY(screen_.Click(BaseCell(move.column, move.row)));
    const std::vector<Spot> expected{Cell(move.column, move.row, move.colour), Turn(move.next)};
    QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(expected), Describe(expected), kTimeoutMs);
  }

  // A left turn of tier 2 takes tier cell (a, b) to (b, 6 - a) and carries
  // the tiers above about its centre: tier 3 to (2, 3), tier 4 stays at
  // (3, 3), tier 5 to (3, 4), each with its own ring turned the same way.
  // Tier 2's (5, 1) becomes (1, 1) over base (2, 2); tier 3's (1, 1) becomes
  // (1, 4) over base (2, 6); tier 5's (1, 1) becomes (1, 2) over base (3, 5).
  QVERIFY(screen_.Click(RotationButton(kTier2TurnLeft).center()));
  const std::vector<Spot> turned{
      Cell(2, 2, "red"), Cell(2, 6, "blue"), Cell(3, 5, "red"), Cell(6, 2, "empty"), Cell(3, 3, "empty"),
      Gap(2, 2, "tier2"), Gap(3, 3, "tier4"), Gap(3, 5, "tier5"), Turn("red"),
  };
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(turned), Describe(turned), kTimeoutMs);
}

void DesktopPlayTest::secondaryWindowOpensByKeysAndClosesBackToGame_data() {
  QTest::addColumn<QString>("menuKey");
  QTest::addColumn<QString>("itemKey");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QSize>("size");       // the client area of the design; the two settings dialogs differ
  QTest::addColumn<bool>("duringGame");  // else opened before the first game
  QTest::addColumn<bool>("closeBox");    // else dismissed with Return

  // The Options menu is disabled during a game; Help is not.
  QTest::newRow("piece colours") << "alt+o" << "f" << "ゲームの設定" << QSize(Px(5610), Px(5625)) << false << true;
  QTest::newRow("rules") << "alt+h" << "r" << "ルールの説明" << QSize(Px(10515), Px(7650)) << true << true;
  QTest::newRow("version") << "alt+h" << "a" << "バージョン情報" << QSize() << true << false;
}

// The window shows, closes as a player closes it, and the main window then
// takes input again; a game under way goes on with the same player to move.
void DesktopPlayTest::secondaryWindowOpensByKeysAndClosesBackToGame() {
  QFETCH(QString, menuKey);
  QFETCH(QString, itemKey);
  QFETCH(QString, title);
  QFETCH(QSize, size);
  QFETCH(bool, duringGame);
  QFETCH(bool, closeBox);

  if (duringGame) {
    QVERIFY(screen_.StartGame());
    QVERIFY(screen_.Click(BaseCell(1, 1)));
    QTRY_COMPARE_WITH_TIMEOUT(screen_.ColourAt(kTurnIndicator), QStringLiteral("blue"), kTimeoutMs);
  }

  QVERIFY(screen_.Choose(menuKey, itemKey));
  const auto window = WaitForWindow(title, screen_.Id());
  QVERIFY2(window, "the window did not show");
  if (size.isValid()) {
    const auto geometry = WindowGeometry(*window);
    QVERIFY(geometry);
    QCOMPARE(geometry->size(), size);
  }
  if (closeBox) {
    QVERIFY(RequestClose(*window));
  } else {
    QVERIFY(Focus(*window));
    QVERIFY(Keys(QStringLiteral("Return")));
  }
  QVERIFY2(WaitUntilClosed(*window, title), "the window did not close");

  QVERIFY(screen_.Focus());
  if (!duringGame) QVERIFY(screen_.StartGame());
  QVERIFY(screen_.Click(BaseCell(2, 1)));
  const std::vector<Spot> expected{Cell(2, 1, duringGame ? "blue" : "red"), Turn(duringGame ? "red" : "blue")};
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(expected), Describe(expected), kTimeoutMs);
}

void DesktopPlayTest::killedGameResumesByKeysAsItWas() {
  QVERIFY(screen_.StartGame());
  QVERIFY(screen_.Click(BaseCell(1, 2)));  // red on tier 2's corner
  QVERIFY(screen_.Click(ShiftArrow(kTier2Up)));
  QVERIFY(screen_.Click(BaseCell(3, 1)));
  const std::vector<Spot> played{Cell(1, 1, "red"), Cell(1, 2, "empty"), Cell(3, 1, "red"), Turn("blue"),
                                 Gap(1, 6, "tier1")};
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(played), Describe(played), kTimeoutMs);
  // The game is kept right after the board is drawn; the kill must not come
  // between the two, or the last move is the one being made.
  const auto keptMoves = [this] {
    QFile kept(AutosavePath());
    if (!kept.open(QIODevice::ReadOnly)) return -1;
    return QJsonDocument::fromJson(kept.readAll()).object().value(QStringLiteral("played")).toInt(-1);
  };
  QTRY_COMPARE_WITH_TIMEOUT(keptMoves(), 3, kTimeoutMs);

  QVERIFY2(Relaunch(), "the program did not come up again");
  const std::vector<Spot> design{Cell(1, 1, "empty"), Cell(3, 1, "empty"), Turn("background")};
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(design), Describe(design), kTimeoutMs);
  QVERIFY(screen_.Choose(QStringLiteral("alt+g"), QStringLiteral("c")));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(played), Describe(played), kTimeoutMs);
  // Its history came along: the shift can be taken back.
  QVERIFY(Keys(QStringLiteral("ctrl+z")));
  QVERIFY(Keys(QStringLiteral("ctrl+z")));
  const std::vector<Spot> beforeShift{Cell(1, 1, "empty"), Cell(1, 2, "red"), Turn("blue"), Gap(1, 6, "tier5")};
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(beforeShift), Describe(beforeShift), kTimeoutMs);
}

void DesktopPlayTest::wonRecordOpensFromTheCommandLineAndStepsBack() {
  QVERIFY(screen_.StartGame());
  PlayWinningGame(screen_);
  if (QTest::currentTestFailed()) return;
  QTRY_VERIFY_WITH_TIMEOUT(screen_.WinnerMessageShown(), kTimeoutMs);
  QVERIFY(QFileInfo::exists(RecordPath()));

  const QString restarted = Restart({RecordPath()});
  QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
  std::vector<Spot> won;
  for (const Move& move : kWinningMoves) won.push_back(Cell(move.column, move.row, move.colour));
  won.push_back(Turn("red"));
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(won), Describe(won), kTimeoutMs);
  QTRY_VERIFY_WITH_TIMEOUT(screen_.WinnerMessageShown(), kTimeoutMs);

  QVERIFY(Keys(QStringLiteral("ctrl+z")));
  const std::vector<Spot> beforeWin{Cell(5, 1, "empty"), Cell(4, 2, "blue"), Turn("red")};
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(beforeWin), Describe(beforeWin), kTimeoutMs);
  QTRY_VERIFY_WITH_TIMEOUT(!screen_.WinnerMessageShown(), kTimeoutMs);
  QVERIFY(Keys(QStringLiteral("ctrl+z")));
  const std::vector<Spot> twoBack{Cell(4, 2, "empty"), Cell(4, 1, "red"), Turn("blue")};
  QTRY_COMPARE_WITH_TIMEOUT(screen_.Observe(twoBack), Describe(twoBack), kTimeoutMs);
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
