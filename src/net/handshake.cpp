// SPDX-License-Identifier: MIT
// The handshake's two steps each way, and every refusal on the way.
#include "net/handshake.h"

#include <array>
#include <span>
#include <tuple>
#include <utility>

#include "net/wire.h"

namespace kolmaret::net {

namespace {

constexpr std::string_view kHelloWord = "KOLMARET-NET";
constexpr std::size_t kNonceBytes = 16;
// Each random byte becomes two hex digits, so a nonce is 32 characters on the wire.
constexpr std::size_t kNonceDigits = 2 * kNonceBytes;
// A 32-byte digest in hex, so a proof is 64 characters.
constexpr std::size_t kProofDigits = 2 * std::tuple_size_v<Digest>;

constexpr char kHexDigits[] = "0123456789abcdef";

// High nibble first, in lower case, so 0xA7 becomes "a7"; IsLowerHex accepts only this form.
std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0xF];
  }
  return hex;
}

// Compares every byte whatever the first difference, so the time taken says
// nothing about how much of a proof was right.
bool SameProof(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

Handshake::Handshake(Role role, std::string code, Crypto crypto, Outbox& out)
    : role_(role), code_(std::move(code)), crypto_(std::move(crypto)), out_(out) {}

void Handshake::Begin() {
  // Runs at most once, and not after the outbox has ended; the host only marks itself begun.
  if (begun_ || out_.Over()) return;
  begun_ = true;
  if (role_ != Role::Guest) return;
  // The guest keeps its own nonce because both proofs are computed over it later.
  guestNonce_ = Nonce();
  out_.Send(Hello(guestNonce_));
}

void Handshake::Receive(std::string_view line) {
  if (out_.Over()) return;
  if (stage_ == Stage::Hello) return ReceiveHello(line);
  if (stage_ == Stage::Proof) return ReceiveProof(line);
}

std::string Handshake::Hello(const std::string& nonce) const {
  return std::string(kHelloWord) + ' ' + std::to_string(kProtocolVersion) + ' ' + nonce;
}

std::string Handshake::Nonce() {
  std::array<std::uint8_t, kNonceBytes> bytes{};
  crypto_.random(bytes);
  return Hex(bytes);
}

std::string Handshake::Proof(std::string_view side) const {
  // The proof covers the side's word and both nonces, so a guest proof never matches the host
  // proof. Fresh nonces make each connection's proofs differ.
  const std::string message = std::string(kHelloWord) + ' ' + std::to_string(kProtocolVersion) + ' ' +
                              std::string(side) + ' ' + guestNonce_ + ' ' + hostNonce_;
  return Hex(crypto_.hmac(code_, message));
}

void Handshake::ReceiveHello(std::string_view line) {
  // A guest that has not said hello expects nothing yet.
  if (role_ == Role::Guest && !begun_) return out_.Fail(End::Malformed);
  const auto [word, rest] = Keyword(line);
  if (word != kHelloWord) return out_.Fail(End::NotKolmaret);
  const auto [versionText, nonce] = Keyword(rest);
  const std::optional<std::size_t> version = ReadNumber(versionText, kLongestVersion);
  if (!version) return out_.Fail(End::Malformed);
  // The peer is told this side's version, and the player is told the peer's version.
  if (*version != static_cast<std::size_t>(kProtocolVersion)) {
    out_.Send("BYE version " + std::to_string(kProtocolVersion));
    return out_.Finish({End::WrongVersion, {}, static_cast<int>(*version)});
  }
  // The nonce must be exactly 32 lower-case hex digits; an empty or upper-case nonce fails here.
  if (!IsLowerHex(nonce, kNonceDigits)) return out_.Fail(End::Malformed);
  // The host answers with its own hello. The guest, now holding both nonces, sends its proof at
  // once.
  if (role_ == Role::Host) {
    guestNonce_ = nonce;
    hostNonce_ = Nonce();
    out_.Send(Hello(hostNonce_));
  } else {
    hostNonce_ = nonce;
    out_.Send("AUTH " + Proof("guest"));
  }
  stage_ = Stage::Proof;
}

void Handshake::ReceiveProof(std::string_view line) {
  const auto [word, proof] = Keyword(line);
  // Any line at this stage must be AUTH with exactly 64 lower-case hex digits.
  if (word != "AUTH" || !IsLowerHex(proof, kProofDigits)) return out_.Fail(End::Malformed);
  const bool host = role_ == Role::Host;
  // Each side checks the proof made with the other side's word.
  if (!SameProof(proof, Proof(host ? "guest" : "host"))) {
    return out_.Fail(host ? End::WrongCode : End::HostNotProven);
  }
  // The host proves itself only after the guest's proof has matched, so a wrong guess gets no host
  // proof back.
  if (host) out_.Send("AUTH " + Proof("host"));
  stage_ = Stage::Proven;
  out_.Report(event::Authenticated{});
}

}  // namespace kolmaret::net
