// SPDX-License-Identifier: MIT
// The game file: saved and read back the same, damaged fields refused, written whole or not at all.
#include "ui/storage/game_file.h"

#include <QTemporaryDir>
#include <QtTest>

#include "engine/position.h"
#include "storage/fixture.h"
#include "support/qtest_suites.h"

namespace kolmaret::testing {
namespace {

// A version 1 file as a person might write it: keys in another order, other
// spacing, a computer on the second seat, one move that can be redone.
const QByteArray kHandWritten(R"({"version": 1, "format": "KOLMARET game",
  "moves": ["111", "3Dm", "2Lr", "121"],   "played": 3,
  "layout": "fig.B", "rotation": "allowed", "colours": [8, 9],
  "players": [{"kind": "human"}, {"level": 4, "kind": "computer"}]}
)");

// The review of kHandWritten's first three positions, as a window keeps it.
engine::Review HandWrittenReview() {
  // Each notation is taken to parse and to have an engine move, since both results are
  // dereferenced without a check.
  const auto engineMove = [](const char* notation) { return *engine::FromCoreMove(*ParseMove(notation).move); };
  engine::Review review;
  // The layout and rotation match kHandWritten, and the moves list holds all four of its moves,
  // the redoable "121" included.
  review.layout = Layout::FigB;
  review.rotation = Rotation::Allowed;
  for (const char* notation : {"111", "3Dm", "2Lr", "121"}) review.moves.push_back(*ParseMove(notation).move);
  // Reading the fields in the order the review test compares them: an estimate of 12, best move
  // 111, depth 9, side 0, and a judgement that the played 111 was best, with no better move and a
  // win distance of 0.
  review.positions.push_back({{{engine::Score::Kind::Estimate, 12}, engineMove("111"), 9, 0},
                              {engine::Judgement::Best, engineMove("111"), {}, 0, 0, 0}});
  // This position gives the strings "win 3", "missedwin", "better": "2Lr" and "side": 1 in the
  // saved text, which the damaged-review rows search for and alter.
  review.positions.push_back({{{engine::Score::Kind::Win, 3}, engineMove("2Lr"), 11, 1},
                              {engine::Judgement::MissedWin, engineMove("3Dm"), engineMove("2Lr"), 3, 0, 0}});
  // The third position has only an analysis and a default judgement, so the review covers three
  // positions of a four-move game.
  review.positions.push_back({{{engine::Score::Kind::Estimate, -75}, engineMove("121"), 8, 0}, {}});
  return review;
}

// Each slot builds its input from kHandWritten or from seeded random games, so every run checks
// the same files.
class GameFileTest : public QObject {
  Q_OBJECT

 private slots:
  // Save then read gives the same game, history and redo list included,
  // and saving that again gives the same bytes.
  void SavingThenReadingGivesTheSameGame_data() { AddSettingRows(); }
  // Seed 14 makes the 30 games the same on every run, and each of the four setting rows replays
  // them under its own settings.
  void SavingThenReadingGivesTheSameGame() {
    QFETCH(GameSetup, settings);
    std::mt19937 random(14);
    for (int round = 0; round < 30; ++round) {
      Game game = RandomGame(settings, random, 150);
      // random() % (Played() + 1) yields 0 through Played(), so the game may be rewound to its
      // start or left at its end; any moves after that point stay as the redo list that the file
      // must keep.
      game.GoTo(random() % (game.Played() + 1));
      Players players;
      // Rounds cycle through three seatings: both human, a computer of level 1 to 5 on seat 2, and
      // the strongest computer on seat 1.
      if (round % 3 == 1) players.Seat(2) = Player::Computer(static_cast<int>(random() % 5) + 1);
      if (round % 3 == 2) players.Seat(1) = Player::Computer(kStrongestComputerLevel);

      const QByteArray text = SaveGameText(game, players);
      const GameFileRead read = ReadGameText(text);
      QVERIFY2(read.saved, MessageOf(read.error).constData());
      // Played() is compared apart from the game's own equality, so that the point reached in the
      // history is checked as well as the moves.
      QVERIFY(read.saved->game == game);
      QCOMPARE(read.saved->game.Played(), game.Played());
      QVERIFY(read.saved->players == players);
      // Writing the read-back game again must give the identical bytes, which shows that saving is
      // deterministic and that reading loses nothing.
      QCOMPARE(SaveGameText(read.saved->game, read.saved->players), text);
    }
  }

  void ReadsAHandWrittenVersion1File() {
    GameSetup settings;
    settings.StartLayout = Layout::FigB;
    settings.RotationRule = Rotation::Allowed;
    settings.PlayerColour(1) = 8;
    settings.PlayerColour(2) = 9;
    Game expected;
    expected.Start(settings);
    // Four moves are played and one is undone to match "played": 3 beside four moves, so "121"
    // stays redoable.
    for (const char* notation : {"111", "3Dm", "2Lr", "121"}) QVERIFY(expected.Play(*ParseMove(notation).move) == Outcome::Played);
    expected.Undo();

    const GameFileRead read = ReadGameText(kHandWritten);
    QVERIFY2(read.saved, MessageOf(read.error).constData());
    QVERIFY(read.saved->game == expected);
    QVERIFY(read.saved->game.CanRedo());
    QVERIFY(read.saved->players.Seat(1) == Player::Human());
    QVERIFY(read.saved->players.Seat(2) == Player::Computer(4));
  }

  // Each field that holds what the game cannot have refuses the whole file
  // and names the field.
  void AFieldOutOfRangeRefusesTheFile_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("field");
    // Each row names a text that must occur in kHandWritten and its replacement, which spoils
    // exactly one field, and the field the message must then name.
    QTest::newRow("no such layout") << QByteArray("fig.B") << QByteArray("fig.C") << "layout";
    // Rotation must be the string "allowed" or its alternative, so a JSON boolean is refused even
    // though it reads naturally.
    QTest::newRow("rotation as a flag") << QByteArray("\"allowed\"") << QByteArray("true") << "rotation";
    QTest::newRow("one colour for both") << QByteArray("[8, 9]") << QByteArray("[8, 8]") << "colours";
    // Colour codes 1 and 12 are both refused, as are a repeated code and a third entry.
    QTest::newRow("the empty code as a colour") << QByteArray("[8, 9]") << QByteArray("[1, 9]") << "colours";
    QTest::newRow("a colour past the last") << QByteArray("[8, 9]") << QByteArray("[8, 12]") << "colours";
    QTest::newRow("three colours") << QByteArray("[8, 9]") << QByteArray("[8, 9, 10]") << "colours";
    // Levels run to 5, so 6 is refused, and 2.5 is refused because a level must be a whole number.
    QTest::newRow("a level past the strongest") << QByteArray("\"level\": 4") << QByteArray("\"level\": 6") << "players";
    QTest::newRow("a level between two") << QByteArray("\"level\": 4") << QByteArray("\"level\": 2.5") << "players";
    QTest::newRow("a human with a level") << QByteArray("{\"kind\": \"human\"}")
                                          << QByteArray("{\"kind\": \"human\", \"level\": 1}") << "players";
    // Removing the first seat together with its comma keeps the JSON valid but leaves a single
    // seat.
    QTest::newRow("one seat") << QByteArray("{\"kind\": \"human\"}, ") << QByteArray() << "players";
    // Played must lie between 0 and the four moves, and must be a number rather than text.
    QTest::newRow("more played than moves") << QByteArray("\"played\": 3") << QByteArray("\"played\": 5") << "played";
    QTest::newRow("fewer than none played") << QByteArray("\"played\": 3") << QByteArray("\"played\": -1") << "played";
    QTest::newRow("played as text") << QByteArray("\"played\": 3") << QByteArray("\"played\": \"3\"") << "played";
    QTest::newRow("moves as text") << QByteArray("[\"111\", \"3Dm\", \"2Lr\", \"121\"]") << QByteArray("\"111\"")
                                   << "moves";
    // Removing "version": 1 and its comma leaves valid JSON with no version key.
    QTest::newRow("no version") << QByteArray("\"version\": 1,") << QByteArray() << "version";
    QTest::newRow("version 0") << QByteArray("\"version\": 1") << QByteArray("\"version\": 0") << "version";
  }
  void AFieldOutOfRangeRefusesTheFile() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, field);
    // This guards against a row whose text no longer occurs in the file, which would silently test
    // the unchanged, valid file.
    QVERIFY(kHandWritten.contains(from));
    // The constant is copied first because QByteArray::replace changes the array it is called on.
    const GameFileRead read = ReadGameText(QByteArray(kHandWritten).replace(from, to));
    QVERIFY(!read.saved);
    QVERIFY(read.error->kind == FileError::Kind::Damaged);
    // Comparing the whole message checks both the error's wording and the field it names.
    QCOMPARE(read.error->message, QStringLiteral("ゲームファイルの「%1」の値が正しくありません。").arg(field));
  }

  // A game with a review is written as version 2 and read back with it; the
  // same game without one is version 1 as it always was.
  void AReviewGoesWithTheGameInVersion2() {
    // The hand-written version 1 file must read back with no review.
    const GameFileRead game = ReadGameText(kHandWritten);
    QVERIFY(game.saved && !game.saved->review);
    const engine::Review review = HandWrittenReview();
    // Passing a review pointer is what makes the writer produce version 2.
    const QByteArray text = SaveGameText(game.saved->game, game.saved->players, &review);
    QVERIFY(text.contains("\"version\": 2"));
    const GameFileRead read = ReadGameText(text);
    QVERIFY2(read.saved, MessageOf(read.error).constData());
    QVERIFY(read.saved->game == game.saved->game);
    QVERIFY(read.saved->review);
    QCOMPARE(read.saved->review->moves, review.moves);
    QCOMPARE(read.saved->review->positions.size(), review.positions.size());
    // Positions are compared field by field: score, best move, depth and side of the analysis,
    // then the kind, played move, better move and win distance of the judgement.
    for (std::size_t k = 0; k < review.positions.size(); ++k) {
      const engine::ReviewedPosition& expected = review.positions[k];
      const engine::ReviewedPosition& actual = read.saved->review->positions[k];
      QVERIFY(actual.analysis.score == expected.analysis.score);
      QVERIFY(actual.analysis.best == expected.analysis.best);
      QCOMPARE(actual.analysis.depth, expected.analysis.depth);
      QCOMPARE(actual.analysis.sideToMove, expected.analysis.sideToMove);
      QVERIFY(actual.move.kind == expected.move.kind);
      QVERIFY(actual.move.played == expected.move.played);
      QVERIFY(actual.move.better == expected.move.better);
      QCOMPARE(actual.move.winIn, expected.move.winIn);
    }
    // A game saved with its read-back review gives the same bytes again, as in the round-trip
    // test.
    QCOMPARE(SaveGameText(read.saved->game, read.saved->players, &*read.saved->review), text);

    // A review with no positions is written exactly as no review at all, as version 1.
    const engine::Review empty;
    const QByteArray plain = SaveGameText(game.saved->game, game.saved->players);
    QVERIFY(plain.contains("\"version\": 1"));
    QCOMPARE(SaveGameText(game.saved->game, game.saved->players, &empty), plain);
  }

  // A review that is not what a review can be refuses the whole file.
  void ADamagedReviewRefusesTheFile_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    // Lowering the version while keeping the review shows that a review is accepted only in
    // version 2.
    QTest::newRow("a review in version 1") << QByteArray("\"version\": 2") << QByteArray("\"version\": 1");
    QTest::newRow("a score of no kind") << QByteArray("\"win 3\"") << QByteArray("\"draw 3\"");
    // A win distance of 99999 exceeds the 20000 moves a file may hold, so it is refused.
    QTest::newRow("a score past any file") << QByteArray("\"win 3\"") << QByteArray("\"win 99999\"");
    // The score text must match its form exactly, so a doubled space is refused.
    QTest::newRow("a score with spaces") << QByteArray("\"win 3\"") << QByteArray("\"win  3\"");
    QTest::newRow("no such judgement") << QByteArray("\"missedwin\"") << QByteArray("\"brilliant\"");
    QTest::newRow("a better move that is none") << QByteArray("\"better\": \"2Lr\"") << QByteArray("\"better\": \"9Zz\"");
    // Sides are 0 and 1, so side 2 is refused, and an unknown key in a position is also refused.
    QTest::newRow("a side past the second") << QByteArray("\"side\": 1") << QByteArray("\"side\": 2");
    QTest::newRow("a field too many") << QByteArray("\"side\": 1") << QByteArray("\"side\": 1, \"extra\": 0");
  }
  void ADamagedReviewRefusesTheFile() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    const GameFileRead game = ReadGameText(kHandWritten);
    const engine::Review review = HandWrittenReview();
    QByteArray text = SaveGameText(game.saved->game, game.saved->players, &review);
    // The saved text is printed on failure, so a row whose search text the writer no longer
    // produces shows what was written instead.
    QVERIFY2(text.contains(from), text.constData());
    text.replace(from, to);
    const GameFileRead read = ReadGameText(text);
    QVERIFY(!read.saved);
    // Every fault inside the review gives the same message, which names "review" and not the inner
    // field.
    QCOMPARE(read.error->message, QStringLiteral("ゲームファイルの「review」の値が正しくありません。"));
  }

  // More positions than the game has refuses the file too.
  void AReviewLongerThanTheGameRefusesTheFile() {
    const GameFileRead game = ReadGameText(kHandWritten);
    engine::Review review = HandWrittenReview();
    while (review.positions.size() <= review.moves.size() + 1) review.positions.push_back(review.positions.back());
    const GameFileRead read = ReadGameText(SaveGameText(game.saved->game, game.saved->players, &review));
    QVERIFY(!read.saved);
    QCOMPARE(read.error->message, QStringLiteral("ゲームファイルの「review」の値が正しくありません。"));
  }

  // Writing twice to one path must leave the second game readable and no other file behind.
  void WritingReplacesTheFileWhole() {
    QTemporaryDir folder;
    const QString path = folder.filePath("game.kolmaret");
    Game game;
    game.Start(GameSetup{});
    QVERIFY(game.Play(Move::Placement(1, 1, 1)) == Outcome::Played);
    // WriteGameFile returns an optional error, so an empty result means success.
    QVERIFY(!WriteGameFile(path, game, Players{}));
    QVERIFY(game.Play(Move::Placement(1, 2, 1)) == Outcome::Played);
    QVERIFY(!WriteGameFile(path, game, Players{}));

    const GameFileRead read = ReadGameFile(path);
    QVERIFY2(read.saved, MessageOf(read.error).constData());
    QVERIFY(read.saved->game == game);
    // QDir::Hidden is included so that a temporary or backup file starting with a dot would still
    // be counted.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"game.kolmaret"});
  }

  // Shifts and turns alone never end a game; a game longer than any file
  // may hold is refused before anything is written.
  void AGameTooLongToReadBackIsNotWritten() {
    GameSetup settings;
    // Allowing rotation gives turns as well as shifts to choose from once placements are removed.
    settings.RotationRule = Rotation::Allowed;
    Game game;
    game.Start(settings);
    std::mt19937 random(7);
    // The loop stops at kMostMovesInAFile + 1 moves; std::ssize gives a signed count to compare
    // with the constant.
    while (std::ssize(game.Moves()) <= kMostMovesInAFile) {
      std::vector<Move> legal = LegalMoves(game.State(), settings);
      // Placements are removed so that no game can end, which keeps legal non-empty for the
      // modulo.
      std::erase_if(legal, [](Move move) { return move.Kind() == Action::Placement; });
      QVERIFY(game.Play(legal[random() % legal.size()]) == Outcome::Played);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("long.kolmaret");
    const std::optional<FileError> error = WriteGameFile(path, game, Players{});
    QVERIFY(error);
    // The message gives the path with native separators and then the 20000-move limit as the
    // reason.
    QCOMPARE(error->message, QStringLiteral("ゲームファイルを保存できませんでした。\n%1\n理由：20000手を超えるゲームは保存できません")
                                 .arg(QDir::toNativeSeparators(path)));
    // The file must not exist at all, so the refusal comes before any bytes reach the disk.
    QVERIFY(!QFile::exists(path));
    game.Undo();
    // After Undo the write is still refused, because the undone move stays in the file as a
    // redoable move and the count does not drop.
    QVERIFY(WriteGameFile(path, game, Players{}));  // a move that can be redone is in the file too
  }

  // A failed write is an error, never a success, and leaves nothing behind.
  void AWriteThatFailsSaysWhy_data() {
    QTest::addColumn<QString>("name");
    // The first row writes into a folder that does not exist; the second writes over the folder
    // that the test creates.
    QTest::newRow("into a missing folder") << "missing/game.kolmaret";
    QTest::newRow("over a folder") << "folder";
  }
  void AWriteThatFailsSaysWhy() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    // The folder is created in both rows, so the second row's path names an existing directory.
    QVERIFY(QDir(folder.path()).mkdir("folder"));
    const QString path = folder.filePath(name);
    Game game;
    game.Start(GameSetup{});

    const std::optional<FileError> error = WriteGameFile(path, game, Players{});
    QVERIFY(error);
    QVERIFY(error->kind == FileError::Kind::CannotWrite);
    // The message starts with a fixed sentence and the native path, and the actual message is
    // printed if it differs.
    QVERIFY2(error->message.startsWith(QStringLiteral("ゲームファイルを保存できませんでした。\n%1\n理由：")
                                           .arg(QDir::toNativeSeparators(path))),
             qPrintable(error->message));
    // The reason follows the full-width colon, so at least one character must come after it.
    QVERIFY(error->message.size() > error->message.indexOf(u'：') + 1);  // the system's reason follows
    // Listing files only, the created "folder" is not counted, so any file left by the failed
    // write would make this fail.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
  }
};

}  // namespace
}  // namespace kolmaret::testing

KOLMARET_QTEST_GUILESS_MAIN(kolmaret::testing::GameFileTest)
#include "game_file_test.moc"
