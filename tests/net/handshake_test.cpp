// SPDX-License-Identifier: MIT
// The handshake's machine alone: each step it takes and each refusal, line by line.
#include "net/handshake.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "net/printing.h"
#include "net/session_fixture.h"

namespace kolmaret::net {
namespace {

using testing::EventsOf;
using testing::FakeCrypto;
using testing::FakeHmac;
using testing::kCode;

const std::string kPeerNonce(32, 'a');
// FakeCrypto counts up from 0, so this side's nonce is the bytes 0 to 15.
const std::string kOwnNonce = "000102030405060708090a0b0c0d0e0f";

std::string Hex(const Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

// In a case's lines: @own is this side's nonce, @peer the peer's, and
// @guest-proof and @host-proof the right proofs of this conversation.
std::string Expand(std::string line, Role role) {
  // The proof message always puts the guest's nonce before the host's, whichever side this is, so
  // both sides build the same text; only which of the two is kOwnNonce depends on the role.
  const std::string guestNonce = role == Role::Guest ? kOwnNonce : kPeerNonce;
  const std::string hostNonce = role == Role::Host ? kOwnNonce : kPeerNonce;
  const auto proof = [&](const char* side) {
    // A proof is the keyed digest, under the join code, of the protocol name and version, the
    // proving side's role word and both nonces, written in hex. The two proofs differ only in that
    // word, so one side's proof never passes for the other's.
    return Hex(FakeHmac(kCode, "KOLMARET-NET 1 " + std::string(side) + ' ' + guestNonce + ' ' + hostNonce));
  };
  for (const auto& [mark, text] : {std::pair<std::string, std::string>{"@own", kOwnNonce},
                                   {"@peer", kPeerNonce},
                                   {"@guest-proof", proof("guest")},
                                   {"@host-proof", proof("host")}}) {
    // Replaces every occurrence of the mark. No replacement text contains '@', so the search never
    // finds its own output and the loop always ends.
    for (std::size_t at; (at = line.find(mark)) != std::string::npos;) line.replace(at, mark.size(), text);
  }
  return line;
}

// One table row: the peer's lines, every line this side must say in reply, and how the handshake
// must end.
struct HandshakeCase {
  const char* name;
  Role role;
  bool begun;                      // Begin was called before the first line
  std::vector<std::string> heard;  // the peer's lines, in order
  std::vector<std::string> said;   // every line this side says, in order
  std::optional<End> end;          // how it ended; nothing: both proofs checked
  // Compared whenever the case ends: the version the Ended event must report, or 0 for endings
  // where no foreign version was read.
  int peerVersion = 0;
  // gtest names each instantiated case by this, so a failing row shows its name in the output.
  friend void PrintTo(const HandshakeCase& c, std::ostream* os) { *os << c.name; }
};

class HandshakeSteps : public ::testing::TestWithParam<HandshakeCase> {};

TEST_P(HandshakeSteps, SaysItsLinesAndEndsAsItShould) {
  const HandshakeCase& c = GetParam();
  Outbox out;
  Handshake handshake(c.role, std::string(kCode), FakeCrypto(), out);
  // Without Begin a host still answers a hello, while a guest that hears one first refuses it; the
  // table covers both.
  if (c.begun) handshake.Begin();
  // Lines go in one call each, without their newline, and are expanded for this side's role so the
  // marks stand for the right nonces and proofs.
  for (const std::string& line : c.heard) handshake.Receive(Expand(line, c.role));

  std::string said;
  for (const std::string& line : c.said) said += Expand(line, c.role) + '\n';
  // The output must match exactly and in order, each line ending in one newline with nothing after
  // the last.
  EXPECT_EQ(out.TakeBytes(), said);
  EXPECT_EQ(handshake.Proven(), !c.end.has_value());
  // The outbox is over exactly when the case expects an ending; a proven handshake leaves it open.
  EXPECT_EQ(out.Over(), c.end.has_value());
  const std::vector<Event> events = out.TakeEvents();
  const std::vector<event::Ended> ended = EventsOf<event::Ended>(events);
  EXPECT_EQ(EventsOf<event::Authenticated>(events).size(), c.end ? 0U : 1U);
  if (c.end) {
    ASSERT_EQ(ended.size(), 1U);
    EXPECT_EQ(ended[0].why, *c.end);
    EXPECT_EQ(ended[0].peerVersion, c.peerVersion);
  } else {
    EXPECT_TRUE(ended.empty());
  }
  // Whatever comes next, a finished handshake says and reports nothing more.
  handshake.Begin();
  // A valid hello and then the peer's right proof, which an unfinished handshake would answer. The
  // empty output below therefore shows that input is ignored once the handshake is done, not that
  // this input was bad.
  handshake.Receive(Expand("KOLMARET-NET 1 @peer", c.role));
  handshake.Receive(Expand(c.role == Role::Host ? "AUTH @guest-proof" : "AUTH @host-proof", c.role));
  EXPECT_TRUE(out.TakeBytes().empty());
  EXPECT_TRUE(out.TakeEvents().empty());
}

// It has a proof's length and alphabet, so it is refused as a wrong code rather than as malformed,
// unlike the upper-case proof in the last row.
const std::string kWrongProof(64, '0');

// A guest that has begun says its proof as soon as it hears the host's hello, before it hears the
// host's proof. So a failing guest's output holds its proof before BYE code, and it ends
// HostNotProven. A host checks the guest's proof first, and says BYE code in place of its own
// proof. A foreign version is read when it has at most nine digits and no leading zero. It is
// answered only with BYE version 1. A first line that is not a hello at all ends NotKolmaret. A
// badly formed hello, or a line out of place, ends Malformed.
INSTANTIATE_TEST_SUITE_P(
    Handshake, HandshakeSteps,
    ::testing::Values(
        // The steps: the guest hails and proves first, the host answers each.
        HandshakeCase{"HostWithTheRightProof", Role::Host, true, {"KOLMARET-NET 1 @peer", "AUTH @guest-proof"},
                      {"KOLMARET-NET 1 @own", "AUTH @host-proof"}, std::nullopt},
        HandshakeCase{"HostBeforeItsBegin", Role::Host, false, {"KOLMARET-NET 1 @peer", "AUTH @guest-proof"},
                      {"KOLMARET-NET 1 @own", "AUTH @host-proof"}, std::nullopt},
        HandshakeCase{"GuestWithTheRightProof", Role::Guest, true, {"KOLMARET-NET 1 @peer", "AUTH @host-proof"},
                      {"KOLMARET-NET 1 @own", "AUTH @guest-proof"}, std::nullopt},
        // Wrong proofs: the host never proves itself to a guest that failed.
        HandshakeCase{"HostHearsAWrongProof", Role::Host, true, {"KOLMARET-NET 1 @peer", "AUTH " + kWrongProof},
                      {"KOLMARET-NET 1 @own", "BYE code"}, End::WrongCode},
        HandshakeCase{"HostHearsTheHostsProof", Role::Host, true, {"KOLMARET-NET 1 @peer", "AUTH @host-proof"},
                      {"KOLMARET-NET 1 @own", "BYE code"}, End::WrongCode},
        HandshakeCase{"GuestHearsAWrongProof", Role::Guest, true, {"KOLMARET-NET 1 @peer", "AUTH " + kWrongProof},
                      {"KOLMARET-NET 1 @own", "AUTH @guest-proof", "BYE code"}, End::HostNotProven},
        HandshakeCase{"GuestHearsItsOwnProof", Role::Guest, true, {"KOLMARET-NET 1 @peer", "AUTH @guest-proof"},
                      {"KOLMARET-NET 1 @own", "AUTH @guest-proof", "BYE code"}, End::HostNotProven},
        // Another version: answered with this side's, for either side.
        HandshakeCase{"HostHearsVersionTwo", Role::Host, true, {"KOLMARET-NET 2 @peer"}, {"BYE version 1"},
                      End::WrongVersion, 2},
        HandshakeCase{"GuestHearsVersionTwo", Role::Guest, true, {"KOLMARET-NET 2 @peer"},
                      {"KOLMARET-NET 1 @own", "BYE version 1"}, End::WrongVersion, 2},
        HandshakeCase{"VersionOfNineDigits", Role::Host, true, {"KOLMARET-NET 999999999 whatever"},
                      {"BYE version 1"}, End::WrongVersion, 999999999},
        HandshakeCase{"VersionOfTenDigits", Role::Host, true, {"KOLMARET-NET 1000000000 @peer"},
                      {"BYE malformed"}, End::Malformed},
        HandshakeCase{"VersionWithALeadingZero", Role::Host, true, {"KOLMARET-NET 01 @peer"}, {"BYE malformed"},
                      End::Malformed},
        // Not this protocol at all, or this protocol said badly.
        HandshakeCase{"HostHearsHttp", Role::Host, true, {"GET / HTTP/1.1"}, {"BYE malformed"}, End::NotKolmaret},
        HandshakeCase{"HostHearsAProofFirst", Role::Host, true, {"AUTH @guest-proof"}, {"BYE malformed"},
                      End::NotKolmaret},
        HandshakeCase{"HostHearsAnEmptyLine", Role::Host, true, {""}, {"BYE malformed"}, End::NotKolmaret},
        HandshakeCase{"ShortNonce", Role::Host, true, {"KOLMARET-NET 1 " + std::string(31, 'a')},
                      {"BYE malformed"}, End::Malformed},
        HandshakeCase{"UpperCaseNonce", Role::Host, true, {"KOLMARET-NET 1 " + std::string(32, 'A')},
                      {"BYE malformed"}, End::Malformed},
        HandshakeCase{"NoNonce", Role::Host, true, {"KOLMARET-NET 1"}, {"BYE malformed"}, End::Malformed},
        HandshakeCase{"GuestHearsAHelloBeforeItsOwn", Role::Guest, false, {"KOLMARET-NET 1 @peer"},
                      {"BYE malformed"}, End::Malformed},
        HandshakeCase{"HostHearsAHelloForAProof", Role::Host, true, {"KOLMARET-NET 1 @peer", "KOLMARET-NET 1 @peer"},
                      {"KOLMARET-NET 1 @own", "BYE malformed"}, End::Malformed},
        HandshakeCase{"GuestHearsANameForAProof", Role::Guest, true, {"KOLMARET-NET 1 @peer", "NAME Mallory"},
                      {"KOLMARET-NET 1 @own", "AUTH @guest-proof", "BYE malformed"}, End::Malformed},
        HandshakeCase{"ProofWithASpaceAfter", Role::Host, true, {"KOLMARET-NET 1 @peer", "AUTH @guest-proof "},
                      {"KOLMARET-NET 1 @own", "BYE malformed"}, End::Malformed},
        HandshakeCase{"ProofInUpperCase", Role::Host, true,
                      {"KOLMARET-NET 1 @peer", "AUTH " + std::string(64, 'A')},
                      {"KOLMARET-NET 1 @own", "BYE malformed"}, End::Malformed}));

}  // namespace
}  // namespace kolmaret::net
