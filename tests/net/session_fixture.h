// SPDX-License-Identifier: MIT
// A host and a guest wired back to back, with a stand-in for the cryptography.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/session.h"
#include "rules/play.h"

namespace kolmaret::net::testing {

inline constexpr std::string_view kCode = "ABCD2345";
inline constexpr std::string_view kOtherCode = "ABCD2346";
inline constexpr std::int64_t kStartMs = 1'000;

// A keyed function in place of HMAC-SHA-256: deterministic, and a different
// key or message gives a different digest, which is all the handshake needs
// to tell a right code from a wrong one.
inline Digest FakeHmac(std::string_view key, std::string_view message) {
  std::uint64_t h = 14695981039346656037ULL;
  const auto mix = [&h](unsigned char c) {
    h ^= c;
    h *= 1099511628211ULL;
  };
  for (const char c : key) mix(static_cast<unsigned char>(c));
  mix(0xFF);
  for (const char c : message) mix(static_cast<unsigned char>(c));
  Digest digest{};
  for (std::uint8_t& byte : digest) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 29;
    byte = static_cast<std::uint8_t>(h);
  }
  return digest;
}

// Counts up, so that every nonce differs from every other.
inline Crypto FakeCrypto(std::uint8_t first = 0) {
  auto counter = std::make_shared<std::uint8_t>(first);
  return Crypto{FakeHmac, [counter](std::span<std::uint8_t> out) {
                  for (std::uint8_t& byte : out) byte = (*counter)++;
                }};
}

template <typename T>
std::vector<T> EventsOf(const std::vector<Event>& events) {
  std::vector<T> found;
  for (const Event& event : events) {
    if (const T* wanted = std::get_if<T>(&event)) found.push_back(*wanted);
  }
  return found;
}

inline std::optional<event::Ended> Ending(const std::vector<Event>& events) {
  const std::vector<event::Ended> endings = EventsOf<event::Ended>(events);
  EXPECT_LE(endings.size(), 1U);
  if (endings.empty()) return std::nullopt;
  return endings.back();
}

// A host and a guest wired back to back: what one sends, the other receives.
struct Link {
  explicit Link(std::string_view hostCode = kCode, std::string_view guestCode = kCode)
      : host(Role::Host, std::string(hostCode), "Hana", FakeCrypto(), kStartMs),
        guest(Role::Guest, std::string(guestCode), "Goro", FakeCrypto(128), kStartMs) {}

  void Collect() {
    for (Event& event : host.TakeEvents()) hostEvents.push_back(std::move(event));
    for (Event& event : guest.TakeEvents()) guestEvents.push_back(std::move(event));
  }
  // Delivers everything either side sent until both are quiet.
  void Pump() {
    for (;;) {
      const std::string fromHost = host.TakeOutput();
      const std::string fromGuest = guest.TakeOutput();
      if (fromHost.empty() && fromGuest.empty()) break;
      hostSaid += fromHost;
      guestSaid += fromGuest;
      if (!fromHost.empty()) guest.Receive(fromHost, now);
      if (!fromGuest.empty()) host.Receive(fromGuest, now);
    }
    Collect();
  }
  void Connect() {
    guest.Begin(now);
    Pump();
  }
  // Connects, and the host offers the game: by default a new one with the
  // host (seat 1) to move.
  void Start(const GameSetup& setup = {}, int guestSeat = 2, const std::vector<Move>& moves = {}) {
    Connect();
    host.OfferGame(setup, guestSeat, moves);
    Pump();
  }
  // Bytes from a peer that need not follow the protocol.
  void ToHost(std::string_view bytes) {
    host.Receive(bytes, now);
    Collect();
  }
  void ToGuest(std::string_view bytes) {
    guest.Receive(bytes, now);
    Collect();
  }
  // The first move the rules allow the side to move, in a game not yet won.
  Move AnyLegalMove() const {
    const Game& game = host.CurrentGame();
    return LegalMoves(game.State(), game.Settings()).front();
  }

  Session host;
  Session guest;
  std::int64_t now = kStartMs;
  std::vector<Event> hostEvents;
  std::vector<Event> guestEvents;
  std::string hostSaid;
  std::string guestSaid;
};

}  // namespace kolmaret::net::testing
