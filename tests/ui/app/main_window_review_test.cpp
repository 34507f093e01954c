// SPDX-License-Identifier: MIT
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
#include "ui/board/board_view.h"
#include "ui/control/review_worker.h"
#include "ui/dialogs/move_list_window.h"
#include "ui/dialogs/review_graph.h"
#include "ui/widgets/settings.h"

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
};

namespace {

// The time each position gets, in milliseconds, as the player's setting.
void SetMovetime(qint64 milliseconds) { GameSettings().setValue(QStringLiteral("review/movetime"), milliseconds); }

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

constexpr int kReviewTimeoutMs = 60000;

}  // namespace

void MainWindowReviewTest::aWonGameIsReviewedToTheEndWithEveryMoveJudged() {
  SetMovetime(5);
  GameWindow table;
  PlayRedWins(table, kRedWins.size());
  table.Action("メニュー棋譜")->trigger();
  MoveListWindow* list = table.window.MoveList();
  // Before a review the list is as it always was.
  QVERIFY(list->Table()->isColumnHidden(MoveListWindow::kJudgementColumn));
  QVERIFY(!Control<QWidget>(list, "検討")->isVisible());

  table.Action("メニュー検討")->trigger();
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
  for (int row = 0; row < rows->rowCount(); ++row) {
    QCOMPARE(rows->item(row, MoveListWindow::kJudgementColumn)->text(),
             JudgementText(review.positions[static_cast<std::size_t>(row)].move.kind));
  }
  // Red's winning move is the best there is.
  QCOMPARE(rows->item(rows->rowCount() - 1, MoveListWindow::kJudgementColumn)->text(), QStringLiteral("! 最善"));
}

void MainWindowReviewTest::aJudgementShowsTheBetterMoveBeforeTheMove() {
  SetMovetime(5);
  GameWindow table;
  PlayRedWins(table, kRedWins.size());
  table.Action("メニュー検討")->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(!table.window.Review()->Running(), kReviewTimeoutMs);
  const auto& review = *table.window.Review()->Result();
  // Blue's moves let red through: at least one of them was a mistake.
  const auto judged = std::find_if(review.positions.begin(), review.positions.end(),
                                   [](const engine::ReviewedPosition& position) { return ShowsBetterMove(position.move); });
  QVERIFY(judged != review.positions.end());
  const int row = static_cast<int>(judged - review.positions.begin());

  QTableWidget* rows = table.window.MoveList()->Table();
  // A move with nothing to say goes where any cell of its row goes.
  const auto plain = std::find_if(review.positions.begin(), review.positions.end() - 1,
                                  [](const engine::ReviewedPosition& position) { return !ShowsBetterMove(position.move); });
  QVERIFY(plain != review.positions.end() - 1);
  const int plainRow = static_cast<int>(plain - review.positions.begin());
  ClickCell(rows, plainRow, MoveListWindow::kJudgementColumn);
  QCOMPARE(table.window.Model().History().Played(), static_cast<std::size_t>(plainRow) + 1);

  ClickCell(rows, row, MoveListWindow::kJudgementColumn);
  QCOMPARE(table.window.Model().History().Played(), static_cast<std::size_t>(row));
  const Move better = engine::ToCoreMove(judged->move.better);
  if (better.Kind() == Action::Placement) {
    QCOMPARE(table.Board()->Hint(), (std::optional(TierCell{better.Tier(), better.X(), better.Y()})));
  }
  auto* line = table.window.findChild<QLabel*>(QStringLiteral("HintLine"));
  QVERIFY(line->isVisible());
  QCOMPARE(line->text(), BetterMoveText(judged->move));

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
  SetMovetime(5);
  GameWindow table;
  PlayRedWins(table, kRedWins.size());
  table.Action("メニュー棋譜")->trigger();
  ReviewGraph* graph = table.window.MoveList()->Graph();
  QVERIFY(!graph->isVisible());
  table.Action("メニュー検討")->trigger();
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

void MainWindowReviewTest::saveAndOpenKeepTheReview() {
  SetMovetime(5);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("reviewed.kolmaret"));
  GameWindow table;
  PlayRedWins(table, kRedWins.size() - 1);  // a game under way, which 保存 offers
  table.Action("メニュー検討")->trigger();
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
  QCOMPARE(rows->item(0, MoveListWindow::kJudgementColumn)->text(), JudgementText(saved.positions[0].move.kind));
}

void MainWindowReviewTest::aVersion1FileOpensWithoutAReview() {
  SetMovetime(5);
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
  table.Action("メニュー検討")->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(!table.window.Review()->Running(), kReviewTimeoutMs);
  table.fakes.files.answers << path;
  table.Action("メニュー開く")->trigger();
  QCOMPARE(table.window.Model().History().Moves().size(), std::size_t{4});
  QVERIFY(!table.window.Review()->Result());
  QVERIFY(table.window.MoveList()->Table()->isColumnHidden(MoveListWindow::kJudgementColumn));
  QVERIFY(!table.window.MoveList()->Graph()->isVisible());
}

}  // namespace kolmaret::testing

QTEST_MAIN(kolmaret::testing::MainWindowReviewTest)
#include "main_window_review_test.moc"
