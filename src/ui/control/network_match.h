// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <string>

#include "net/session.h"
#include "rules/move.h"
#include "state/settings.h"

namespace kolmaret {

class GameController;
class GameHost;
class PeerConnection;

// Who moves first in a hosted game.
enum class FirstMove { Host, Guest, Random };

// A game with a player on another machine, from the first wait to the last
// goodbye. It keeps the controller's game and the session's game the same:
// the session is the judge of what the peer may do, and whenever the two
// could differ (a game received, an undo agreed, a new game) the board takes
// the session's game. A connection that is lost leaves the game on the
// board; the host goes on listening so the guest can come back.
class NetworkMatch : public QObject {
  Q_OBJECT

 public:
  enum class Stage {
    Waiting,     // the host listens and nobody has joined yet, or the guest has gone
    Connecting,  // the guest is reaching the host or proving the code
    Deciding,    // the guest was sent a game that does not continue its own, and asks its player
    Playing,     // both are here and the game is on
    Gone,        // the guest's connection ended; the game stays on the board
  };
  Q_ENUM(Stage)

  // Hosting: `host` listens already; the match takes it over.
  NetworkMatch(GameController& controller, GameHost* host, FirstMove first, bool continueBoard, QString name,
               QObject* parent = nullptr);
  // Joining `address`:`port` with `code`.
  NetworkMatch(GameController& controller, const QString& address, quint16 port, std::string code, QString name,
               QObject* parent = nullptr);
  ~NetworkMatch() override;

  bool IsHost() const { return host_ != nullptr; }
  // The host turns everyone away for a while after too many wrong codes.
  bool LockedOut() const;
  Stage CurrentStage() const { return stage_; }
  int LocalSeat() const { return localSeat_; }
  const QString& LocalName() const { return name_; }
  const QString& PeerName() const { return peerName_; }
  // The reason the last connection ended, as the player is told.
  const QString& LastEnd() const { return lastEnd_; }
  // Whether a move made on this screen may go to the peer now.
  bool MayMove() const;
  bool MayAskUndo() const;
  bool UndoPending() const;

  // The controller reports every move this screen made and the game took.
  void PlayedHere(Move move);
  void AskUndo();
  void AnswerUndo(bool accept);
  void AskRematch();
  void AnswerRematch(bool accept);
  // The guest's player answers whether to give up the board's game.
  void AnswerReplace(bool replace);
  // Leaves for good: the peer is told, and nothing listens any more.
  void Leave();

  // Words for an ended connection, in the window's language.
  static QString EndText(const net::event::Ended& ended);

 signals:
  void stageChanged(kolmaret::NetworkMatch::Stage stage);
  void peerMoved(kolmaret::Move move);
  void undoAsked();
  void undoAnswered(bool accepted);
  void rematchAsked();
  void rematchAnswered(bool accepted);
  void replaceAsked();
  void lockoutChanged(bool locked);
  // A connection ended; `text` says why, for the player.
  void connectionEnded(const QString& text);

 private:
  void Adopt(PeerConnection* connection);
  void Handle(const net::Event& event);
  void Received(const net::event::GameReceived& game);
  void OfferBoardGame();
  void OfferNewGame();
  void TakeSessionGame();
  void Enter(Stage stage);
  net::Session* Session();
  void Flush();

  GameController& controller_;
  GameHost* host_ = nullptr;
  QPointer<PeerConnection> connection_;
  Stage stage_;
  QString name_;
  QString peerName_;
  QString lastEnd_;
  FirstMove first_ = FirstMove::Host;
  int localSeat_ = 1;
  std::optional<GameSetup> hostedSetup_;  // the host's game setup, for rematches
  bool offerBoard_ = false;               // the host's next guest gets the board's game
};

}  // namespace kolmaret
