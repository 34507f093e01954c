// SPDX-License-Identifier: MIT
// Reviewing a game in the real window: judgements, better moves, the graph, saving, resuming.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <vector>

#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "support/time_scale.h"
#include "ui/board/board_view.h"
#include "ui/control/review_worker.h"
#include "ui/dialogs/move_list_window.h"
#include "ui/dialogs/review_graph.h"
#include "ui/storage/game_file.h"
#include "ui/language/language.h"
#include "ui/storage/kept_settings.h"

namespace kolmaret::testing {

class MainWindowReviewTest : public QObject {
  Q_OBJECT

 private slots:
  void aWonGameIsReviewedToTheEndWithEveryMoveJudged();
  void aJudgementShowsTheBetterMoveBeforeTheMove();
  void cancelStopsMidwayAndKeepsWhatWasDone();
  void playGoesOnDuringAReview();
  void saveAndOpenKeepTheReview();
  void aVersion1FileOpensWithoutAReview();
  void theGraphHasAPointPerPositionAndGoesWhereClicked();
  void theGraphWalksTheGameByKeysAndSaysWhereItIs();
  void keysReachAJudgementsBetterMove();
  void theKeptGameCarriesItsReviewToResume();
  void aReviewAloneKeepsTheEarlierRunsGameOnOffer();

  void cleanup() { InstallLanguage(Language::Japanese); }
};

namespace {

// The time each position gets, in milliseconds, as the player's setting.
void SetMovetime(qint64 milliseconds) { GameSettings().setValue(QStringLiteral("review/movetime"), milliseconds); }

// A review bounded by time ends each search on a depth the machine's speed
// decides, and its judgements with it; these tests review at a fixed depth.
constexpr engine::ReviewOptions kFixedDepth{.movetimeMs = 0, .depth = 4, .weights = {}};

// Reviews the game as the menu does, opening the move list, but at
// kFixedDepth: the menu's review starts again at once, before any event
// could hand over a position of the first, so every position is the
// second's.
void StartReview(GameWindow& table) {
  table.Action("メニュー検討")->trigger();
  table.window.Review()->Start(kFixedDepth);
}

// The judgement column of kRedWins reviewed at kFixedDepth: blue's last
// move, 165, lets red's row through where 151 closed it; every other move
// is as good as any.
const QStringList kJudgements{QStringLiteral("! 最善"), QStringLiteral("! 最善"), QStringLiteral("! 最善"),
                              QStringLiteral("! 最善"), QStringLiteral("! 最善"), QStringLiteral("! 最善"),
                              QStringLiteral("! 最善"), QStringLiteral("?? 敗着"), QStringLiteral("! 最善")};
constexpr std::size_t kLosingMove = 7;
const QString kBetterMoveLine = QStringLiteral("ここでは 151 が最善でした");
constexpr TierCell kBetterMoveCell{1, 5, 1};

// The judgement column's texts, row by row.
QStringList JudgementColumn(QTableWidget* rows) {
  QStringList texts;
  for (int row = 0; row < rows->rowCount(); ++row) texts << rows->item(row, MoveListWindow::kJudgementColumn)->text();
  return texts;
}

// A game of two people on fig. A with rotation, with `moves` of kRedWins played.
void PlayRedWins(GameWindow& table, std::size_t moves) {
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  table.PlayAll(std::vector<Move>(kRedWins.begin(), kRedWins.begin() + static_cast<std::ptrdiff_t>(moves)));
}

template <typename Widget>
Widget* Control(const MoveListWindow* list, const char* name) {
  return list->findChild<Widget*>(QString::fromUtf8(name));
}

void ClickCell(QTableWidget* rows, int row, int column) {
  const QRect cell = rows->visualItemRect(rows->item(row, column));
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
}

// A bound on a whole review, stretched as the sanitizer builds run slower.
const int kReviewTimeoutMs = static_cast<int>(60000 * TimeScale());

// A game of kRedWins reviewed to the end, its move list open and active.
MoveListWindow* ReviewedList(GameWindow& table, std::size_t moves) {
  PlayRedWins(table, moves);
  StartReview(table);
  MoveListWindow* list = table.window.MoveList();
  if (!QTest::qWaitForWindowActive(list)) return nullptr;
  if (!QTest::qWaitFor([&] { return !table.window.Review()->Running(); }, kReviewTimeoutMs)) return nullptr;
  return list;
}

QString Description(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description); }

}  // namespace

void MainWindowReviewTest::aWonGameIsReviewedToTheEndWithEveryMoveJudged() {
  GameWindow table;
  PlayRedWins(table, kRedWins.size());
  table.Action("メニュー棋譜")->trigger();
  MoveListWindow* list = table.window.MoveList();
  // Before a review the list is as it always was.
  QVERIFY(list->Table()->isColumnHidden(MoveListWindow::kJudgementColumn));
  QVERIFY(!Control<QWidget>(list, "検討")->isVisible());

  StartReview(table);
  auto* progress = Control<QProgressBar>(list, "検討の進み具合");
  auto* cancel = Control<QPushButton>(list, "検討中止");
  QVERIFY(progress->isVisible() && cancel->isVisible());
  QCOMPARE(progress->maximum(), static_cast<int>(kRedWins.size()) + 1);
  std::vector<int> values;
  connect(progress, &QProgressBar::valueChanged, this, [&](int value) { values.push_back(value); });
  QTRY_VERIFY_WITH_TIMEOUT(!table.window.Review()->Running(), kReviewTimeoutMs);
  QCOMPARE(progress->value(), progress->maximum());
  QVERIFY(std::is_sorted(values.begin(), values.end()));
  QVERIFY(!progress->isVisible() && !cancel->isVisible());

  QTableWidget* rows = list->Table();
  QVERIFY(!rows->isColumnHidden(MoveListWindow::kJudgementColumn));
  const auto& review = *table.window.Review()->Result();
  QVERIFY(review.Complete());
  QCOMPARE(JudgementColumn(rows), kJudgements);
  // Red's winning move is the best there is.
  QCOMPARE(rows->item(rows->rowCount() - 1, MoveListWindow::kJudgementColumn)->text(), QStringLiteral("! 最善"));
}

void MainWindowReviewTest::aJudgementShowsTheBetterMoveBeforeTheMove() {
  GameWindow table;
  PlayRedWins(table, kRedWins.size());
  StartReview(table);
  QTRY_VERIFY_WITH_TIMEOUT(!table.window.Review()->Running(), kReviewTimeoutMs);
  QTableWidget* rows = table.window.MoveList()->Table();
  QCOMPARE(JudgementColumn(rows), kJudgements);
  const int row = static_cast<int>(kLosingMove);

  // A move with nothing to say goes where any cell of its row goes.
  const int plainRow = 3;
  ClickCell(rows, plainRow, MoveListWindow::kJudgementColumn);
  QCOMPARE(table.window.Model().History().Played(), static_cast<std::size_t>(plainRow) + 1);
  QVERIFY(!table.Board()->Hint());

  ClickCell(rows, row, MoveListWindow::kJudgementColumn);
  QCOMPARE(table.window.Model().History().Played(), static_cast<std::size_t>(row));
  QCOMPARE(table.Board()->Hint(), std::optional(kBetterMoveCell));
  auto* line = table.window.findChild<QLabel*>(QStringLiteral("HintLine"));
  QVERIFY(line->isVisible());
  QCOMPARE(line->text(), kBetterMoveLine);

  // Any other cell goes to the position after the move, the mark gone.
  ClickCell(rows, row, 0);
  QCOMPARE(table.window.Model().History().Played(), static_cast<std::size_t>(row) + 1);
  QVERIFY(!table.Board()->Hint());
  QVERIFY(!line->isVisible());
}

void MainWindowReviewTest::cancelStopsMidwayAndKeepsWhatWasDone() {
  SetMovetime(2000);
  GameWindow table;
  PlayRedWins(table, kRedWins.size());
  table.Action("メニュー検討")->trigger();
  ReviewWorker* review = table.window.Review();
  QTRY_VERIFY_WITH_TIMEOUT(!review->Result()->positions.empty(), kReviewTimeoutMs);
  auto* cancel = Control<QPushButton>(table.window.MoveList(), "検討中止");
  QTest::mouseClick(cancel, Qt::LeftButton);
  QVERIFY(!review->Running());
  QVERIFY(!review->Result()->Complete());
  QVERIFY(!cancel->isVisible());
  QVERIFY(!Control<QProgressBar>(table.window.MoveList(), "検討の進み具合")->isVisible());
}

void MainWindowReviewTest::playGoesOnDuringAReview() {
  SetMovetime(50);
  GameWindow table;
  PlayRedWins(table, 6);
  table.Action("メニュー検討")->trigger();
  ReviewWorker* review = table.window.Review();
  QVERIFY(review->Running());
  table.ClickMove(kRedWins[6]);
  QCOMPARE(table.window.Model().History().Played(), std::size_t{7});
  QCOMPARE(review->Result()->moves.size(), std::size_t{7});
  QTRY_VERIFY_WITH_TIMEOUT(!review->Running(), kReviewTimeoutMs);
  QVERIFY(review->Result()->Complete());
  QCOMPARE(table.window.MoveList()->Table()->rowCount(), 7);
}

void MainWindowReviewTest::theGraphHasAPointPerPositionAndGoesWhereClicked() {
  GameWindow table;
  PlayRedWins(table, kRedWins.size());
  table.Action("メニュー棋譜")->trigger();
  ReviewGraph* graph = table.window.MoveList()->Graph();
  QVERIFY(!graph->isVisible());
  StartReview(table);
  QVERIFY(graph->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(!table.window.Review()->Running(), kReviewTimeoutMs);
  QCOMPARE(graph->PointCount(), kRedWins.size() + 1);
  const QColor marked = graph->palette().color(QPalette::Highlight);
  const auto markedAt = [&](std::size_t index) { return graph->grab().toImage().pixelColor(graph->PointAt(index)) == marked; };
  // Red's five: the first player has won, at the top edge, and it is the
  // position on the board.
  QVERIFY(graph->PointAt(kRedWins.size()).y() < graph->PointAt(0).y());
  QVERIFY(graph->PointAt(kRedWins.size()).y() <= graph->height() / 10);
  QVERIFY(markedAt(kRedWins.size()));

  QTest::mouseClick(graph, Qt::LeftButton, {}, graph->PointAt(3));
  QCOMPARE(table.window.Model().History().Played(), std::size_t{3});
  QVERIFY(markedAt(3));
  QVERIFY(!markedAt(kRedWins.size()));
  ClickCell(table.window.MoveList()->Table(), 5, 0);
  QCOMPARE(table.window.Model().History().Played(), std::size_t{6});
  QVERIFY(markedAt(6));
}

void MainWindowReviewTest::theGraphWalksTheGameByKeysAndSaysWhereItIs() {
  GameWindow table;
  MoveListWindow* list = ReviewedList(table, kRedWins.size());
  QVERIFY(list != nullptr);
  ReviewGraph* graph = list->Graph();
  const QImage unfocused = graph->grab().toImage();
  for (int step = 0; step < 4 && list->focusWidget() != graph; ++step) QTest::keyClick(list->focusWidget(), Qt::Key_Tab);
  QCOMPARE(list->focusWidget(), graph);
  // The focus shows on the graph's edge, and leaves no trace once it goes.
  const QImage focused = graph->grab().toImage();
  QCOMPARE(focused.pixelColor(0, graph->height() / 2), graph->palette().color(QPalette::Highlight));
  QCOMPARE(unfocused.pixelColor(0, graph->height() / 2), graph->palette().color(QPalette::Base));

  const auto played = [&] { return table.window.Model().History().Played(); };
  const std::size_t last = kRedWins.size();
  QCOMPARE(played(), last);
  QTest::keyClick(graph, Qt::Key_Right);  // nothing after the last
  QCOMPARE(played(), last);
  QTest::keyClick(graph, Qt::Key_Home);
  QCOMPARE(played(), std::size_t{0});
  QTest::keyClick(graph, Qt::Key_Left);  // nothing before the first
  QCOMPARE(played(), std::size_t{0});
  QVERIFY2(Description(graph).startsWith(QStringLiteral("開始局面：")), qPrintable(Description(graph)));
  QTest::keyClick(graph, Qt::Key_Right);
  QTest::keyClick(graph, Qt::Key_Right);
  QCOMPARE(played(), std::size_t{2});
  QVERIFY2(Description(graph).startsWith(QStringLiteral("2手目の後：")), qPrintable(Description(graph)));
  QTest::keyClick(graph, Qt::Key_Left);
  QCOMPARE(played(), std::size_t{1});
  QTest::keyClick(graph, Qt::Key_End);
  QCOMPARE(played(), last);
  // Red moved first and made the five.
  QCOMPARE(Description(graph), QStringLiteral("9手目の後：先手の勝ち"));
  QCOMPARE(QAccessible::queryAccessibleInterface(graph)->role(), QAccessible::Chart);
  QCOMPARE(QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Name), QStringLiteral("評価グラフ"));
  table.window.OnLanguage(Language::English);
  QTRY_COMPARE(QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Name), QStringLiteral("Evaluation graph"));
  QTRY_COMPARE(Description(graph), QStringLiteral("After move 9: the first player has won"));

  QTest::keyClick(graph, Qt::Key_Tab);
  QVERIFY(list->focusWidget() != graph);
  QCOMPARE(graph->grab().toImage(), unfocused);
}

void MainWindowReviewTest::keysReachAJudgementsBetterMove() {
  GameWindow table;
  MoveListWindow* list = ReviewedList(table, kRedWins.size());
  QVERIFY(list != nullptr);
  const int row = static_cast<int>(kLosingMove);
  QTableWidget* rows = list->Table();
  QCOMPARE(JudgementColumn(rows), kJudgements);
  auto* line = table.window.findChild<QLabel*>(QStringLiteral("HintLine"));
  const auto played = [&] { return table.window.Model().History().Played(); };

  // Enter on the judgement, reached without a key, shows its better move.
  rows->setCurrentCell(row, MoveListWindow::kJudgementColumn);
  QCOMPARE(played(), kRedWins.size());
  QTest::keyClick(rows, Qt::Key_Return);
  QCOMPARE(played(), kLosingMove);
  QVERIFY(line->isVisible());
  QCOMPARE(line->text(), kBetterMoveLine);
  // The keys go on from the judgement, not from the row now selected.
  QCOMPARE(rows->currentRow(), row);
  QCOMPARE(rows->currentColumn(), MoveListWindow::kJudgementColumn);

  // Left leaves the judgement without choosing; Enter there goes after the move.
  QTest::keyClick(rows, Qt::Key_Left);
  QCOMPARE(played(), kLosingMove);
  QTest::keyClick(rows, Qt::Key_Return);
  QCOMPARE(played(), kLosingMove + 1);
  QVERIFY(!line->isVisible());
  // Right onto the judgement shows the better move at once.
  QTest::keyClick(rows, Qt::Key_Right);
  QCOMPARE(played(), kLosingMove);
  QVERIFY(line->isVisible());
  QCOMPARE(line->text(), kBetterMoveLine);
  QCOMPARE(rows->currentRow(), row);
  // And Down onto the winning move's, which has nothing better, only moves.
  rows->setCurrentCell(static_cast<int>(kRedWins.size()) - 2, MoveListWindow::kJudgementColumn);
  const std::size_t before = played();
  const QString hint = line->text();
  QTest::keyClick(rows, Qt::Key_Down);
  QCOMPARE(rows->currentRow(), static_cast<int>(kRedWins.size()) - 1);
  QCOMPARE(played(), before);
  QCOMPARE(line->text(), hint);
}

void MainWindowReviewTest::theKeptGameCarriesItsReviewToResume() {
  GameWindow table;
  PlayRedWins(table, kRedWins.size() - 1);  // under way, so it is kept
  QApplication::processEvents();
  // Never reviewed: written as it always was.
  QCOMPARE(*table.fakes.games.bytes, SaveGameText(table.window.Model().History(), table.window.Model().GetPlayers()));
  QVERIFY(table.fakes.games.bytes->contains("\"version\": 1"));
  StartReview(table);
  QTRY_VERIFY_WITH_TIMEOUT(!table.window.Review()->Running(), kReviewTimeoutMs);
  const engine::Review reviewed = *table.window.Review()->Result();
  QVERIFY(reviewed.Complete());
  QTRY_VERIFY(table.fakes.games.bytes->contains("\"version\": 2"));

  GameWindow next(table.fakes.games.bytes);
  QVERIFY(!next.window.Review()->Result());
  next.Action("メニュー続きから")->trigger();
  QVERIFY(next.window.Model().History() == table.window.Model().History());
  const auto& resumed = next.window.Review()->Result();
  QVERIFY(resumed && resumed->Complete());
  QVERIFY(!next.window.Review()->Running());
  for (std::size_t k = 0; k < reviewed.positions.size(); ++k) {
    QVERIFY(resumed->positions[k].analysis.score == reviewed.positions[k].analysis.score);
    QVERIFY(resumed->positions[k].move.kind == reviewed.positions[k].move.kind);
  }
  next.Action("メニュー棋譜")->trigger();
  QTableWidget* rows = next.window.MoveList()->Table();
  QVERIFY(!rows->isColumnHidden(MoveListWindow::kJudgementColumn));
  QCOMPARE(JudgementColumn(rows), kJudgements.first(kRedWins.size() - 1));
  QVERIFY(next.window.MoveList()->Graph()->isVisible());
}

void MainWindowReviewTest::aReviewAloneKeepsTheEarlierRunsGameOnOffer() {
  GameWindow earlier;
  PlayRedWins(earlier, 4);
  QApplication::processEvents();
  const QByteArray kept = *earlier.fakes.games.bytes;

  GameWindow table(kept);
  table.Start();
  StartReview(table);
  QTRY_VERIFY_WITH_TIMEOUT(!table.window.Review()->Running(), kReviewTimeoutMs);
  QApplication::processEvents();
  QCOMPARE(*table.fakes.games.bytes, kept);
  QVERIFY(table.Action("メニュー続きから")->isEnabled());
}

void MainWindowReviewTest::saveAndOpenKeepTheReview() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("reviewed.kolmaret"));
  GameWindow table;
  PlayRedWins(table, kRedWins.size() - 1);  // a game under way, which 保存 offers
  StartReview(table);
  QTRY_VERIFY_WITH_TIMEOUT(!table.window.Review()->Running(), kReviewTimeoutMs);
  const engine::Review saved = *table.window.Review()->Result();
  table.fakes.files.answers << path;
  table.Action("メニュー保存")->trigger();
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains("\"version\": 2"));

  table.Action("メニュー開始")->trigger();
  QVERIFY(table.window.Review()->Result()->positions.size() <= 1);
  table.fakes.files.answers << path;
  table.Action("メニュー開く")->trigger();
  QCOMPARE(table.window.Model().History().Moves().size(), kRedWins.size() - 1);
  const auto& opened = table.window.Review()->Result();
  QVERIFY(opened && opened->Complete());
  QVERIFY(!table.window.Review()->Running());
  for (std::size_t k = 0; k < saved.positions.size(); ++k) {
    QVERIFY(opened->positions[k].analysis.score == saved.positions[k].analysis.score);
    QVERIFY(opened->positions[k].move.kind == saved.positions[k].move.kind);
  }
  QTableWidget* rows = table.window.MoveList()->Table();
  QVERIFY(!rows->isColumnHidden(MoveListWindow::kJudgementColumn));
  QCOMPARE(JudgementColumn(rows), kJudgements.first(kRedWins.size() - 1));
}

void MainWindowReviewTest::aVersion1FileOpensWithoutAReview() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("plain.kolmaret"));
  GameWindow table;
  PlayRedWins(table, 4);
  table.fakes.files.answers << path;
  table.Action("メニュー保存")->trigger();
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains("\"version\": 1"));

  table.PlayAll(std::vector<Move>(kRedWins.begin() + 4, kRedWins.end()));
  StartReview(table);
  QTRY_VERIFY_WITH_TIMEOUT(!table.window.Review()->Running(), kReviewTimeoutMs);
  table.fakes.files.answers << path;
  table.Action("メニュー開く")->trigger();
  QCOMPARE(table.window.Model().History().Moves().size(), std::size_t{4});
  QVERIFY(!table.window.Review()->Result());
  QVERIFY(table.window.MoveList()->Table()->isColumnHidden(MoveListWindow::kJudgementColumn));
  QVERIFY(!table.window.MoveList()->Graph()->isVisible());
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowReviewTest)
#include "main_window_review_test.moc"
