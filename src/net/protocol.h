// SPDX-License-Identifier: MIT
// The protocol's shared terms: limits, roles, why a connection ends, what the window is told, and the outbox.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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
// The most digits a version number may have on the wire.
inline constexpr std::size_t kLongestVersion = 9;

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

// What the peer's `BYE <reason> [text]` tells the local player; nothing when
// the reason is not 1 to 16 letters a-z.
std::optional<event::Ended> ReadBye(std::string_view line);

// What a connection has to send and to report, in order, and whether it has
// ended. The protocol's machines write to it; the session hands it on.
class Outbox {
 public:
  void Send(std::string_view line);
  // One of the events, made in place.
  template <typename Happening>
  void Report(Happening&& happening) {
    events_.emplace_back(std::forward<Happening>(happening));
  }
  // Says BYE with the reason for `why` and ends.
  void Fail(End why);
  void Finish(event::Ended ended);
  bool Over() const { return over_; }

  std::string TakeBytes() { return std::exchange(bytes_, {}); }
  std::vector<Event> TakeEvents() { return std::exchange(events_, {}); }

  // The session's clock, so that the keep-alive knows when a line last went out.
  void SetNow(std::int64_t nowMs) { nowMs_ = nowMs; }
  std::int64_t LastSentMs() const { return lastSentMs_; }

 private:
  std::string bytes_;
  std::vector<Event> events_;
  bool over_ = false;
  std::int64_t nowMs_ = 0;
  std::int64_t lastSentMs_ = 0;
};

}  // namespace kolmaret::net
