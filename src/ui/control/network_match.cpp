// SPDX-License-Identifier: MIT
#include "ui/control/network_match.h"

#include <QRandomGenerator>
#include <utility>
#include <variant>

#include "game/players.h"
#include "ui/control/game_controller.h"
#include "ui/net/game_host.h"
#include "ui/net/peer_connection.h"

namespace kolmaret {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// Both seats are people in the kept game and in a saved file: taken up again
// without the network, the game is one for two at one screen.
constexpr Players kBothPeople{};

}  // namespace

NetworkMatch::NetworkMatch(GameController& controller, GameHost* host, FirstMove first, bool continueBoard,
                           QString name, QObject* parent)
    : QObject(parent),
      controller_(controller),
      host_(host),
      stage_(Stage::Waiting),
      name_(std::move(name)),
      first_(first),
      offerBoard_(continueBoard) {
  host_->setParent(this);
  connect(host_, &GameHost::guestArrived, this, &NetworkMatch::Adopt);
  connect(host_, &GameHost::lockoutChanged, this, &NetworkMatch::lockoutChanged);
}

NetworkMatch::NetworkMatch(GameController& controller, const QString& address, quint16 port, std::string code,
                           QString name, QObject* parent)
    : QObject(parent), controller_(controller), stage_(Stage::Connecting), name_(std::move(name)) {
  auto* connection = new PeerConnection(address, port, std::move(code), name_.toStdString(), this);
  connection_ = connection;
  connect(connection, &PeerConnection::happened, this, &NetworkMatch::Handle);
}

NetworkMatch::~NetworkMatch() {
  if (connection_) connection_->disconnect(this);
}

net::Session* NetworkMatch::Session() { return connection_ ? &connection_->Session() : nullptr; }

void NetworkMatch::Flush() {
  if (connection_) connection_->Flush();
}

bool NetworkMatch::MayMove() const {
  return stage_ == Stage::Playing && connection_ && !connection_->Session().UndoPending();
}

bool NetworkMatch::MayAskUndo() const {
  if (!MayMove()) return false;
  for (std::size_t i = 0; i < controller_.Model().History().Played(); ++i) {
    // A seat moves on every other ply, seat 1 on the even ones.
    if (static_cast<int>(i % 2) + 1 == localSeat_) return true;
  }
  return false;
}

bool NetworkMatch::LockedOut() const { return host_ && host_->LockedOut(); }

bool NetworkMatch::UndoPending() const { return connection_ && connection_->Session().UndoPending(); }

void NetworkMatch::Enter(Stage stage) {
  stage_ = stage;
  emit stageChanged(stage_);
}

// The host's guest has proved the code: it gets the game at once.
void NetworkMatch::Adopt(PeerConnection* connection) {
  connection_ = connection;
  connect(connection, &PeerConnection::happened, this, &NetworkMatch::Handle);
  if (offerBoard_) {
    OfferBoardGame();
  } else {
    OfferNewGame();
  }
}

int ChooseGuestSeat(FirstMove first) {
  switch (first) {
    case FirstMove::Host: return 2;
    case FirstMove::Guest: return 1;
    case FirstMove::Random: return QRandomGenerator::global()->bounded(2) + 1;
  }
  return 2;
}

// The game on the host's board: one taken up again, or the network game a
// guest left and now comes back to.
void NetworkMatch::OfferBoardGame() {
  const Game& board = controller_.Model().History();
  if (!hostedSetup_) localSeat_ = 3 - ChooseGuestSeat(first_);
  hostedSetup_ = board.Settings();
  Session()->OfferGame(board.Settings(), 3 - localSeat_, board.PlayedMoves());
  offerBoard_ = true;
  TakeSessionGame();
  Enter(Stage::Playing);
  Flush();
}

// A new game with the host's settings; each rematch lets the other side begin.
void NetworkMatch::OfferNewGame() {
  const int guestSeat = hostedSetup_ ? localSeat_ : ChooseGuestSeat(first_);
  if (!hostedSetup_) hostedSetup_ = controller_.Model().Settings();
  localSeat_ = 3 - guestSeat;
  Session()->OfferGame(*hostedSetup_, guestSeat, {});
  offerBoard_ = true;
  TakeSessionGame();
  Enter(Stage::Playing);
  Flush();
}

void NetworkMatch::TakeSessionGame() {
  if (!Session()) return;
  controller_.ReplaceGame(Session()->CurrentGame(), kBothPeople);
}

void NetworkMatch::Handle(const net::Event& event) {
  std::visit(Overloaded{
                 [](const net::event::Authenticated&) {},
                 [this](const net::event::PeerNamed& named) {
                   peerName_ = QString::fromStdString(named.name);
                   emit stageChanged(stage_);
                 },
                 [this](const net::event::GameReceived& game) { Received(game); },
                 [this](const net::event::PeerMoved& moved) {
                   if (stage_ == Stage::Playing) emit peerMoved(moved.move);
                 },
                 [this](const net::event::UndoAsked&) { emit undoAsked(); },
                 [this](const net::event::UndoAnswered& answer) {
                   if (answer.accepted) TakeSessionGame();
                   emit undoAnswered(answer.accepted);
                 },
                 [this](const net::event::RematchAsked&) { emit rematchAsked(); },
                 [this](const net::event::RematchAnswered& answer) {
                   emit rematchAnswered(answer.accepted);
                   if (answer.accepted && IsHost()) OfferNewGame();
                 },
                 [this](const net::event::Ended& ended) {
                   lastEnd_ = EndText(ended);
                   if (connection_ && !IsHost()) connection_->deleteLater();
                   connection_ = nullptr;
                   Enter(IsHost() ? Stage::Waiting : Stage::Gone);
                   emit connectionEnded(lastEnd_);
                 },
             },
             event);
  // Whatever happened, the board shows the game the session holds.
  if (stage_ == Stage::Playing && Session() &&
      !std::ranges::equal(controller_.Model().History().PlayedMoves(), Session()->CurrentGame().PlayedMoves())) {
    TakeSessionGame();
  }
}

// The guest takes up the host's game, unless it would throw away a game of
// its own that the host's does not continue: then its player decides.
void NetworkMatch::Received(const net::event::GameReceived& game) {
  localSeat_ = game.guestSeat;
  const net::Continuation how =
      net::HowItContinues(controller_.Model().History(), game.guestSeat, game.setup, game.moves);
  if (how == net::Continuation::Differs && controller_.ReplacingLosesAGame()) {
    Enter(Stage::Deciding);
    emit replaceAsked();
    return;
  }
  TakeSessionGame();
  Enter(Stage::Playing);
}

void NetworkMatch::AnswerReplace(bool replace) {
  if (stage_ != Stage::Deciding || !Session()) return;
  if (!replace) {
    Session()->Leave(net::End::PeerDeclined);
    Flush();
    return;
  }
  TakeSessionGame();
  Enter(Stage::Playing);
}

void NetworkMatch::PlayedHere(Move move) {
  if (stage_ != Stage::Playing || !Session()) return;
  if (!Session()->PlayLocal(move)) TakeSessionGame();
  Flush();
}

void NetworkMatch::AskUndo() {
  if (!MayAskUndo()) return;
  Session()->AskUndo();
  Flush();
  emit stageChanged(stage_);
}

void NetworkMatch::AnswerUndo(bool accept) {
  if (!Session()) return;
  Session()->AnswerUndo(accept);
  if (accept) TakeSessionGame();
  Flush();
}

void NetworkMatch::AskRematch() {
  if (stage_ != Stage::Playing || !Session()) return;
  Session()->AskRematch();
  Flush();
}

void NetworkMatch::AnswerRematch(bool accept) {
  if (!Session()) return;
  Session()->AnswerRematch(accept);
  Flush();
  if (accept && IsHost()) OfferNewGame();
}

void NetworkMatch::Leave() {
  if (Session() && !Session()->Over()) {
    Session()->Leave(net::End::LeftHere);
    Flush();
  }
  if (host_) {
    delete host_;
    host_ = nullptr;
  }
}

QString NetworkMatch::EndText(const net::event::Ended& ended) {
  const QString said = QString::fromStdString(ended.peerText);
  switch (ended.why) {
    case net::End::LeftHere: return tr("ネットワーク対戦をやめました。");
    case net::End::PeerLeft: return tr("相手が対局をやめました。");
    case net::End::PeerDeclined: return tr("相手はこの対局に参加しませんでした。");
    case net::End::ConnectionLost: return tr("相手との接続が切れました。");
    case net::End::Silent: return tr("相手から30秒間応答がないため、接続を切りました。");
    case net::End::HandshakeTimeout: return tr("接続の確認が時間内に終わりませんでした。");
    case net::End::WrongVersion:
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
      return said.isEmpty() ? tr("相手が接続を切りました。") : tr("相手が接続を切りました：%1").arg(said);
  }
  return tr("相手との接続が切れました。");
}

}  // namespace kolmaret
