// SPDX-License-Identifier: MIT
// The edges between the window and the network module, loaded only when a network game starts.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "game/game.h"
#include "rules/move.h"
#include "state/game_setup.h"

class QWidget;

namespace kolmaret {

// Qt Network, and the Kerberos and proxy libraries it brings, cost every
// start of the program though few games are played over the network; so
// everything that touches the network lives in a module of its own
// (kolmaret_network), loaded when ゲーム → ネットワーク対戦 is first chosen.
// These are the module's edges: plain interfaces, called through their
// tables, so that neither side needs a symbol of the other.

// Who moves first in a hosted game.
enum class FirstMove { Host, Guest, Random };

enum class MatchStage {
  Waiting,     // the host listens and nobody has joined yet, or the guest has gone
  Connecting,  // the guest is reaching the host or proving the code
  Deciding,    // the guest was sent a game that does not continue its own, and asks its player
  Playing,     // both are here and the game is on
  Gone,        // the guest's connection ended; the game stays on the board
};

// What a match needs of the game on this screen's board.
class MatchBoard {
 public:
  virtual const Game& BoardGame() const = 0;
  // The settings a new game starts with.
  virtual const GameSetup& NextGameSetup() const = 0;
  // Replacing the board's game would throw away moves of a game under way.
  virtual bool BoardGameUnderWay() const = 0;
  // The board takes up the match's game, with both seats people, so that it
  // is a game for two at one screen when taken up again without the network.
  virtual void TakeGame(Game game) = 0;

 protected:
  ~MatchBoard() = default;
};

// What a match reports, in order, on the window's thread.
class MatchEvents {
 public:
  virtual void StageChanged(MatchStage stage) = 0;  // also when a name or a question changed
  virtual void PeerMoved(Move move) = 0;            // checked by the rules for the peer's turn
  virtual void UndoAsked() = 0;
  virtual void UndoAnswered(bool accepted) = 0;
  virtual void RematchAsked() = 0;
  virtual void RematchAnswered(bool accepted) = 0;
  virtual void ReplaceAsked() = 0;
  virtual void LockoutChanged(bool locked) = 0;
  // The host turned a connection away that failed its handshake.
  virtual void GuestTurnedAway(const QString& text) = 0;
  virtual void ConnectionEnded(const QString& text) = 0;  // why, in the window's language

 protected:
  ~MatchEvents() = default;
};

// A game with a player on another machine, as the module plays it. It keeps
// the board's game and the protocol's game the same: whenever they could
// differ (a game received, an undo agreed, a new game) the board takes the
// protocol's. A lost connection leaves the game on the board; the host goes
// on listening so the guest can come back.
class MatchDriver {
 public:
  virtual ~MatchDriver() = default;
  // Who hears the match's reports from now on.
  virtual void Report(MatchEvents& events) = 0;

  virtual bool IsHost() const = 0;
  // The host turns everyone away for a while after too many wrong codes.
  virtual bool LockedOut() const = 0;
  virtual MatchStage Stage() const = 0;
  virtual int LocalSeat() const = 0;
  virtual QString LocalName() const = 0;
  virtual QString PeerName() const = 0;
  // Whether a move made on this screen may go to the peer now.
  virtual bool MayMove() const = 0;
  virtual bool MayAskUndo() const = 0;
  virtual bool UndoPending() const = 0;

  // Every move this screen made and the game took.
  virtual void PlayedHere(Move move) = 0;
  virtual void AskUndo() = 0;
  virtual void AnswerUndo(bool accept) = 0;
  virtual void AskRematch() = 0;
  virtual void AnswerRematch(bool accept) = 0;
  // The guest's player answers whether to give up the board's game.
  virtual void AnswerReplace(bool replace) = 0;
  // Leaves for good: the peer is told, and nothing listens any more.
  virtual void Leave() = 0;
};

// The module's file name without the platform's suffix, and the function it
// exports: it opens the ネットワーク対戦 dialog over `window`, and hands a
// match that begins to `started`.
inline constexpr char kNetworkModuleName[] = "kolmaret_network";
inline constexpr char kOpenNetworkDialogSymbol[] = "kolmaret_OpenNetworkDialog";
using MatchStarted = std::function<void(std::unique_ptr<MatchDriver> match)>;
using OpenNetworkDialogFunction = void (*)(MatchBoard& board, QWidget* window, MatchStarted started);

// The window's side of a match: the driver's reports as signals.
class NetworkMatch final : public QObject, private MatchEvents {
  Q_OBJECT

 public:
  using Stage = MatchStage;

  explicit NetworkMatch(std::unique_ptr<MatchDriver> driver, QObject* parent = nullptr);
  ~NetworkMatch() override;

  bool IsHost() const { return driver_->IsHost(); }
  bool LockedOut() const { return driver_->LockedOut(); }
  Stage CurrentStage() const { return driver_->Stage(); }
  int LocalSeat() const { return driver_->LocalSeat(); }
  QString LocalName() const { return driver_->LocalName(); }
  QString PeerName() const { return driver_->PeerName(); }
  bool MayMove() const { return driver_->MayMove(); }
  bool MayAskUndo() const { return driver_->MayAskUndo(); }
  bool UndoPending() const { return driver_->UndoPending(); }

  void PlayedHere(Move move) { driver_->PlayedHere(move); }
  void AskUndo() { driver_->AskUndo(); }
  void AnswerUndo(bool accept) { driver_->AnswerUndo(accept); }
  void AskRematch() { driver_->AskRematch(); }
  void AnswerRematch(bool accept) { driver_->AnswerRematch(accept); }
  void AnswerReplace(bool replace) { driver_->AnswerReplace(replace); }
  void Leave() { driver_->Leave(); }

 signals:
  void stageChanged(kolmaret::MatchStage stage);
  void peerMoved(kolmaret::Move move);
  void undoAsked();
  void undoAnswered(bool accepted);
  void rematchAsked();
  void rematchAnswered(bool accepted);
  void replaceAsked();
  void lockoutChanged(bool locked);
  void guestTurnedAway(const QString& text);
  void connectionEnded(const QString& text);

 private:
  void StageChanged(MatchStage stage) override { emit stageChanged(stage); }
  void PeerMoved(Move move) override { emit peerMoved(move); }
  void UndoAsked() override { emit undoAsked(); }
  void UndoAnswered(bool accepted) override { emit undoAnswered(accepted); }
  void RematchAsked() override { emit rematchAsked(); }
  void RematchAnswered(bool accepted) override { emit rematchAnswered(accepted); }
  void ReplaceAsked() override { emit replaceAsked(); }
  void LockoutChanged(bool locked) override { emit lockoutChanged(locked); }
  void GuestTurnedAway(const QString& text) override { emit guestTurnedAway(text); }
  void ConnectionEnded(const QString& text) override { emit connectionEnded(text); }

  std::unique_ptr<MatchDriver> driver_;
};

}  // namespace kolmaret
