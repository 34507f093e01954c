// SPDX-License-Identifier: MIT
// The protocol once both proofs are checked: names, the game and its past, moves, undo, rematch, keep-alive.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/game.h"
#include "net/protocol.h"
#include "rules/move.h"
#include "state/game_setup.h"

namespace kolmaret::net {

// The conversation about the game, after the handshake. The game changes
// only by a move the rules accept for the mover's own turn; any line out of
// place ends it with its BYE in `out` and the game as it was.
class GameProtocol {
 public:
  // `name` is this side's, already plain text.
  GameProtocol(Role role, std::string name, Outbox& out);

  // Says this side's name: its first line after the handshake.
  void Begin();
  // One line from the peer, without its line feed; BYE lines are the
  // session's to read.
  void Receive(std::string_view line);
  // Asks for a sign of life; the peer answers PONG.
  void Ping();

  bool OfferGame(const GameSetup& setup, int guestSeat, std::span<const Move> moves);
  bool PlayLocal(Move move);
  bool AskUndo();
  void AnswerUndo(bool accept);
  bool AskRematch();
  void AnswerRematch(bool accept);

  const Game& CurrentGame() const { return game_; }
  int LocalSeat() const;
  const std::string& PeerName() const { return peerName_; }
  bool UndoPending() const { return ourUndo_.has_value(); }
  bool RematchPending() const { return ourRematch_; }
  bool Playing() const { return playing_; }

 private:
  // A game arriving from the host, checked move by move before it is the game.
  struct Arriving {
    Game game;
    int guestSeat = 2;
    std::size_t remaining = 0;
  };

  void ReceiveGame(std::string_view line);
  void ReceivePast(std::string_view line);
  void ReceiveMove(std::string_view line);
  void ReceiveUndo(std::string_view line);
  void ReceiveUndoAnswer(std::string_view line, bool accepted);
  void ReceiveRematch();
  void ReceiveRematchAnswer(bool accepted);
  void GoBackTo(std::size_t played);
  void StartPlaying(Game game, int guestSeat);
  void CloseUndoQuestions();
  bool InGame() const;
  int PeerSeat() const;

  Role role_;
  std::string name_;
  Outbox& out_;
  Game game_;
  std::string peerName_;
  bool peerNamed_ = false;
  bool playing_ = false;
  int guestSeat_ = 2;
  int pingsUnanswered_ = 0;
  std::optional<Arriving> arriving_;
  std::optional<std::size_t> ourUndo_;   // the n we asked for
  std::optional<std::size_t> peerUndo_;  // the n the peer asked for
  std::optional<std::size_t> staleUndo_; // ours, asked about the game before this one
  bool ourRematch_ = false;
  bool peerRematch_ = false;
  bool rematchAgreed_ = false;  // until the host's next GAME
};

// How a game received from the host stands to the game on the guest's board.
enum class Continuation {
  Continues,        // the same game, with as many or more moves
  DropsOwnLastMove, // the same, one move shorter: the guest's last move never arrived
  Differs,          // another game: taking it up ends the game on the board
};
Continuation HowItContinues(const Game& board, int guestSeat, const GameSetup& setup, std::span<const Move> moves);

}  // namespace kolmaret::net
