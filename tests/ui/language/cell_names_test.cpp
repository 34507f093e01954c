// SPDX-License-Identifier: MIT
// The words a screen reader hears for cells, moves, refusals, wins and the stack.
#include <QtTest>

#include "rules/play.h"
#include "state/new_game.h"
#include "support/qtest_suites.h"
#include "ui/language/cell_names.h"
#include "ui/language/language.h"

// Checks the words the language layer gives a screen reader, in Japanese and English, for a cell,
// a move, a refused move, a winning line and a whole stack. Most tests are data-driven. Each row
// installs a language, rebuilds a position by starting a game with rotation allowed and playing
// notations, then compares one announcement function's output with the expected string. The
// cleanup slot reinstalls Japanese after each row, so an English row never leaks into a later row
// or test that expects the default.
Q_DECLARE_METATYPE(kolmaret::Language)
Q_DECLARE_METATYPE(kolmaret::Move)
Q_DECLARE_METATYPE(kolmaret::Outcome)
Q_DECLARE_METATYPE(kolmaret::WinningLine)

namespace kolmaret {
namespace {

// Every position here is built under these settings, so the turn notations used by the rows (such
// as 5Rr and 2Rr) are played under the same rotation rule everywhere.
GameSetup WithRotation() {
  GameSetup settings;
  settings.RotationRule = Rotation::Allowed;
  return settings;
}

// Fig. A after `notations`, each of which must be played.
GameState After(std::initializer_list<const char*> notations) {
  // Uses qFatal rather than QCOMPARE because QtTest's check macros return from the calling
  // function, and this one must return a GameState; a notation that does not play stops the whole
  // run.
  const GameSetup settings = WithRotation();
  GameState state;
  StartGame(state, settings);
  for (const char* notation : notations) {
    const Outcome outcome = Play(state, settings, *ParseMove(notation).move);
    if (outcome != Outcome::Played && outcome != Outcome::Won) qFatal("%s not played", notation);
  }
  return state;
}

// Dereferences the parsed move without a check, so only notations that parse belong in the data
// tables.
Move Notation(const char* notation) { return *ParseMove(notation).move; }

}  // namespace

class CellNamesTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every data row as well as every test function.
  void cleanup() { InstallLanguage(Language::Japanese); }
  void cellSaysPlaceTierAndWhatIsSeen_data();
  void cellSaysPlaceTierAndWhatIsSeen();
  void moveIsToldInThePositionBeforeIt_data();
  void moveIsToldInThePositionBeforeIt();
  void refusalSaysWhyWhereTheRulesTellCheaply_data();
  void refusalSaysWhyWhereTheRulesTellCheaply();
  void winNamesTheLine_data();
  void winNamesTheLine();
  void stackReadsEveryTierBottomToTopAndWhereTheTiersLie();
};

void CellNamesTest::cellSaysPlaceTierAndWhatIsSeen_data() {
  QTest::addColumn<Language>("language");
  QTest::addColumn<QString>("moves");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("name");
  const auto ja = Language::Japanese;
  const auto en = Language::English;
  QTest::newRow("base, empty") << ja << "" << 1 << 1 << "1-1 第1段 空き";
  QTest::newRow("base, empty, English") << en << "" << 1 << 1 << "A1, tier 1, empty";
  // On the empty board, column 2, row 6 reads tier 5 while column 3 of the same row reads tier 4,
  // so the topmost tier differs between neighbouring cells.
  QTest::newRow("tier 5's corner") << ja << "" << 2 << 6 << "2-6 第5段 空き";
  QTest::newRow("tier 4 beside it") << en << "" << 3 << 6 << "C6, tier 4, empty";
  // 433 puts red on tier 4 at that tier's cell (3, 3), which the name gives as base cell 3-6 (C6
  // in English).
  QTest::newRow("red on tier 4") << ja << "433" << 3 << 6 << "3-6 第4段 赤";
  QTest::newRow("red on tier 4, English") << en << "433" << 3 << 6 << "C6, tier 4, red";
  // Tier 3 right: tiers 3 to 5 go one column right, uncovering tier 2 at A3.
  QTest::newRow("after a shift") << en << "3Rm" << 1 << 3 << "A3, tier 2, empty";
  // B3 now lies under the shifted tier 3, so its name reports tier 3 rather than the tier 2 seen
  // at A3.
  QTest::newRow("after a shift, moved cell") << en << "3Rm" << 2 << 3 << "B3, tier 3, empty";
  // Red on tier 5's upper-left, then tier 5 turned right: red goes to its upper-right.
  QTest::newRow("after a turn") << en << "511,433,5Rr" << 2 << 5 << "B5, tier 5, red";
  // The turn carried red off this cell, so the red piece is no longer reported at 1-5.
  QTest::newRow("after a turn, old place") << ja << "511,433,5Rr" << 1 << 5 << "1-5 第5段 空き";
}

// Each comma-separated notation must come back Played rather than Won. SkipEmptyParts makes an
// empty moves string play nothing, so those rows read the starting position.
void CellNamesTest::cellSaysPlaceTierAndWhatIsSeen() {
  QFETCH(Language, language);
  QFETCH(QString, moves);
  QFETCH(int, column);
  QFETCH(int, row);
  QFETCH(QString, name);
  InstallLanguage(language);
  const GameSetup settings = WithRotation();
  GameState state;
  StartGame(state, settings);
  for (const QString& notation : moves.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    QCOMPARE(Play(state, settings, *ParseMove(notation.toStdString()).move), Outcome::Played);
  }
  QCOMPARE(CellName(state, {column, row}), name);
}

void CellNamesTest::moveIsToldInThePositionBeforeIt_data() {
  QTest::addColumn<Language>("language");
  QTest::addColumn<Move>("move");
  QTest::addColumn<QString>("words");
  QTest::addColumn<QString>("button");
  // The button column is empty for placements, and ButtonName is expected to give no text for
  // them.
  QTest::newRow("placement on tier 4") << Language::Japanese << Notation("433") << "青: 3-6 第4段 に置く" << "";
  QTest::newRow("placement, English") << Language::English << Notation("433") << "Blue: C6 on tier 4" << "";
  QTest::newRow("shift") << Language::Japanese << Notation("3Um") << "青: 第3段を上へ移動" << "第3段を上へ移動";
  QTest::newRow("shift, English") << Language::English << Notation("3Um") << "Blue: tier 3 shifted up" << "Shift tier 3 up";
  QTest::newRow("turn") << Language::Japanese << Notation("2Lr") << "青: 第2段を左へ回転" << "第2段を左へ回転";
  QTest::newRow("turn, English") << Language::English << Notation("2Lr") << "Blue: tier 2 turned left" << "Turn tier 2 left";
}

// The leading 3 is a colour code (ColourName gives Blue for 3), which is why every expected
// sentence starts with Blue. After({}) is the starting position in which the move is announced.
void CellNamesTest::moveIsToldInThePositionBeforeIt() {
  QFETCH(Language, language);
  QFETCH(Move, move);
  QFETCH(QString, words);
  QFETCH(QString, button);
  InstallLanguage(language);
  // Tier 4 lies one row down from tier 3's top in fig. A, at (1, 4): its
  // cell (3, 3) is base cell (3, 6).
  QCOMPARE(MoveAnnouncement(3, After({}), move), words);
  QCOMPARE(ButtonName(move), button);
}

void CellNamesTest::refusalSaysWhyWhereTheRulesTellCheaply_data() {
  QTest::addColumn<Language>("language");
  QTest::addColumn<QString>("moves");
  QTest::addColumn<Move>("move");
  QTest::addColumn<QString>("words");
  QTest::addColumn<Outcome>("rules");  // what the rules core answers the move
  const auto en = Language::English;
  const auto refused = Outcome::Refused;
  QTest::newRow("taken cell") << en << "111" << Notation("111") << "Not allowed: A1, tier 1 holds red" << refused;
  QTest::newRow("taken cell, Japanese") << Language::Japanese << "111" << Notation("111")
                                        << "その手は打てない: 1-1 第1段 には赤が置いてある" << refused;
  // On the starting position, tier 1's cell B2 lies under a higher tier, so placing there is
  // refused.
  QTest::newRow("covered cell") << en << "" << Notation("122") << "Not allowed: B2, tier 1 is covered by a tier above"
                                << refused;
  // Shifting tier 3 straight back after 3Rm is refused because the tier has only just moved.
  QTest::newRow("tier just shifted") << en << "3Rm" << Notation("3Lm") << "Not allowed: tier 3 was just shifted" << refused;
  QTest::newRow("tier just turned") << Language::Japanese << "2Rr" << Notation("2Lr")
                                    << "その手は打てない: 第2段は回転したばかり" << refused;
  QTest::newRow("tier at the edge") << en << "" << Notation("2Lm") << "Not allowed: tier 2 cannot move left" << refused;
  // No control stands for it: the rules ignore it rather than refuse it.
  QTest::newRow("no such tier") << en << "" << Move::Placement(0, 1, 1) << "Not allowed" << Outcome::Ignored;
}

// The move is tried on a copy. The outcome must equal the rules column, and the copy must still
// equal the position, so neither a refusal nor an ignored move changes the state. The announcement
// is then worded from the untouched state.
void CellNamesTest::refusalSaysWhyWhereTheRulesTellCheaply() {
  QFETCH(Language, language);
  QFETCH(QString, moves);
  QFETCH(Move, move);
  QFETCH(QString, words);
  QFETCH(Outcome, rules);
  InstallLanguage(language);
  const GameSetup settings = WithRotation();
  GameState state;
  StartGame(state, settings);
  for (const QString& notation : moves.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    QCOMPARE(Play(state, settings, *ParseMove(notation.toStdString()).move), Outcome::Played);
  }
  GameState copy = state;
  QCOMPARE(Play(copy, settings, move), rules);
  QCOMPARE(copy, state);
  QCOMPARE(RefusalAnnouncement(state, settings, move), words);
}

void CellNamesTest::winNamesTheLine_data() {
  QTest::addColumn<Language>("language");
  QTest::addColumn<WinningLine>("line");
  QTest::addColumn<QString>("words");
  // Line coordinates are (column, row): this row runs along row 1 from column 1 to 5, the column
  // stays in column 3, and the diagonal steps one column and one row at a time.
  const WinningLine row{1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}};
  const WinningLine column{1, {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}}};
  const WinningLine diagonal{1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}};
  // English names columns by letter and rows by number, so row 1 reads "A to E"; Japanese uses
  // numbers for both.
  QTest::newRow("row") << Language::English << row << "Red wins: row 1, A to E";
  QTest::newRow("row, Japanese") << Language::Japanese << row << "赤の勝ち: 1行目 1列から5列";
  QTest::newRow("column") << Language::English << column << "Red wins: column C, 2 to 6";
  QTest::newRow("diagonal") << Language::English << diagonal << "Red wins: A1 to E5";
  QTest::newRow("diagonal, Japanese") << Language::Japanese << diagonal << "赤の勝ち: 1-1 から 5-5";
}

void CellNamesTest::winNamesTheLine() {
  QFETCH(Language, language);
  QFETCH(WinningLine, line);
  QFETCH(QString, words);
  InstallLanguage(language);
  // Colour code 2 is red, which is why each expected sentence names red as the winner.
  QCOMPARE(WinAnnouncement(2, line), words);
}

void CellNamesTest::stackReadsEveryTierBottomToTopAndWhereTheTiersLie() {
  // Read in Japanese, the default that cleanup restores: after 433 only tier 4 holds a piece at
  // 3-6, and that piece is the one seen.
  const GameState state = After({"433"});
  QCOMPARE(StackReading(state, {3, 6}),
           QStringLiteral("3-6 下から: 第1段 空き、第2段 空き、第3段 空き、第4段 赤（見えている）。"
                          "第2段: 左上から右へ0、下へ1、第3段: 左上から右へ0、下へ2、"
                          "第4段: 左上から右へ0、下へ3、第5段: 左上から右へ0、下へ4"));
  // Stays installed until cleanup reinstalls Japanese after the test.
  InstallLanguage(Language::English);
  const GameState shifted = After({"3Rm"});
  // After 3Rm, tiers 3 to 5 report one column right of their start offsets, and B3 shows tier 3
  // with tiers 1 and 2 covered beneath it.
  QCOMPARE(StackReading(shifted, {2, 3}),
           QStringLiteral("B3 from the bottom: tier 1 covered; tier 2 covered; tier 3 empty (seen). "
                          "tier 2: 0 right, 1 down from the top left; tier 3: 1 right, 2 down from the top left; "
                          "tier 4: 1 right, 3 down from the top left; tier 5: 1 right, 4 down from the top left"));
}

}  // namespace kolmaret

KOLMARET_QTEST_MAIN(kolmaret::CellNamesTest)
#include "cell_names_test.moc"
