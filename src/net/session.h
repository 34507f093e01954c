// SPDX-License-Identifier: MIT
// One connection's conversation: the handshake, then the game's protocol, with the line reader and the clock.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "net/game_protocol.h"
#include "net/handshake.h"
#include "net/protocol.h"
#include "net/wire.h"
#include "rules/move.h"
#include "state/game_setup.h"

namespace kolmaret::net {

// One connection's conversation, without the connection: bytes and clock
// ticks go in, bytes to send and events come out. Every line from the peer
// is untrusted; the game changes only by a move the rules accept for the
// peer's own turn, and any fault ends the session with the game as it was.
// The handshake's machine takes the lines until both proofs are checked,
// then the game's; BYE is read here, in either. Times are milliseconds of a
// steady clock, never going back.
class Session {
 public:
  // `code` is a join code as ReadJoinCode returns it; `name` this side's.
  Session(Role role, std::string code, std::string name, Crypto crypto, std::int64_t nowMs);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The guest says hello at once; the host waits for it.
  void Begin(std::int64_t nowMs);
  void Receive(std::string_view bytes, std::int64_t nowMs);
  // Keep-alive and the time limits; call it about once a second.
  void Tick(std::int64_t nowMs);
  // The transport failed or the peer closed.
  void Disconnected();

  // Bytes to send; the transport closes the connection once Over() and
  // everything taken has been sent.
  std::string TakeOutput();
  std::vector<Event> TakeEvents();
  bool Authenticated() const;
  bool Over() const;
  // Whether a game has been sent or received and is the one being played.
  bool Playing() const;

  // Host, once authenticated, and after an agreed rematch: the game to play.
  // False, and nothing sent, at any other time.
  bool OfferGame(const GameSetup& setup, int guestSeat, std::span<const Move> moves);

  // This side's move on its own turn; false (nothing sent) when the rules
  // refuse it, it is not this side's turn, or an undo of ours is unanswered.
  bool PlayLocal(Move move);
  // Asks to go back to this side's last turn; false when there is none, or a
  // question (undo or rematch, either side's) is unanswered.
  bool AskUndo();
  void AnswerUndo(bool accept);
  bool AskRematch();  // only once the game is won, and no undo is asked
  // A yes once an undo has taken the win away goes out as a no.
  void AnswerRematch(bool accept);
  // Says goodbye with `why` (LeftHere or PeerDeclined) and ends.
  void Leave(End why = End::LeftHere);

  const Game& CurrentGame() const { return game_.CurrentGame(); }
  int LocalSeat() const { return game_.LocalSeat(); }
  const std::string& PeerName() const { return game_.PeerName(); }
  bool UndoPending() const { return game_.UndoPending(); }  // ours, unanswered
  bool RematchPending() const { return game_.RematchPending(); }

 private:
  void Handle(std::string_view line);
  void CheckClock(std::int64_t nowMs);

  // Both machines write to the outbox, so it is made first.
  Outbox out_;
  Handshake handshake_;
  GameProtocol game_;
  LineReader reader_;
  std::int64_t startedMs_;
  std::int64_t nowMs_;
  std::int64_t lastHeardMs_ = 0;
};

}  // namespace kolmaret::net
