// SPDX-License-Identifier: MIT
// Every entry of the menu bar: where it stands, what it says in both
// languages, its keys, and when it is enabled as the game goes on.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <array>
#include <memory>

#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/control/network_match.h"
#include "ui/dialogs/network_game.h"
#include "ui/language/language.h"

namespace kolmaret::testing {
namespace {

// A peer that is always there and always lets this screen move or ask.
class PresentPeer final : public MatchDriver {
 public:
  // Every override answers with a constant or does nothing. The match reports itself playing, lets
  // this side move and ask for undo, and never has an undo pending. Report hands on no events, so
  // nothing from the peer can change the window after it takes the match.
  void Report(MatchEvents&) override {}
  bool IsHost() const override { return true; }
  bool LockedOut() const override { return false; }
  MatchStage Stage() const override { return MatchStage::Playing; }
  int LocalSeat() const override { return 2; }
  QString LocalName() const override { return QStringLiteral("Hana"); }
  QString PeerName() const override { return QStringLiteral("Kai"); }
  bool MayMove() const override { return true; }
  bool MayAskUndo() const override { return true; }
  bool UndoPending() const override { return false; }
  void PlayedHere(Move) override {}
  void AskUndo() override {}
  void AnswerUndo(bool) override {}
  void AskRematch() override {}
  void AnswerRematch(bool) override {}
  void AnswerReplace(bool) override {}
  void Leave() override {}
};

// The moments the enabling is checked in, each a window of its own.
enum Situation { kNoGame, kUnderWay, kWon, kThinking, kNetwork, kSituationCount };
// Indexed by Situation, with one name per window. A row's enabledIn is matched with
// QString::contains, so an entry counts as enabled in a window when that window's name appears
// anywhere in the string, and no name here may occur inside another.
constexpr std::array<const char*, kSituationCount> kSituationNames{"no game", "under way", "won", "thinking",
                                                                    "network"};
// Holds every one of the five names. kBetweenGames leaves out the three windows where a game is
// being played.
const QString kAlways = QStringLiteral("no game, under way, won, thinking, network");
const QString kBetweenGames = QStringLiteral("no game, won");

// Submenus are found as QMenu first and stand for their menuAction, so a menu title and a plain
// action share one lookup by object name. The result is null when neither exists, which the
// callers check.
QAction* EntryAction(MainWindow& window, const QString& name) {
  if (auto* menu = window.findChild<QMenu*>(name)) return menu->menuAction();
  return window.findChild<QAction*>(name);
}

}  // namespace

// One window per Situation is built once and shared by every data row. Apart from switching the
// language and back, the rows only read the windows.
class MainMenusTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  // Resets every window here, inside the test run, instead of leaving it to the test object's
  // destructor.
  void cleanupTestCase() {
    for (auto& table : tables_) table.reset();
  }
  void everyEntryReadsAsItsRowSays_data();
  void everyEntryReadsAsItsRowSays();

 private:
  // Indexed by Situation. The kNoGame window is built and never started.
  std::array<std::unique_ptr<GameWindow>, kSituationCount> tables_;
};

void MainMenusTest::initTestCase() {
  for (auto& table : tables_) table = std::make_unique<GameWindow>();

  // One move after Start leaves this game under way.
  tables_[kUnderWay]->Start();
  tables_[kUnderWay]->ClickMove(kRedWins[0]);

  GameWindow& won = *tables_[kWon];
  // The rule is set before Start so the new game is played under it. The whole kRedWins line must
  // then end with seat 1 the winner, or the setup fails before any row runs.
  ChangeSettings(won.window, [](GameSetup& setup) { setup.RotationRule = Rotation::Allowed; });
  won.Start();
  for (const Move move : kRedWins) won.ClickMove(move);
  QCOMPARE(won.window.State().Winner, 1);

  // A move that could be redone, which the network game does not offer.
  GameWindow& network = *tables_[kNetwork];
  // Two moves and an undo through the Undo entry's action leave one move that could be redone,
  // which CanRedo confirms before the network match takes the window. The Redo row still expects
  // the entry disabled there.
  network.Start();
  network.ClickMove(kFitsBoth[0]);
  network.ClickMove(kFitsBoth[1]);
  network.Action("メニュー元に戻す")->trigger();
  QVERIFY(network.window.Model().History().CanRedo());
  network.window.Network()->Take(new NetworkMatch(std::make_unique<PresentPeer>()));

  // Last, and never given the events that would bring the computer's answer.
  GameWindow& thinking = *tables_[kThinking];
  Players players;
  // Seat 2 becomes the computer, so the one click below hands it the turn. Each data row first
  // verifies that this window is still thinking.
  players.Seat(2) = Player::Computer(1);
  thinking.window.Model().SetPlayers(players);
  thinking.Start();
  thinking.ClickMove(kRedWins[0]);
}

void MainMenusTest::everyEntryReadsAsItsRowSays_data() {
  QTest::addColumn<QString>("owner");  // empty: the menu bar
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("japanese");  // empty: a separator line
  QTest::addColumn<QString>("english");
  // Each shortcut is given in portable text, several joined by "; " as QKeySequence::listToString
  // writes them, e.g. Redo's two.
  QTest::addColumn<QString>("keys");
  QTest::addColumn<int>("checked");  // -1: no check item
  // Comma-separated situation names. An empty string, as for Continue and Redo, means disabled in
  // all five windows.
  QTest::addColumn<QString>("enabledIn");
  // Each row's data tag is the entry's object name, which the test reads back through
  // currentDataTag to find the action, so tags must match the names set on the menus.
  const auto row = [](const char* name, const char* owner, int position, const char* japanese, const char* english,
                      const char* keys, int checked, const QString& enabledIn) {
    QTest::newRow(name) << QString::fromUtf8(owner) << position << QString::fromUtf8(japanese)
                        << QString::fromUtf8(english) << QString::fromUtf8(keys) << checked << enabledIn;
  };
  // position counts every action of the owner, separators included: Exit is 11 because the
  // separator before it is 10.
  row("メニューゲーム", "", 0, "ゲーム(&G)", "&Game", "", -1, kAlways);
  row("メニュー開始", "メニューゲーム", 0, "開始(&S)", "&Start", "", -1, kAlways);
  row("メニュー続きから", "メニューゲーム", 1, "続きから(&C)", "&Continue", "", -1, "");
  row("メニュー開く", "メニューゲーム", 2, "開く(&O)…", "&Open…", "Ctrl+O", -1, kAlways);
  row("メニュー保存", "メニューゲーム", 3, "保存(&A)…", "S&ave…", "Ctrl+S", -1, "under way, won, thinking, network");
  row("メニュー元に戻す", "メニューゲーム", 4, "元に戻す(&U)", "&Undo", "Ctrl+Z", -1,
      "under way, won, thinking, network");
  row("メニューやり直し", "メニューゲーム", 5, "やり直し(&R)", "&Redo", "Ctrl+Shift+Z; Ctrl+Y", -1, "");
  row("メニューヒント", "メニューゲーム", 6, "ヒント(&T)", "Hin&t", "H", -1, "under way, network");
  row("メニュー棋譜", "メニューゲーム", 7, "棋譜(&K)", "Move &list", "", -1, kAlways);
  row("メニュー検討", "メニューゲーム", 8, "検討(&E)", "R&eview", "", -1, kAlways);
  row("メニューネットワーク対戦", "メニューゲーム", 9, "ネットワーク対戦(&N)…", "&Network game…", "", -1, kAlways);
  row("区分線1", "メニューゲーム", 10, "", "", "", -1, kAlways);
  row("メニュー終了", "メニューゲーム", 11, "終了(&X)", "E&xit", "", -1, kAlways);
  // Options is enabled only in the no-game and won windows. It is disabled while a game is under
  // way, being thought about or played over the network.
  row("メニューオプション", "", 1, "オプション(&O)", "&Options", "", -1, kBetweenGames);
  row("メニュー盤設定", "メニューオプション", 0, "盤設定(&D)", "&Board settings", "", -1, kAlways);
  row("メニュー駒色設定", "メニューオプション", 1, "駒色設定(&F)", "Piece &colours", "", -1, kAlways);
  row("メニュー対戦相手", "メニューオプション", 2, "対戦相手(&P)", "&Players", "", -1, kAlways);
  row("メニュー表示", "", 2, "表示(&V)", "&View", "", -1, kAlways);
  // The test windows draw every move at once.
  row("メニューアニメーション", "メニュー表示", 0, "アニメーション(&A)", "&Animation", "", 0, kAlways);
  // Of the View checks, only marks starts checked. A 0 in the checked column means checkable but
  // unchecked.
  row("メニュー印", "メニュー表示", 1, "印を表示(&M)", "Show &marks", "", 1, kAlways);
  row("メニュー記号", "メニュー表示", 2, "記号を表示(&Y)", "Show s&ymbols", "", 0, kAlways);
  row("区分線2", "メニュー表示", 3, "", "", "", -1, kAlways);
  // The Japanese title carries both languages while the English one does not, so the round trip
  // below tells the two apart.
  row("メニュー言語", "メニュー表示", 4, "言語 / Language(&L)", "&Language", "", -1, kAlways);
  // Japanese is the checked language, since each row ends by installing it again.
  row("メニュー日本語", "メニュー言語", 0, "日本語(&J)", "&Japanese", "", 1, kAlways);
  row("メニュー英語", "メニュー言語", 1, "English(&E)", "&English", "", 0, kAlways);
  row("メニューヘルプ", "", 3, "ヘルプ(&H)", "&Help", "", -1, kAlways);
  row("メニュールール", "メニューヘルプ", 0, "ルールの説明(&R)", "&Rules", "", -1, kAlways);
  row("メニューバージョン", "メニューヘルプ", 1, "バージョン情報(&A)", "&About KOLMARET", "", -1, kAlways);
}

void MainMenusTest::everyEntryReadsAsItsRowSays() {
  QFETCH(QString, owner);
  QFETCH(int, position);
  QFETCH(QString, japanese);
  QFETCH(QString, english);
  QFETCH(QString, keys);
  QFETCH(int, checked);
  QFETCH(QString, enabledIn);
  const QString name = QString::fromUtf8(QTest::currentDataTag());
  // Guards the thinking window: if its computer had answered, the rows would be checking a turn
  // that is over.
  QVERIFY(tables_[kThinking]->window.Controller().Thinking());

  // Each window is checked in turn. For Hint ("under way, network"), the entry must be enabled in
  // those two windows and disabled in no game, won and thinking.
  for (int situation = 0; situation < kSituationCount; ++situation) {
    QAction* action = EntryAction(tables_[situation]->window, name);
    QVERIFY(action != nullptr);
    // The message names the situation that failed.
    QVERIFY2(action->isEnabled() == enabledIn.contains(QString::fromUtf8(kSituationNames[situation])),
             kSituationNames[situation]);
  }

  // Place, keys, check marks and texts are checked only in the untouched no-game window.
  MainWindow& window = tables_[kNoGame]->window;
  QAction* action = EntryAction(window, name);
  // An empty owner means the menu bar itself. Otherwise the owning menu is found by object name
  // and may come back null.
  QWidget* container = owner.isEmpty() ? static_cast<QWidget*>(window.menuBar()) : window.findChild<QMenu*>(owner);
  QVERIFY(container != nullptr);
  // indexOf gives -1 for an action that is not in this container, so an entry in the wrong menu
  // fails here.
  QCOMPARE(container->actions().indexOf(action), position);
  QVERIFY(action->isVisible());
  // A row with empty Japanese text must be a separator, and only such a row may be one.
  QCOMPARE(action->isSeparator(), japanese.isEmpty());
  QCOMPARE(QKeySequence::listToString(action->shortcuts(), QKeySequence::PortableText), keys);
  QCOMPARE(action->isCheckable(), checked >= 0);
  // The check state is compared only for checkable entries, where 1 means checked.
  if (checked >= 0) QCOMPARE(action->isChecked(), checked == 1);

  QCOMPARE(action->text(), japanese);
  // Posted LanguageChange events are delivered at once, so the action text has been retranslated
  // before it is read.
  InstallLanguage(Language::English);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  const QString inEnglish = action->text();
  // Japanese is installed again before the English text is compared, so a failing comparison
  // cannot leave English in place for the rows that follow.
  InstallLanguage(Language::Japanese);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  QCOMPARE(inEnglish, english);
  // The text must come back unchanged after the round trip.
  QCOMPARE(action->text(), japanese);
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::MainMenusTest)
#include "main_menus_test.moc"
