// SPDX-License-Identifier: MIT
// A network match over TCP: the host's door or the guest's connection, and the board kept in step.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <string>

#include "net/session.h"
#include "rules/move.h"
#include "state/game_setup.h"
#include "ui/control/network_match.h"

namespace kolmaret {

class GameHost;
class PeerConnection;

// A match over TCP: the host's listening socket or the guest's connection,
// and the protocol's session on it. See MatchDriver.
class TcpMatch final : public QObject, public MatchDriver {
  Q_OBJECT

 public:
  // Hosting: `host` listens already; the match takes it over.
  TcpMatch(MatchBoard& board, GameHost* host, FirstMove first, bool continueBoard, QString name);
  // Joining `address`:`port` with `code`.
  TcpMatch(MatchBoard& board, const QString& address, quint16 port, std::string code, QString name);
  ~TcpMatch() override;

  void Report(MatchEvents& events) override { events_ = &events; }
  // Nobody hears the match any more.
  void Silence() { events_ = nullptr; }
  bool IsHost() const override { return host_ != nullptr; }
  bool LockedOut() const override;
  MatchStage Stage() const override { return stage_; }
  int LocalSeat() const override { return localSeat_; }
  QString LocalName() const override { return name_; }
  QString PeerName() const override { return peerName_; }
  bool MayMove() const override;
  bool MayAskUndo() const override;
  bool UndoPending() const override;

  void PlayedHere(Move move) override;
  void AskUndo() override;
  void AnswerUndo(bool accept) override;
  void AskRematch() override;
  void AnswerRematch(bool accept) override;
  void AnswerReplace(bool replace) override;
  void Leave() override;

  // Words for an ended connection, in the window's language.
  static QString EndText(const net::event::Ended& ended);

 private:
  void Adopt(PeerConnection* connection);
  void Handle(const net::Event& event);
  void Received(const net::event::GameReceived& game);
  void OfferBoardGame();
  void OfferNewGame();
  void TakeSessionGame();
  void Enter(MatchStage stage);
  net::Session* Session();
  void Flush();

  MatchBoard& board_;
  MatchEvents* events_ = nullptr;
  GameHost* host_ = nullptr;
  QPointer<PeerConnection> connection_;
  MatchStage stage_;
  QString name_;
  QString peerName_;
  FirstMove first_ = FirstMove::Host;
  int localSeat_ = 1;
  std::optional<GameSetup> hostedSetup_;  // the host's game setup, for rematches
  bool offerBoard_ = false;               // the host's next guest gets the board's game
};

}  // namespace kolmaret
