// SPDX-License-Identifier: MIT
// A network game on this screen, from its dialog to leaving.
#include "ui/dialogs/network_game.h"

#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "ui/control/game_controller.h"

namespace kolmaret {

NetworkGame::NetworkGame(GameController& controller, Platform platform, QWidget* window)
    : QObject(window), controller_(controller), platform_(platform), window_(window) {
  connect(&controller_, &GameController::won, this, &NetworkGame::OfferRematch);
}

void NetworkGame::Open() {
  if (match_ && match_->CurrentStage() == NetworkMatch::Stage::Playing && !MayLeave()) return;
  // A wait for a guest, or a guest's lost connection, gives way to the new
  // attempt; the game on the board stays.
  if (match_) Leave();
  const auto open = reinterpret_cast<OpenNetworkDialogFunction>(
      ModuleFunction(platform_.moduleDirectories, kNetworkModuleName, kOpenNetworkDialogSymbol));
  if (open == nullptr) {
    platform_.notifier.Inform(window_, tr("ネットワーク対戦に使うファイル（%1）が見つかりません。ゲームを入れ直してください。")
                                           .arg(QString::fromLatin1(kNetworkModuleName)));
    return;
  }
  open(controller_.BoardForMatch(), window_, [this](std::unique_ptr<MatchDriver> driver) {
    Take(new NetworkMatch(std::move(driver), this));
  });
}

void NetworkGame::Take(NetworkMatch* match) {
  if (match_) Leave();
  match_ = match;
  match->setParent(this);
  connect(match, &NetworkMatch::stageChanged, this, [this] {
    emit statusChanged();
    emit actionsChanged();
  });
  connect(match, &NetworkMatch::lockoutChanged, this, [this](bool locked) {
    emit statusChanged();
    // The dialog that said so is long closed: the player waits at the board.
    if (locked) {
      InformLater(tr("参加に失敗した接続が続いたため、1分間は参加を受け付けません。"
                     "相手には、1分ほど待ってから同じ参加コードで参加し直してもらってください。"));
    }
  });
  connect(match, &NetworkMatch::undoAsked, this, [this] {
    AskForPeer(tr("相手が「元に戻す」を求めています。応じますか？"), [this](bool yes) {
      if (match_) match_->AnswerUndo(yes);
    });
  });
  connect(match, &NetworkMatch::undoAnswered, this, [this](bool accepted) {
    emit statusChanged();
    if (!accepted) InformLater(tr("相手は「元に戻す」を断りました。"));
  });
  connect(match, &NetworkMatch::rematchAsked, this, [this] {
    AskForPeer(tr("相手がもう一局を申し込んでいます。受けますか？"), [this](bool yes) {
      if (match_) match_->AnswerRematch(yes);
    });
  });
  connect(match, &NetworkMatch::rematchAnswered, this, [this](bool accepted) {
    if (!accepted) InformLater(tr("相手はもう一局を断りました。"));
  });
  connect(match, &NetworkMatch::replaceAsked, this, [this] {
    AskForPeer(tr("相手の対局は、この盤の対局の続きではありません。盤の対局をやめて、相手の対局に参加しますか？"), [this](bool yes) {
      if (match_) match_->AnswerReplace(yes);
    });
  });
  connect(match, &NetworkMatch::connectionEnded, this, [this](const QString& text) {
    WithdrawPeerQuestions();
    const QString after = match_ && match_->IsHost()
                              ? tr("盤の対局はそのまま残してあります。相手は同じ参加コードで戻ってこられます。")
                              : tr("盤の対局はそのまま残してあります。もう一度参加すると続きから対局できます。");
    InformLater(QStringLiteral("%1\n%2").arg(text, after));
  });
  controller_.SetNetwork(match);
  emit statusChanged();
  emit actionsChanged();
  emit taken();
}

bool NetworkGame::MayLeave() {
  if (!match_) return true;
  if (QMessageBox::question(window_, QStringLiteral("KOLMARET"),
                            tr("ネットワーク対戦をやめますか？相手には対局をやめたことが伝わります。")) != QMessageBox::Yes) {
    return false;
  }
  Leave();
  return true;
}

void NetworkGame::Leave() {
  if (!match_) return;
  NetworkMatch* match = match_;
  match->disconnect(this);
  WithdrawPeerQuestions();
  match->Leave();
  controller_.SetNetwork(nullptr);
  match_ = nullptr;
  match->deleteLater();
  emit statusChanged();
  emit actionsChanged();
}

// After a win each player is asked; the match starts a new game once both agree.
void NetworkGame::OfferRematch() {
  if (!match_ || match_->CurrentStage() != NetworkMatch::Stage::Playing) return;
  Ask(tr("もう一局対戦しますか？（先手と後手が入れ替わります）"), [this](bool yes) {
    if (yes && match_) match_->AskRematch();
  });
}

QString NetworkGame::PeerName() const { return match_->PeerName().isEmpty() ? tr("相手") : match_->PeerName(); }

QString NetworkGame::Title() const {
  if (!match_) return QStringLiteral("KOLMARET");
  return tr("KOLMARET — %1 対 %2").arg(match_->LocalName(), PeerName());
}

// Quiet: the names, the one to move marked, and whether the peer is there.
NetworkGame::Players NetworkGame::PlayersLine() const {
  if (!match_) return {};
  const GameState& state = controller_.State();
  const bool here = match_->CurrentStage() == NetworkMatch::Stage::Playing;
  const bool localToMove = InProgress(state) && state.CurrentPlayer == match_->LocalSeat();
  const bool peerToMove = InProgress(state) && state.CurrentPlayer != match_->LocalSeat();
  QString local = (localToMove ? QStringLiteral("▶ ") : QString()) + QStringLiteral("%1");
  QString peer = (peerToMove ? QStringLiteral("▶ ") : QString()) + QStringLiteral("%2");
  if (!here) peer += match_->LockedOut() ? tr("（接続なし・参加受付を1分間停止中）") : tr("（接続なし）");
  if (match_->UndoPending()) local += tr("（元に戻す：返事待ち）");
  // One pass, so that the markers of the names stay markers.
  return {tr("%1　対　%2").arg(local, peer), match_->LocalName(), PeerName()};
}

// A message about the network game, shown once the match's report of it is
// over: a modal box opened inside that report runs an event loop in which
// the connection making the report may be deleted beneath it.
void NetworkGame::InformLater(const QString& text) {
  QTimer::singleShot(0, this, [this, text] { platform_.notifier.Inform(window_, text); });
}

// A question that waits for its answer without holding up the game's
// connection: the peer's lines go on arriving while it is open.
QMessageBox* NetworkGame::Ask(const QString& text, std::function<void(bool)> answer) {
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("KOLMARET"), text, QMessageBox::Yes | QMessageBox::No,
                              window_);
  box->setObjectName(QStringLiteral("ネットワークの質問"));
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QMessageBox::finished, this, [box, answer = std::move(answer)] {
    answer(box->clickedButton() == box->button(QMessageBox::Yes));
  });
  box->open();
  return box;
}

void NetworkGame::AskForPeer(const QString& text, std::function<void(bool)> answer) {
  std::erase(peerQuestions_, nullptr);
  peerQuestions_.emplace_back(Ask(text, std::move(answer)));
}

// The peer's questions go with its connection: an answer would reach nobody,
// or a peer that comes back without having asked. No answer is given.
void NetworkGame::WithdrawPeerQuestions() {
  for (const QPointer<QMessageBox>& box : peerQuestions_) {
    if (!box) continue;
    box->disconnect(this);
    box->hide();
    box->deleteLater();
  }
  peerQuestions_.clear();
}

}  // namespace kolmaret
