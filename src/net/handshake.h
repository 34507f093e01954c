// SPDX-License-Identifier: MIT
// The handshake: both sides' hellos with fresh nonces, then each side's proof that it knows the join code.
#pragma once

#include <string>
#include <string_view>

#include "net/protocol.h"

namespace kolmaret::net {

// The first lines of a connection, up to both proofs checked:
//   guest: KOLMARET-NET 1 <Ng>    host: KOLMARET-NET 1 <Nh>
//   guest: AUTH <proof>           host: AUTH <proof>
// The guest proves first, so a stranger learns nothing it could test guesses
// against; the code itself never crosses the network. Any line out of place
// ends the handshake with its BYE in `out`; once both proofs are checked it
// reports Authenticated and is done.
class Handshake {
 public:
  // `code` is a join code as ReadJoinCode returns it.
  Handshake(Role role, std::string code, Crypto crypto, Outbox& out);

  // The guest says hello at once; the host waits for it.
  void Begin();
  // One line from the peer, without its line feed; BYE lines are the
  // session's to read. Nothing happens once the handshake is proven or `out`
  // has ended.
  void Receive(std::string_view line);
  bool Begun() const { return begun_; }
  bool Proven() const { return stage_ == Stage::Proven; }

 private:
  enum class Stage { Hello, Proof, Proven };

  void ReceiveHello(std::string_view line);
  void ReceiveProof(std::string_view line);
  std::string Hello(const std::string& nonce) const;
  std::string Nonce();
  std::string Proof(std::string_view side) const;

  Role role_;
  std::string code_;
  Crypto crypto_;
  Outbox& out_;
  Stage stage_ = Stage::Hello;
  bool begun_ = false;
  std::string guestNonce_;
  std::string hostNonce_;
};

}  // namespace kolmaret::net
