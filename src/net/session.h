// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/game.h"
#include "net/wire.h"
#include "rules/move.h"
#include "state/game_setup.h"

namespace kolmaret::net {

inline constexpr int kProtocolVersion = 1;
inline constexpr std::size_t kMaxNameCharacters = 20;
inline constexpr std::size_t kMaxByeTextCharacters = 200;
inline constexpr std::size_t kMaxGameMoves = 20000;
inline constexpr std::size_t kMovesPerPastLine = 200;
inline constexpr std::int64_t kHandshakeLimitMs = 10'000;
inline constexpr std::int64_t kPingAfterMs = 10'000;
inline constexpr std::int64_t kSilenceLimitMs = 30'000;

using Digest = std::array<std::uint8_t, 32>;

// What the protocol needs from a cryptographic library, so this floor stays
// free of one: HMAC-SHA-256, and bytes from the system's secure source.
struct Crypto {
  std::function<Digest(std::string_view key, std::string_view message)> hmac;
  std::function<void(std::span<std::uint8_t> out)> random;
};

enum class Role { Host, Guest };

// Why a connection ended, as the local player is told.
enum class End {
  LeftHere,          // this side left (Leave)
  PeerLeft,          // the peer left the game: BYE left
  PeerDeclined,      // the guest would not give up the game on its board
  ConnectionLost,    // the transport failed or the peer closed without BYE
  Silent,            // no line from the peer for kSilenceLimitMs
  HandshakeTimeout,  // the handshake took longer than kHandshakeLimitMs
  WrongVersion,      // the peer speaks another version (PeerVersion says which, if known)
  NotKolmaret,       // the first line was not this protocol's
  WrongCode,         // host: the guest's proof was wrong; guest: the host said so
  HostNotProven,     // guest: the host's proof was wrong
  Busy,              // guest: the host has its guest
  Locked,            // guest: the host refuses everyone for a while
  IllegalMove,       // the peer's move broke the rules
  OutOfTurn,         // the peer moved on this side's turn
  Malformed,         // a line not understood or not expected now
  LineTooLong,
  NotUtf8,
  PeerGaveUp,        // the peer ended with a reason of its own (BYE of another reason)
};

// What happened, in order; the transport hands each to the window.
namespace event {
struct Authenticated {};                   // both proofs checked
struct PeerNamed { std::string name; };    // plain text, cut to kMaxNameCharacters
// Guest: the host's game, every past move already checked by the rules. The
// guest may still Leave(End::PeerDeclined) rather than take it up.
struct GameReceived {
  GameSetup setup;
  int guestSeat = 2;
  std::vector<Move> moves;
};
struct PeerMoved { Move move; };
struct UndoAsked { std::size_t keep = 0; };  // answer with AnswerUndo
struct UndoAnswered { bool accepted = false; std::size_t keep = 0; };
struct RematchAsked {};                      // answer with AnswerRematch
struct RematchAnswered { bool accepted = false; };  // the host then offers the new game
struct Ended {
  End why = End::ConnectionLost;
  // The peer's words (with PeerGaveUp, its reason first), plain text, cut to
  // kMaxByeTextCharacters.
  std::string peerText;
  int peerVersion = 0;       // with WrongVersion, when the peer said it
};
}  // namespace event
using Event = std::variant<event::Authenticated, event::PeerNamed, event::GameReceived, event::PeerMoved,
                           event::UndoAsked, event::UndoAnswered, event::RematchAsked, event::RematchAnswered,
                           event::Ended>;

// One connection's conversation, without the connection: bytes and clock
// ticks go in, bytes to send and events come out. Every line from the peer
// is untrusted; the game changes only by a move the rules accept for the
// peer's own turn, and any fault ends the session with the game as it was.
// Times are milliseconds of a steady clock, never going back.
class Session {
 public:
  // `code` is a join code as ReadJoinCode returns it; `name` this side's.
  Session(Role role, std::string code, std::string name, Crypto crypto, std::int64_t nowMs);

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

  const Game& CurrentGame() const { return game_; }
  int LocalSeat() const;
  const std::string& PeerName() const { return peerName_; }
  bool UndoPending() const;  // ours, unanswered
  bool RematchPending() const;

 private:
  enum class Phase { Hello, Proof, Authenticated };
  // A game arriving from the host, checked move by move before it is the game.
  struct Arriving {
    Game game;
    int guestSeat = 2;
    std::size_t remaining = 0;
  };

  void Handle(std::string_view line);
  void HandleHello(std::string_view line);
  void HandleProof(std::string_view line);
  void HandleAfterHandshake(std::string_view line);
  void HandleGame(std::string_view line);
  void HandlePast(std::string_view line);
  void HandleMove(std::string_view line);
  void HandleUndo(std::string_view line);
  void HandleUndoAnswer(std::string_view line, bool accepted);
  void HandleRematch();
  void HandleRematchAnswer(bool accepted);
  void HandleBye(std::string_view line);
  void CheckClock(std::int64_t nowMs);
  void Send(std::string_view line);
  // Says BYE with the reason for `why` and ends.
  void Fail(End why);
  void Finish(End why, std::string peerText = {}, int peerVersion = 0);
  void GoBackTo(std::size_t played);
  void StartPlaying(Game game, int guestSeat);
  void CloseUndoQuestions();
  std::string Nonce();
  std::string Proof(std::string_view side) const;
  bool InGame() const;
  int PeerSeat() const;

  Role role_;
  std::string code_;
  std::string name_;
  Crypto crypto_;
  Game game_;
  std::string peerName_;
  LineReader reader_;
  std::string output_;
  std::vector<Event> events_;

  Phase phase_ = Phase::Hello;
  bool begun_ = false;
  bool over_ = false;
  bool peerNamed_ = false;
  bool playing_ = false;
  int guestSeat_ = 2;
  std::string guestNonce_;
  std::string hostNonce_;
  std::int64_t startedMs_;
  std::int64_t nowMs_;
  std::int64_t lastHeardMs_ = 0;
  std::int64_t lastSentMs_ = 0;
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
