// SPDX-License-Identifier: MIT
// libFuzzer target for a network session: any bytes from the peer, cut into
// pieces, between clock ticks and the local player's own actions, into a
// host or a guest, fresh or already in a game. No input may crash it, make it
// say a line it could not read itself, act after it ended, or leave a move in
// its game that the rules would not replay.
//
// Input: byte 0 picks the session (bits 0-1: fresh host, fresh guest, host in
// a game, guest in a game; bits 2-6: the game's settings, seat and past
// moves), then steps, each one byte `op`:
//   op % 4 == 0: the next byte is a length; that many bytes arrive;
//   op % 4 == 1: the clock moves on by (op >> 2) quarter seconds, and ticks;
//   op % 4 == 2: the local player acts, (op >> 2) & 7 saying how (see Act);
//   op % 4 == 3: the bytes up to and including the next line feed arrive.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "net/session.h"
#include "net/wire.h"
#include "rules/play.h"

namespace {

using kolmaret::Game;
using kolmaret::GameSetup;
using kolmaret::Move;
using kolmaret::net::Crypto;
using kolmaret::net::Digest;
using kolmaret::net::Role;
using kolmaret::net::Session;

constexpr std::string_view kCode = "ABCD2345";
constexpr std::int64_t kQuarterSecondMs = 250;

// The proof is the code repeated, whatever the nonces, so that seeds can say
// it: "AUTH " and the hex of "ABCD2345" four times.
Crypto FuzzCrypto() {
  auto counter = std::make_shared<std::uint8_t>(0);
  return Crypto{[](std::string_view key, std::string_view) {
                  Digest digest{};
                  for (std::size_t i = 0; i < digest.size() && !key.empty(); ++i) {
                    digest[i] = static_cast<std::uint8_t>(key[i % key.size()]);
                  }
                  return digest;
                },
                [counter](std::span<std::uint8_t> out) {
                  for (std::uint8_t& byte : out) byte = (*counter)++;
                }};
}

GameSetup SetupFrom(std::uint8_t bits) {
  GameSetup setup;
  setup.StartLayout = (bits & 1) != 0 ? kolmaret::Layout::FigB : kolmaret::Layout::FigA;
  setup.RotationRule = (bits & 2) != 0 ? kolmaret::Rotation::Allowed : kolmaret::Rotation::NotAllowed;
  return setup;
}

// A host and a guest talking until both are quiet.
void Pump(Session& host, Session& guest, std::int64_t now) {
  for (int round = 0; round < 16; ++round) {
    const std::string fromHost = host.TakeOutput();
    const std::string fromGuest = guest.TakeOutput();
    if (fromHost.empty() && fromGuest.empty()) return;
    guest.Receive(fromHost, now);
    host.Receive(fromGuest, now);
  }
}

// Whatever the session did: every line it says is one it would read, and
// every move of its game is one the rules replay from the start.
void Check(Session& session, bool wasOver) {
  const std::string output = session.TakeOutput();
  const auto events = session.TakeEvents();
  if (wasOver && (!output.empty() || !events.empty())) std::abort();
  std::string_view rest = output;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos || end + 1 > kolmaret::net::kMaxLineBytes) std::abort();
    if (!kolmaret::net::IsUtf8(rest.substr(0, end))) std::abort();
    rest.remove_prefix(end + 1);
  }
  const Game& game = session.CurrentGame();
  if (game.Moves().size() != game.Played()) std::abort();
  if (!session.Playing()) return;
  Game replay;
  replay.Start(game.Settings());
  for (const Move move : game.Moves()) {
    const kolmaret::Outcome outcome = replay.Play(move);
    if (outcome != kolmaret::Outcome::Played && outcome != kolmaret::Outcome::Won) std::abort();
  }
  if (!(replay.State() == game.State())) std::abort();
}

void Act(Session& session, std::uint8_t how, std::uint8_t choice, std::int64_t now, const GameSetup& setup) {
  switch (how) {
    case 0: {
      const Game& game = session.CurrentGame();
      const std::vector<Move> legal = kolmaret::LegalMoves(game.State(), game.Settings());
      if (!legal.empty()) session.PlayLocal(legal[choice % legal.size()]);
      break;
    }
    case 1: session.PlayLocal(Move::Placement(1, 1 + choice % 6, 1 + choice / 6 % 6)); break;
    case 2: session.AskUndo(); break;
    case 3: session.AnswerUndo((choice & 1) != 0); break;
    case 4: session.AskRematch(); break;
    case 5: session.AnswerRematch((choice & 1) != 0); break;
    case 6: session.OfferGame(setup, 1 + (choice & 1), {}); break;
    default:
      if (choice == 7) session.Leave();
      else if (choice == 6) session.Disconnected();
      else session.Begin(now);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t pick = data[0];
  const bool host = (pick & 1) == 0;
  const bool inGame = (pick & 2) != 0;
  const GameSetup setup = SetupFrom(static_cast<std::uint8_t>(pick >> 2));
  std::int64_t now = 0;

  Session hostSide(Role::Host, std::string(kCode), "Hana", FuzzCrypto(), now);
  Session guestSide(Role::Guest, std::string(kCode), "Goro", FuzzCrypto(), now);
  if (inGame) {
    guestSide.Begin(now);
    Pump(hostSide, guestSide, now);
    // Up to seven past moves, the first the rules allow each time.
    Game past;
    past.Start(setup);
    for (int i = 0; i < (pick >> 5); ++i) {
      const std::vector<Move> legal = kolmaret::LegalMoves(past.State(), setup);
      if (legal.empty()) break;
      past.Play(legal.front());
    }
    hostSide.OfferGame(setup, (pick & 16) != 0 ? 1 : 2, past.PlayedMoves());
    Pump(hostSide, guestSide, now);
    if (!hostSide.Playing() || !guestSide.Playing()) std::abort();
  }
  Session& session = host ? hostSide : guestSide;
  if (!host && !inGame) session.Begin(now);
  Check(session, false);

  std::size_t at = 1;
  while (at < size) {
    const std::uint8_t op = data[at++];
    const bool wasOver = session.Over();
    switch (op % 4) {
      case 0: {
        const std::size_t length = at < size ? std::min<std::size_t>(data[at++], size - at) : 0;
        session.Receive(std::string_view(reinterpret_cast<const char*>(data + at), length), now);
        at += length;
        break;
      }
      case 1:
        now += (op >> 2) * kQuarterSecondMs;
        session.Tick(now);
        break;
      case 2: Act(session, (op >> 2) & 7, static_cast<std::uint8_t>(op >> 5), now, setup); break;
      default: {
        const std::uint8_t* end = std::find(data + at, data + size, '\n');
        const std::size_t length = static_cast<std::size_t>(end - (data + at)) + (end < data + size ? 1 : 0);
        session.Receive(std::string_view(reinterpret_cast<const char*>(data + at), length), now);
        at += length;
        break;
      }
    }
    Check(session, wasOver);
  }
  return 0;
}
