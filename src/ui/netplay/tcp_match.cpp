// SPDX-License-Identifier: MIT
// The match's side of the session: games offered and taken up, questions passed on, goodbyes shown.
#include "ui/netplay/tcp_match.h"

#include <QRandomGenerator>
#include <utility>
#include <variant>

#include "ui/transport/game_host.h"
#include "ui/transport/peer_connection.h"

namespace kolmaret {

namespace {

// Gathers the lambdas given to std::visit in Handle into one visitor, with one operator() for each
// event type.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// Returns the guest's seat; seat 1 moves first, so FirstMove::Host gives the guest 2. For Random,
// bounded(2) yields 0 or 1, hence seat 1 or 2.
int ChooseGuestSeat(FirstMove first) {
  switch (first) {
    case FirstMove::Host: return 2;
    case FirstMove::Guest: return 1;
    case FirstMove::Random: return QRandomGenerator::global()->bounded(2) + 1;
  }
  // Reached only by a FirstMove value outside the three cases, which gets the same seat as Host.
  return 2;
}

}  // namespace

// The host's match begins Waiting with no connection; the host becomes its child, so it is deleted
// with the match unless Leave deletes it first.
TcpMatch::TcpMatch(MatchBoard& board, GameHost* host, FirstMove first, bool continueBoard, QString name)
    : board_(board),
      host_(host),
      stage_(MatchStage::Waiting),
      name_(std::move(name)),
      first_(first),
      offerBoard_(continueBoard) {
  host_->setParent(this);
  connect(host_, &GameHost::guestArrived, this, &TcpMatch::Adopt);
  connect(host_, &GameHost::lockoutChanged, this, [this](bool locked) {
    if (events_) events_->LockoutChanged(locked);
  });
  connect(host_, &GameHost::turnedAway, this, [this](const net::event::Ended& why) {
    if (events_) events_->GuestTurnedAway(tr("参加しようとした接続を断りました：%1").arg(EndText(why)));
  });
}

TcpMatch::TcpMatch(MatchBoard& board, const QString& address, quint16 port, std::string code, QString name)
    : board_(board), stage_(MatchStage::Connecting), name_(std::move(name)) {
  // connection_ is a QPointer and reads null once the connection is deleted.
  auto* connection = new PeerConnection(address, port, std::move(code), name_.toStdString(), this);
  connection_ = connection;
  connect(connection, &PeerConnection::happened, this, &TcpMatch::Handle);
}

TcpMatch::~TcpMatch() {
  // Disconnected first, so nothing the connection emits while it is torn down reaches Handle on a
  // half-destroyed match.
  if (connection_) connection_->disconnect(this);
}

// Null while a host waits for its guest and after a connection ends; the callers below check for
// that before touching the session.
net::Session* TcpMatch::Session() { return connection_ ? &connection_->Session() : nullptr; }

void TcpMatch::Flush() {
  if (connection_) connection_->Flush();
}

bool TcpMatch::MayMove() const {
  return stage_ == MatchStage::Playing && connection_ && !connection_->Session().UndoPending();
}

// Once this side has moved: seat 1 makes the first move, seat 2 the second.
bool TcpMatch::MayAskUndo() const {
  // Example: in seat 2, Played() must reach 2 before this side has a move of its own to take back.
  return MayMove() && board_.BoardGame().Played() >= static_cast<std::size_t>(localSeat_);
}

bool TcpMatch::LockedOut() const { return host_ && host_->LockedOut(); }

bool TcpMatch::UndoPending() const { return connection_ && connection_->Session().UndoPending(); }

void TcpMatch::Enter(MatchStage stage) {
  stage_ = stage;
  if (events_) events_->StageChanged(stage_);
}

// The host's guest has proved the code: it gets the game at once.
void TcpMatch::Adopt(PeerConnection* connection) {
  connection_ = connection;
  connect(connection, &PeerConnection::happened, this, &TcpMatch::Handle);
  // offerBoard_ starts as the player's checkbox choice; every offer sets it, so any guest after
  // the first gets the board's game.
  if (offerBoard_) {
    OfferBoardGame();
  } else {
    OfferNewGame();
  }
}

// The game on the host's board: one taken up again, or the network game a
// guest left and now comes back to.
void TcpMatch::OfferBoardGame() {
  const Game& board = board_.BoardGame();
  // The seats are drawn only for the first offer, and a returning guest keeps the seat it had.
  // With FirstMove::Host the guest gets 2 and the host 1.
  if (!hostedSetup_) localSeat_ = 3 - ChooseGuestSeat(first_);
  hostedSetup_ = board.Settings();
  // The moves already played travel with the offer, so the guest resumes mid-game.
  Session()->OfferGame(board.Settings(), 3 - localSeat_, board.PlayedMoves());
  offerBoard_ = true;
  TakeSessionGame();
  Enter(MatchStage::Playing);
  Flush();
}

// A new game with the host's settings; each rematch lets the other side begin.
void TcpMatch::OfferNewGame() {
  // On a rematch hostedSetup_ is set and the guest takes the host's old seat: a host in seat 1
  // offers seat 1 and moves to seat 2.
  const int guestSeat = hostedSetup_ ? localSeat_ : ChooseGuestSeat(first_);
  const GameSetup setup = hostedSetup_.value_or(board_.NextGameSetup());
  // A yes to a rematch that an undo had since made moot offers nothing.
  if (!Session()->OfferGame(setup, guestSeat, {})) return;
  hostedSetup_ = setup;
  localSeat_ = 3 - guestSeat;
  offerBoard_ = true;
  TakeSessionGame();
  Enter(MatchStage::Playing);
  Flush();
}

void TcpMatch::TakeSessionGame() {
  if (!Session()) return;
  board_.TakeGame(Session()->CurrentGame());
}

void TcpMatch::Handle(const net::Event& event) {
  std::visit(Overloaded{
                 [](const net::event::Authenticated&) {},
                 [this](const net::event::PeerNamed& named) {
                   peerName_ = QString::fromStdString(named.name);
                   // Reporting the unchanged stage again lets listeners pick up the peer's name.
                   if (events_) events_->StageChanged(stage_);
                 },
                 [this](const net::event::GameReceived& game) { Received(game); },
                 [this](const net::event::PeerMoved& moved) {
                   // A peer's move is passed on only while Playing; a guest still Deciding hears
                   // none.
                   if (stage_ == MatchStage::Playing && events_) events_->PeerMoved(moved.move);
                 },
                 [this](const net::event::UndoAsked&) {
                   if (events_) events_->UndoAsked();
                 },
                 [this](const net::event::UndoAnswered& answer) {
                   if (answer.accepted) TakeSessionGame();
                   if (events_) events_->UndoAnswered(answer.accepted);
                 },
                 [this](const net::event::RematchAsked&) {
                   if (events_) events_->RematchAsked();
                 },
                 [this](const net::event::RematchAnswered& answer) {
                   if (events_) events_->RematchAnswered(answer.accepted);
                   // Only the host offers the new game; the guest waits for its GameReceived.
                   if (answer.accepted && IsHost()) OfferNewGame();
                 },
                 [this](const net::event::Ended& ended) {
                   QString text = EndText(ended);
                   // A connection that never got through shows the socket's error instead of the
                   // protocol's words.
                   if (connection_ && !connection_->EverConnected()) {
                     text = tr("相手のコンピューターに接続できませんでした。アドレスとポート、相手が待機中かどうかを確かめてください。（%1）")
                                .arg(connection_->SocketError());
                   }
                   // Only a guest's connection is deleted here; either way connection_ is cleared,
                   // so Session() returns null from now on, and a host goes back to Waiting for
                   // another guest.
                   if (connection_ && !IsHost()) connection_->deleteLater();
                   connection_ = nullptr;
                   Enter(IsHost() ? MatchStage::Waiting : MatchStage::Gone);
                   if (events_) events_->ConnectionEnded(text);
                 },
             },
             event);
  // Whatever happened, the board shows the game the session holds.
  if (stage_ == MatchStage::Playing && Session() &&
      !std::ranges::equal(board_.BoardGame().PlayedMoves(), Session()->CurrentGame().PlayedMoves())) {
    // The compare runs move by move, so a board that drifted from the session after any event is
    // brought back into step.
    TakeSessionGame();
  }
}

// The guest takes up the host's game, unless it would throw away a game of
// its own that the host's does not continue: then its player decides.
void TcpMatch::Received(const net::event::GameReceived& game) {
  localSeat_ = game.guestSeat;
  const net::Continuation how =
      net::HowItContinues(board_.BoardGame(), game.guestSeat, game.setup, game.moves);
  // Only a differing game, with one under way on the board, asks the player; otherwise the offered
  // game is taken at once.
  if (how == net::Continuation::Differs && board_.BoardGameUnderWay()) {
    Enter(MatchStage::Deciding);
    if (events_) events_->ReplaceAsked();
    return;
  }
  TakeSessionGame();
  Enter(MatchStage::Playing);
}

void TcpMatch::AnswerReplace(bool replace) {
  if (stage_ != MatchStage::Deciding || !Session()) return;
  if (!replace) {
    // Declining ends the session with PeerDeclined and leaves the board's own game as it was.
    Session()->Leave(net::End::PeerDeclined);
    Flush();
    return;
  }
  TakeSessionGame();
  Enter(MatchStage::Playing);
}

void TcpMatch::PlayedHere(Move move) {
  if (stage_ != MatchStage::Playing || !Session()) return;
  // A move the session refuses is undone on the board by copying the session's game back.
  if (!Session()->PlayLocal(move)) TakeSessionGame();
  Flush();
}

void TcpMatch::AskUndo() {
  // MayAskUndo also covers a null session, since MayMove needs a connection.
  if (!MayAskUndo()) return;
  Session()->AskUndo();
  Flush();
  // The stage is reported again, unchanged, so listeners see the undo now pending.
  if (events_) events_->StageChanged(stage_);
}

void TcpMatch::AnswerUndo(bool accept) {
  if (!Session()) return;
  Session()->AnswerUndo(accept);
  if (accept) TakeSessionGame();
  Flush();
}

void TcpMatch::AskRematch() {
  if (stage_ != MatchStage::Playing || !Session()) return;
  Session()->AskRematch();
  Flush();
}

void TcpMatch::AnswerRematch(bool accept) {
  if (!Session()) return;
  Session()->AnswerRematch(accept);
  Flush();
  // The host offers the new game straight away; OfferNewGame offers nothing if the session refuses
  // it.
  if (accept && IsHost()) OfferNewGame();
}

void TcpMatch::Leave() {
  // The peer is told only while the session is not already over.
  if (Session() && !Session()->Over()) {
    Session()->Leave(net::End::LeftHere);
    Flush();
  }
  if (host_) {
    // Deleting the host stops its listening and makes IsHost() false from then on.
    delete host_;
    host_ = nullptr;
  }
}

QString TcpMatch::EndText(const net::event::Ended& ended) {
  const QString said = QString::fromStdString(ended.peerText);
  switch (ended.why) {
    case net::End::LeftHere: return tr("ネットワーク対戦をやめました。");
    case net::End::PeerLeft: return tr("相手が対局をやめました。");
    case net::End::PeerDeclined: return tr("相手はこの対局に参加しませんでした。");
    case net::End::ConnectionLost: return tr("相手との接続が切れました。");
    case net::End::Silent: return tr("相手から30秒間応答がないため、接続を切りました。");
    case net::End::HandshakeTimeout: return tr("接続の確認が時間内に終わりませんでした。");
    case net::End::WrongVersion:
      // A peerVersion of 0 or less means the peer's version is not known, so no numbers are shown.
      return ended.peerVersion > 0 ? tr("相手のプログラムは通信方式の版 %1 を使っています（こちらは版 %2）。同じ版どうしでしか対戦できません。")
                                         .arg(ended.peerVersion)
                                         .arg(net::kProtocolVersion)
                                   : tr("相手のプログラムは別の版の通信方式を使っています。");
    case net::End::NotKolmaret: return tr("接続先は KOLMARET ではありません。");
    case net::End::WrongCode: return tr("参加コードが違います。");
    case net::End::HostNotProven: return tr("接続先は参加コードを知りません。別の相手につながった可能性があります。");
    case net::End::Busy: return tr("この対局にはすでに相手が参加しています。");
    case net::End::Locked: return tr("失敗が続いたため、ホストはしばらく参加を受け付けません。1分ほど待ってからもう一度試してください。");
    case net::End::IllegalMove: return tr("相手から規則に反する手が届いたため、接続を切りました。");
    case net::End::OutOfTurn: return tr("相手から手番でない手が届いたため、接続を切りました。");
    case net::End::Malformed: return tr("相手から解釈できないデータが届いたため、接続を切りました。");
    case net::End::LineTooLong: return tr("相手から長すぎるデータが届いたため、接続を切りました。");
    case net::End::NotUtf8: return tr("相手から文字として読めないデータが届いたため、接続を切りました。");
    case net::End::PeerGaveUp:
      // The peer's own words are added when it sent any.
      return said.isEmpty() ? tr("相手が接続を切りました。") : tr("相手が接続を切りました：%1").arg(said);
  }
  return tr("相手との接続が切れました。");
}

}  // namespace kolmaret
