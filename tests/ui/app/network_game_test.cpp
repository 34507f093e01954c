// SPDX-License-Identifier: MIT
// Two windows of this process play each other over loopback, through the
// network dialog and real clicks, as two machines would.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/network_table.h"
#include "support/qtest_suites.h"
#include "ui/control/network_match.h"
#include "ui/language/language.h"

// Registers Language with Qt's meta-type system so it can be a QTest data column, as in
// aHostLockedOutByFailedJoinsIsTold_data.
Q_DECLARE_METATYPE(kolmaret::Language)

namespace kolmaret::testing {
namespace {

// Every network wait in these tests uses this limit; a wait that runs past it fails the test.
constexpr int kNetworkTimeoutMs = 10000;

// A window with no match, like a host still waiting in its dialog, counts as not playing.
bool Playing(GameWindow& table) {
  return table.window.Match() != nullptr && table.window.Match()->CurrentStage() == NetworkMatch::Stage::Playing;
}

// The open question of the network game, if one is open.
QMessageBox* Question(GameWindow& table, const QString& words) {
  // Several boxes may share this object name, so the first visible one whose text holds `words`
  // wins; empty `words` matches any visible question.
  for (auto* box : table.window.findChildren<QMessageBox*>(QStringLiteral("ネットワークの質問"))) {
    if (box->isVisible() && box->text().contains(words)) return box;
  }
  return nullptr;
}

// Waits for the question with `words` and answers it.
bool Answer(GameWindow& table, bool yes, const char* words = "") {
  const QString text = QString::fromUtf8(words);
  // Returns false on timeout so each caller can wrap it in QVERIFY; after the wait the box is
  // looked up again to reach its button.
  if (!QTest::qWaitFor([&] { return Question(table, text) != nullptr; }, kNetworkTimeoutMs)) return false;
  Question(table, text)->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
  return true;
}

// The number of moves in the window's game history, which is what each side's board is compared
// by.
std::size_t Played(GameWindow& table) { return table.window.Model().History().Played(); }

// A connection that fails its handshake: it speaks a version the host does not.
void FailHandshake(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  QVERIFY(socket.waitForConnected(kNetworkTimeoutMs));
  socket.write("KOLMARET-NET 2 0123456789abcdef0123456789abcdef\n");
  // Waits until the host drops the socket, so each call counts as one finished failed join before
  // the next one starts.
  QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, kNetworkTimeoutMs);
}

}  // namespace

class NetworkGameTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  // Restores Japanese after every test, since one test switches language and the others match
  // Japanese texts.
  void cleanup() { InstallLanguage(Language::Japanese); }
  void aWholeGameIsPlayedOnBothBoards();
  void aHostNearbyIsListedAndJoinedFromTheList();
  void undoIsAQuestionTheOpponentAnswers();
  void aGuestThatLeftComesBackToTheSameGame();
  void thePeersQuestionGoesWithItsConnection_data();
  void thePeersQuestionGoesWithItsConnection();
  void nobodyThereAndAWrongCodeAreReportedAndTheHostWaitsOn();
  void aHostLockedOutByFailedJoinsIsTold_data();
  void aHostLockedOutByFailedJoinsIsTold();
  void leavingTellsTheOpponent();
  void theGameOnTheHostsBoardCanBeHostedOverIpv6();
  void aGuestIsAskedBeforeItsOwnGameGivesWay();
  void withoutItsModuleThePlayerIsToldSo();

 private:
  // Both windows are new for each test; resetting one makes that side vanish at once, as if its
  // program had quit.
  std::unique_ptr<GameWindow> host_;
  std::unique_ptr<GameWindow> guest_;
  // Zero until Host() succeeds; Host() sets it and code_ from the hosted game.
  quint16 port_ = 0;
  QString code_;

  // Hosts as Hana on a port of the system's choosing.
  void Host(int first = 0);
  // Hosts, joins as Kai, then waits until both windows are playing and each knows the other's
  // name.
  void Connect(int first = 0);
  // Plays `move` by a click on the window whose turn it is, and waits until
  // the other window shows it.
  void PlayOnTurn(Move move);
};

void NetworkGameTest::initTestCase() { KeepAnnouncementsOnThisMachine(); }

void NetworkGameTest::init() {
  // The old guest is destroyed before the old host, and both are replaced before the test runs.
  guest_.reset();
  host_ = std::make_unique<GameWindow>();
  guest_ = std::make_unique<GameWindow>();
  port_ = 0;
}

void NetworkGameTest::Host(int first) {
  const HostedGame hosted = HostGame(*host_, "Hana", first);
  code_ = hosted.code;
  port_ = hosted.port;
  // A port of zero means hosting did not start, and every later join would fail.
  QVERIFY(port_ != 0);
}

void NetworkGameTest::Connect(int first) {
  Host(first);
  QVERIFY(host_->window.Match() == nullptr);  // only waiting: the dialog still has it
  JoinGame(*guest_, port_, code_, "Kai");
  QTRY_VERIFY_WITH_TIMEOUT(Playing(*host_) && Playing(*guest_), kNetworkTimeoutMs);
  QTRY_COMPARE_WITH_TIMEOUT(host_->window.Match()->PeerName(), QStringLiteral("Kai"), kNetworkTimeoutMs);
  QTRY_COMPARE_WITH_TIMEOUT(guest_->window.Match()->PeerName(), QStringLiteral("Hana"), kNetworkTimeoutMs);
}

void NetworkGameTest::PlayOnTurn(Move move) {
  // The mover is whichever window's seat matches the current player, which needs host_ to hold a
  // match. The mover's count rises at once; the other window's count rises only once the move has
  // crossed the network.
  GameWindow& mover = host_->window.State().CurrentPlayer == host_->window.Match()->LocalSeat() ? *host_ : *guest_;
  GameWindow& other = &mover == host_.get() ? *guest_ : *host_;
  const std::size_t before = Played(other);
  mover.ClickMove(move);
  QCOMPARE(Played(mover), before + 1);
  QTRY_COMPARE_WITH_TIMEOUT(Played(other), before + 1, kNetworkTimeoutMs);
}

void NetworkGameTest::aWholeGameIsPlayedOnBothBoards() {
  // Only the host's settings change; the guest takes the host's settings on joining, as the
  // comparison below shows.
  ChangeSettings(host_->window, [](GameSetup& setup) { setup.RotationRule = Rotation::Allowed; });
  Connect();
  QCOMPARE(host_->window.Match()->LocalSeat(), 1);
  QCOMPARE(guest_->window.Match()->LocalSeat(), 2);
  QCOMPARE(guest_->window.Model().History().Settings(), host_->window.Model().History().Settings());
  QVERIFY(host_->window.windowTitle().contains(QStringLiteral("Kai")));
  QVERIFY(guest_->window.windowTitle().contains(QStringLiteral("Hana")));
  QVERIFY(host_->window.findChild<QLabel*>(QStringLiteral("PlayerNames"))->isVisible());

  for (std::size_t i = 0; i < kRedWins.size(); ++i) {
    // The board of the side not to move takes no click and makes no sound.
    GameWindow& waiting = (i % 2 == 0) ? *guest_ : *host_;
    waiting.ClickMove(kRedWins[i]);
    QCOMPARE(Played(waiting), i);
    QCOMPARE(waiting.fakes.beeper.beeps, 0);
    PlayOnTurn(kRedWins[i]);
  }
  // Both sides end the same way: player 1 wins, one fanfare and one record each, and the two
  // records are equal.
  for (GameWindow* table : {host_.get(), guest_.get()}) {
    QCOMPARE(table->window.State().Winner, 1);
    QCOMPARE(table->fakes.player.fanfares, 1);
    QCOMPARE(table->fakes.records.saved.size(), std::size_t{1});
    QVERIFY(table->Label("Label8")->isVisible());
  }
  QCOMPARE(host_->fakes.records.saved.front(), guest_->fakes.records.saved.front());

  // Each is offered another game; the guest asks, the host accepts, and the
  // guest moves first this time.
  QVERIFY(Answer(*guest_, true, "もう一局対戦しますか"));
  // The host first answers the guest's offer, then declines its own question, which was still
  // open.
  QVERIFY(Answer(*host_, true, "申し込んで"));
  QVERIFY(Answer(*host_, false, "もう一局対戦しますか"));  // its own offer, left unanswered till now
  // The seats swap for the new game, so the guest is now player 1 and moves first.
  QTRY_COMPARE_WITH_TIMEOUT(guest_->window.Match()->LocalSeat(), 1, kNetworkTimeoutMs);
  QTRY_COMPARE_WITH_TIMEOUT(Played(*guest_), std::size_t{0}, kNetworkTimeoutMs);
  QCOMPARE(host_->window.Match()->LocalSeat(), 2);
  QVERIFY(InProgress(guest_->window.State()));
  PlayOnTurn(kRedWins[0]);
}

// The guest's 近くの対局 lists the host it hears announcing itself on the
// network; choosing it fills in the address and the port.
void NetworkGameTest::aHostNearbyIsListedAndJoinedFromTheList() {
  Host();
  QDialog* dialog = OpenNetworkDialog(*guest_);
  // Page 1 of the tab widget is the join page.
  Field<QTabWidget>(dialog, "ホストか参加か")->setCurrentIndex(1);
  auto* found = Field<QListWidget>(dialog, "見つかった対局");
  const QString entry = QStringLiteral("Hana（127.0.0.1 ポート %1）").arg(port_);
  QListWidgetItem* hana = nullptr;
  // The assignment inside the condition keeps the item for the click; the wait lasts until the
  // host's announcement has been heard and listed.
  QTRY_VERIFY_WITH_TIMEOUT((hana = found->findItems(entry, Qt::MatchExactly).value(0)) != nullptr, kNetworkTimeoutMs);
  found->scrollToItem(hana);
  // The item is scrolled into view first so that its rectangle on the viewport can be clicked.
  QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, found->visualItemRect(hana).center());
  QCOMPARE(Field<QLineEdit>(dialog, "アドレス")->text(), QStringLiteral("127.0.0.1"));
  QCOMPARE(Field<QSpinBox>(dialog, "参加先のポート")->value(), int{port_});
  Field<QLineEdit>(dialog, "入力した参加コード")->setText(code_);
  Field<QLineEdit>(dialog, "参加者の名前")->setText(QStringLiteral("Kai"));
  QTest::mouseClick(Field<QPushButton>(dialog, "参加する"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(Playing(*host_) && Playing(*guest_), kNetworkTimeoutMs);
  PlayOnTurn(kFitsBoth[0]);
}

void NetworkGameTest::undoIsAQuestionTheOpponentAnswers() {
  Connect();
  // Host, guest, host: three moves, so the guest is to move and has nothing it could redo.
  for (std::size_t i = 0; i < 3; ++i) PlayOnTurn(kFitsBoth[i]);
  QVERIFY(!guest_->Action("メニューやり直し")->isEnabled());

  // Declined: nothing changes.
  QVERIFY(host_->Action("メニュー元に戻す")->isEnabled());
  // The host's request goes to the guest; once declined, the host gets one message and neither
  // board goes back.
  host_->Action("メニュー元に戻す")->trigger();
  QVERIFY(Answer(*guest_, false));
  QTRY_COMPARE_WITH_TIMEOUT(host_->fakes.notifier.messages.size(), 1, kNetworkTimeoutMs);
  QCOMPARE(Played(*host_), std::size_t{3});
  QCOMPARE(Played(*guest_), std::size_t{3});

  // Accepted by the host for the guest: both go back to the guest's last turn.
  guest_->Action("メニュー元に戻す")->trigger();
  QVERIFY(Answer(*host_, true));
  // Going back to the guest's last turn leaves one played move on both sides, with player 2, the
  // guest, to move again.
  QTRY_COMPARE_WITH_TIMEOUT(Played(*guest_), std::size_t{1}, kNetworkTimeoutMs);
  QCOMPARE(Played(*host_), std::size_t{1});
  QCOMPARE(guest_->window.State().CurrentPlayer, 2);
  QVERIFY(!host_->window.Model().History().CanRedo());
  PlayOnTurn(kFitsBoth[1]);
}

void NetworkGameTest::aGuestThatLeftComesBackToTheSameGame() {
  Connect();
  // Four moves, so the host is to move when the guest disappears.
  for (std::size_t i = 0; i < 4; ++i) PlayOnTurn(kFitsBoth[i]);
  guest_.reset();  // the guest's program is gone without a word
  QTRY_COMPARE_WITH_TIMEOUT(host_->window.Match()->CurrentStage(), NetworkMatch::Stage::Waiting, kNetworkTimeoutMs);
  QTRY_COMPARE_WITH_TIMEOUT(host_->fakes.notifier.messages.size(), 1, kNetworkTimeoutMs);
  QCOMPARE(Played(*host_), std::size_t{4});
  host_->ClickMove(kFitsBoth[4]);  // nobody to send it to: the board waits
  QCOMPARE(Played(*host_), std::size_t{4});

  // A new window with no game of its own joins with the same port and code and receives the four
  // moves already played.
  guest_ = std::make_unique<GameWindow>();
  JoinGame(*guest_, port_, code_, "Kai");
  QTRY_VERIFY_WITH_TIMEOUT(Playing(*host_) && Playing(*guest_), kNetworkTimeoutMs);
  QCOMPARE(Played(*guest_), std::size_t{4});
  QVERIFY(std::ranges::equal(guest_->window.Model().History().PlayedMoves(),
                             host_->window.Model().History().PlayedMoves()));
  // Finishing kFitsBoth from move five ends with player 1 as the winner on the rejoined guest.
  for (std::size_t i = 4; i < kFitsBoth.size(); ++i) PlayOnTurn(kFitsBoth[i]);
  QCOMPARE(guest_->window.State().Winner, 1);
}

void NetworkGameTest::thePeersQuestionGoesWithItsConnection_data() {
  QTest::addColumn<bool>("afterAWin");
  QTest::addColumn<QString>("question");
  QTest::newRow("undo") << false << QStringLiteral("「元に戻す」を求めています");
  QTest::newRow("another game") << true << QStringLiteral("もう一局を申し込んでいます");
}

// Asked, then gone: the host's player is not left with a question whose
// answer would reach nobody, nor the guest who comes back.
void NetworkGameTest::thePeersQuestionGoesWithItsConnection() {
  QFETCH(bool, afterAWin);
  QFETCH(QString, question);
  Connect();
  // After a win all of kFitsBoth has been played; otherwise three moves leave the guest to move,
  // so it is the guest that asks for the undo.
  const std::size_t moves = afterAWin ? kFitsBoth.size() : 3;
  for (std::size_t i = 0; i < moves; ++i) PlayOnTurn(kFitsBoth[i]);
  if (afterAWin) {
    QVERIFY(Answer(*guest_, true, "もう一局対戦しますか"));
  } else {
    guest_->Action("メニュー元に戻す")->trigger();
  }
  QTRY_VERIFY_WITH_TIMEOUT(Question(*host_, question) != nullptr, kNetworkTimeoutMs);

  guest_.reset();
  QTRY_COMPARE_WITH_TIMEOUT(host_->window.Match()->CurrentStage(), NetworkMatch::Stage::Waiting, kNetworkTimeoutMs);
  // The question closes as soon as the host drops back to waiting, not later.
  QVERIFY(Question(*host_, question) == nullptr);
  QTRY_COMPARE_WITH_TIMEOUT(host_->fakes.notifier.messages.size(), 1, kNetworkTimeoutMs);

  guest_ = std::make_unique<GameWindow>();
  JoinGame(*guest_, port_, code_, "Kai");
  QTRY_VERIFY_WITH_TIMEOUT(Playing(*host_) && Playing(*guest_), kNetworkTimeoutMs);
  // Rejoining does not bring the question back, and neither side has lost or gained a move.
  QVERIFY(Question(*host_, question) == nullptr);
  QCOMPARE(Played(*host_), moves);
  QCOMPARE(Played(*guest_), moves);
}

void NetworkGameTest::nobodyThereAndAWrongCodeAreReportedAndTheHostWaitsOn() {
  const std::unique_ptr<QTcpSocket> unused = HoldUnusedPort();
  // Nothing accepts connections on this port, so the join fails to connect and says so in the
  // dialog's status.
  QDialog* nobody = JoinGame(*guest_, unused->localPort(), QStringLiteral("ABCDEFGH"), "Kai");
  QTRY_VERIFY_WITH_TIMEOUT(Field<QLabel>(nobody, "状態")->text().startsWith(QStringLiteral("相手のコンピューターに接続できませんでした。")),
                           kNetworkTimeoutMs);
  QTest::mouseClick(Field<QPushButton>(nobody, "キャンセル"), Qt::LeftButton);

  // From the keyboard: Enter presses the button of the page in sight.
  QDialog* typed = OpenNetworkDialog(*guest_);
  // The default button, the one Enter presses, follows the visible tab: 待機開始 on the host page and
  // 参加する on the join page.
  QVERIFY(Field<QPushButton>(typed, "待機開始")->isDefault());
  Field<QTabWidget>(typed, "ホストか参加か")->setCurrentIndex(1);
  QVERIFY(Field<QPushButton>(typed, "参加する")->isDefault());
  QVERIFY(!Field<QPushButton>(typed, "待機開始")->isDefault());
  QTest::mouseClick(Field<QPushButton>(typed, "キャンセル"), Qt::LeftButton);

  Host();
  // The wrong code is chosen against the first character of the real one, so it can never equal
  // code_.
  const QString wrong = code_.startsWith(QLatin1Char('2')) ? QStringLiteral("33333333") : QStringLiteral("22222222");
  QDialog* dialog = JoinGame(*guest_, port_, wrong, "Kai");
  auto* status = dialog->findChild<QLabel*>(QStringLiteral("状態"));
  QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("参加コードが違います。"), kNetworkTimeoutMs);
  // The host, still waiting, says what it turned away.
  QDialog* hosting = nullptr;
  // The host may hold several dialogs with this name; the visible one is the one still waiting.
  for (auto* open : host_->window.findChildren<QDialog*>(QStringLiteral("ネットワーク対戦"))) {
    if (open->isVisible()) hosting = open;
  }
  QVERIFY(hosting != nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(Field<QLabel>(hosting, "状態")->text().endsWith(
                               QStringLiteral("参加しようとした接続を断りました：参加コードが違います。")),
                           kNetworkTimeoutMs);
  QVERIFY(Field<QTabWidget>(dialog, "ホストか参加か")->isEnabled());  // the guest may try again
  // The lower-cased real code is accepted, so the code check ignores case.
  Field<QLineEdit>(dialog, "入力した参加コード")->setText(code_.toLower());
  QTest::mouseClick(Field<QPushButton>(dialog, "参加する"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(Playing(*host_) && Playing(*guest_), kNetworkTimeoutMs);
}

void NetworkGameTest::aHostLockedOutByFailedJoinsIsTold_data() {
  QTest::addColumn<Language>("language");
  QTest::addColumn<QString>("told");
  QTest::newRow("Japanese") << Language::Japanese
                            << QStringLiteral("参加に失敗した接続が続いたため、1分間は参加を受け付けません。"
                                              "相手には、1分ほど待ってから同じ参加コードで参加し直してもらってください。");
  QTest::newRow("English") << Language::English
                           << QStringLiteral("Several attempts to join failed, so nobody can join for a minute. "
                                             "Ask your opponent to wait a minute and join again with the same code.");
}

// The host's player waits at the board, the dialog long closed: a message
// says why the guest cannot come back for now.
void NetworkGameTest::aHostLockedOutByFailedJoinsIsTold() {
  QFETCH(Language, language);
  QFETCH(QString, told);
  Connect();
  guest_.reset();
  QTRY_COMPARE_WITH_TIMEOUT(host_->fakes.notifier.messages.size(), 1, kNetworkTimeoutMs);
  // Switched only after the first message, so only the lockout message is in the chosen language.
  InstallLanguage(language);
  // A newcomer the host has not yet seen go is turned away as busy, which is
  // no failure: as many tries as it takes.
  for (int tries = 0; tries < 20 && !host_->window.Match()->LockedOut(); ++tries) FailHandshake(port_);
  QVERIFY(host_->window.Match()->LockedOut());
  QTRY_COMPARE_WITH_TIMEOUT(host_->fakes.notifier.messages.size(), 2, kNetworkTimeoutMs);
  QCOMPARE(host_->fakes.notifier.messages.back(), told);
}

void NetworkGameTest::leavingTellsTheOpponent() {
  Connect();
  PlayOnTurn(kFitsBoth[0]);
  // The zero-delay timer fires inside the modal question that the trigger below opens, and answers
  // it Yes.
  QTimer::singleShot(0, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box) box->button(QMessageBox::Yes)->click();
  });
  host_->Action("メニュー開始")->trigger();
  // The host leaves the match and starts an empty game; the guest is told, keeps its one move and
  // sees the match as gone.
  QVERIFY(host_->window.Match() == nullptr);
  QCOMPARE(Played(*host_), std::size_t{0});
  QTRY_COMPARE_WITH_TIMEOUT(guest_->fakes.notifier.messages.size(), 1, kNetworkTimeoutMs);
  QVERIFY(guest_->fakes.notifier.messages.front().startsWith(QStringLiteral("相手が対局をやめました。")));
  QCOMPARE(Played(*guest_), std::size_t{1});
  QCOMPARE(guest_->window.Match()->CurrentStage(), NetworkMatch::Stage::Gone);
}

// A game taken up again (with 続きから, say) is hosted as it stands; the
// guest, with no game of its own, takes it up.
void NetworkGameTest::theGameOnTheHostsBoardCanBeHostedOverIpv6() {
  QTcpServer probe;
  // The test is skipped where nothing can listen on the IPv6 loopback; the probe server is closed
  // again before hosting.
  if (!probe.listen(QHostAddress::LocalHostIPv6, 0)) QSKIP("this machine has no IPv6 loopback");
  probe.close();
  host_->Start();
  host_->PlayAll({kFitsBoth[0], kFitsBoth[1], kFitsBoth[2]});
  QDialog* dialog = OpenNetworkDialog(*host_);
  // With a game on the board the dialog offers to continue it, already checked; cancelling only
  // closes the dialog.
  QVERIFY(Field<QCheckBox>(dialog, "盤の対局を続ける")->isChecked());
  QTest::mouseClick(Field<QPushButton>(dialog, "キャンセル"), Qt::LeftButton);
  QVERIFY(!dialog->isVisible());
  Host();
  // The guest joins over ::1, takes the host's three moves and is given seat 2.
  JoinGame(*guest_, port_, code_, "Kai", QStringLiteral("::1"));
  QTRY_VERIFY_WITH_TIMEOUT(Playing(*host_) && Playing(*guest_), kNetworkTimeoutMs);
  QVERIFY(std::ranges::equal(guest_->window.Model().History().PlayedMoves(),
                             host_->window.Model().History().PlayedMoves()));
  QCOMPARE(guest_->window.Match()->LocalSeat(), 2);
  PlayOnTurn(kFitsBoth[3]);
}

void NetworkGameTest::aGuestIsAskedBeforeItsOwnGameGivesWay() {
  guest_->Start();
  guest_->PlayAll({kFitsBoth[0], kFitsBoth[1]});
  Host();
  JoinGame(*guest_, port_, code_, "Kai");
  // Declining keeps the guest's own two moves; the host, told once, goes on waiting.
  QVERIFY(Answer(*guest_, false, "続きではありません"));
  QTRY_COMPARE_WITH_TIMEOUT(host_->fakes.notifier.messages.size(), 1, kNetworkTimeoutMs);
  QVERIFY(host_->fakes.notifier.messages.front().startsWith(QStringLiteral("相手はこの対局に参加しませんでした。")));
  QCOMPARE(Played(*guest_), std::size_t{2});
  QCOMPARE(host_->window.Match()->CurrentStage(), NetworkMatch::Stage::Waiting);

  JoinGame(*guest_, port_, code_, "Kai");
  // Accepting replaces the guest's game with the host's empty one.
  QVERIFY(Answer(*guest_, true, "続きではありません"));
  QTRY_VERIFY_WITH_TIMEOUT(Playing(*host_) && Playing(*guest_), kNetworkTimeoutMs);
  QCOMPARE(Played(*guest_), std::size_t{0});
  PlayOnTurn(kFitsBoth[0]);
}

void NetworkGameTest::withoutItsModuleThePlayerIsToldSo() {
  FakePlatform fakes;
  Platform platform = fakes.Get();
  // The only module directory is the system temp directory, so the network module is not found
  // there.
  platform.moduleDirectories = {QDir::tempPath()};
  MainWindow window(platform);
  window.findChild<QAction*>(QStringLiteral("メニューネットワーク対戦"))->trigger();
  QCOMPARE(fakes.notifier.messages,
           QStringList{QStringLiteral("ネットワーク対戦に使うファイル（kolmaret_network）が見つかりません。ゲームを入れ直してください。")});
  // Only the message appears; no network dialog is ever created.
  QVERIFY(window.findChild<QDialog*>(QStringLiteral("ネットワーク対戦")) == nullptr);
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::NetworkGameTest)
#include "network_game_test.moc"
