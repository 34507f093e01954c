// SPDX-License-Identifier: MIT
// libFuzzer target for the handshake's machine alone: any lines from the peer, as host or guest.
//
// No input may crash it, make it say a line the protocol does not have or
// the code itself, prove itself to a peer that has not proved the code, say
// or report anything once it ended or was proven, or end without a reason.
//
// Input: byte 0 picks the side (bit 0: host or guest) and whether it began
// before the first line (bit 1); the rest is the peer's lines, each ended by
// a line feed (the last one need not be).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "net/handshake.h"
#include "net/protocol.h"
#include "net/wire.h"

namespace {

using kolmaret::net::Crypto;
using kolmaret::net::Digest;
using kolmaret::net::Handshake;
using kolmaret::net::Outbox;
using kolmaret::net::Role;

constexpr std::string_view kCode = "ABCD2345";
constexpr std::string_view kHello = "KOLMARET-NET 1 ";
constexpr std::size_t kSideAt = kHello.size();  // where the proved message names its side

// A proof that seeds can say whatever the nonces: the code repeated, its
// first byte the side's initial ("g" or "h"), so that the guest's proof
// and the host's still differ.
Digest FuzzProof(std::string_view key, std::string_view message) {
  Digest digest{};
  for (std::size_t i = 0; i < digest.size() && !key.empty(); ++i) {
    digest[i] = static_cast<std::uint8_t>(key[i % key.size()]);
  }
  if (message.size() > kSideAt) digest[0] = static_cast<std::uint8_t>(message[kSideAt]);
  return digest;
}

Crypto FuzzCrypto() {
  auto counter = std::make_shared<std::uint8_t>(0);
  return Crypto{FuzzProof, [counter](std::span<std::uint8_t> out) {
                  for (std::uint8_t& byte : out) byte = (*counter)++;
                }};
}

std::string ProofLine(char side) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string line = "AUTH ";
  for (const std::uint8_t byte : FuzzProof(kCode, std::string(kHello) + side)) {
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0xF];
  }
  return line;
}

bool IsHexOf(std::string_view text, std::size_t digits) { return kolmaret::net::IsLowerHex(text, digits); }

// Every line is one of the handshake's own, or a goodbye.
void CheckSaid(std::string_view said) {
  while (!said.empty()) {
    const std::size_t end = said.find('\n');
    if (end == std::string_view::npos) std::abort();
    const std::string_view line = said.substr(0, end);
    said.remove_prefix(end + 1);
    if (line.find(kCode) != std::string_view::npos) std::abort();
    const bool hello = line.starts_with(kHello) && IsHexOf(line.substr(kHello.size()), 32);
    const bool proof = line.starts_with("AUTH ") && IsHexOf(line.substr(5), 64);
    const bool bye = line == "BYE version 1" || line == "BYE malformed" || line == "BYE code";
    if (!hello && !proof && !bye) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Role role = (data[0] & 1) == 0 ? Role::Host : Role::Guest;
  const std::string ownProof = ProofLine(role == Role::Host ? 'h' : 'g');
  const std::string peerProof = ProofLine(role == Role::Host ? 'g' : 'h');
  Outbox out;
  Handshake handshake(role, std::string(kCode), FuzzCrypto(), out);
  if ((data[0] & 2) != 0) handshake.Begin();
  CheckSaid(out.TakeBytes());

  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const bool finished = out.Over() || handshake.Proven();
    handshake.Receive(line);
    const std::string said = out.TakeBytes();
    const auto events = out.TakeEvents();
    if (finished && (!said.empty() || !events.empty())) std::abort();
    if (finished) continue;
    CheckSaid(said);
    // Its own proof goes out only to a peer whose proof was right, and then
    // the handshake is proven; it is proven on nothing less.
    if (said.find(ownProof) != std::string::npos && role == Role::Host && line != peerProof) std::abort();
    if (handshake.Proven() && (line != peerProof || out.Over() || events.size() != 1)) std::abort();
    if (out.Over() && (events.size() != 1 || handshake.Proven())) std::abort();
  }
  return 0;
}
