// SPDX-License-Identifier: MIT
// The session end to end between a host and a guest: handshake, game, questions, faults.
#include "net/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <regex>

#include "net/printing.h"
#include "net/session_fixture.h"

namespace kolmaret::net {
namespace {

using testing::Ending;
using testing::EventsOf;
using testing::FakeCrypto;
using testing::kCode;
using testing::kOtherCode;
using testing::kStartMs;
using testing::Link;

// Thirty-two lowercase hex characters: a well-formed peer nonce for sessions tested alone.
const std::string kNonce(32, 'a');

// Splits on '\n' and drops any unfinished tail, so "a\nb" gives only {"a"}; the lines keep no
// newline.
std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  // remove_prefix(end + 1) skips the newline too, so the next search starts on the following line.
  for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
    lines.emplace_back(bytes.substr(0, end));
  }
  return lines;
}

// The session ended for `why`, said `bye` last, and takes nothing more.
void ExpectEnded(Session& session, const std::vector<Event>& events, End why, std::string_view bye) {
  // Ending also fails the test if more than one Ended event was reported.
  const std::optional<event::Ended> ended = Ending(events);
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(ended->why, why);
  EXPECT_TRUE(session.Over());
  // Drains the output: the bye must be the last line said, and an empty bye means nothing at all
  // was said.
  const std::vector<std::string> said = Lines(session.TakeOutput());
  if (bye.empty()) {
    EXPECT_TRUE(said.empty());
  } else {
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), bye);
  }
  // A PING and a tick a minute later, far past every time limit: an ended session must neither
  // answer nor report anything.
  session.Receive("PING\n", kStartMs + 100);
  session.Tick(kStartMs + 60'000);
  EXPECT_TRUE(session.TakeOutput().empty());
  EXPECT_TRUE(session.TakeEvents().empty());
}

// A guest that has said hello, and the line it said.
std::string GuestHello(Session& guest) {
  // Begin at the session's own start time, then drain the hello so later output checks see only
  // what follows; callers mostly discard the returned line.
  guest.Begin(kStartMs);
  return guest.TakeOutput();
}

TEST(Handshake, RightCodeAuthenticatesBothWithoutSendingTheCode) {
  // The Link's two sides draw nonces from FakeCrypto(0) and FakeCrypto(128), so their hellos
  // differ.
  Link link;
  link.Connect();
  EXPECT_TRUE(link.host.Authenticated());
  EXPECT_TRUE(link.guest.Authenticated());
  EXPECT_FALSE(link.host.Over());
  const std::vector<std::string> guestLines = Lines(link.guestSaid);
  const std::vector<std::string> hostLines = Lines(link.hostSaid);
  // Each side says exactly three lines: hello, proof, then its NAME.
  ASSERT_EQ(guestLines.size(), 3U);
  ASSERT_EQ(hostLines.size(), 3U);
  const std::regex hello("KOLMARET-NET 1 [0-9a-f]{32}");
  const std::regex proof("AUTH [0-9a-f]{64}");
  EXPECT_TRUE(std::regex_match(guestLines[0], hello));
  EXPECT_TRUE(std::regex_match(hostLines[0], hello));
  EXPECT_NE(guestLines[0], hostLines[0]);
  EXPECT_TRUE(std::regex_match(guestLines[1], proof));
  EXPECT_TRUE(std::regex_match(hostLines[1], proof));
  EXPECT_NE(guestLines[1], hostLines[1]);  // each side proves its own role
  EXPECT_EQ(hostLines[2], "NAME Hana");
  EXPECT_EQ(guestLines[2], "NAME Goro");
  // The join code itself never appears in either side's output; only the proofs derived from it
  // do.
  EXPECT_EQ(link.hostSaid.find(kCode), std::string::npos);
  EXPECT_EQ(link.guestSaid.find(kCode), std::string::npos);
  EXPECT_EQ(EventsOf<event::Authenticated>(link.hostEvents).size(), 1U);
  EXPECT_EQ(EventsOf<event::Authenticated>(link.guestEvents).size(), 1U);
  EXPECT_EQ(link.host.PeerName(), "Goro");
  EXPECT_EQ(link.guest.PeerName(), "Hana");
  // Authenticated is not playing: the guest waits for the host to offer a game.
  EXPECT_FALSE(link.guest.Playing());
}

TEST(Handshake, WrongCodeEndsBothBeforeTheHostProvesAnything) {
  // The two codes differ only in the last character, which is enough to make the proofs differ.
  Link link(kCode, kOtherCode);
  link.Connect();
  EXPECT_FALSE(link.host.Authenticated());
  EXPECT_FALSE(link.guest.Authenticated());
  ASSERT_TRUE(Ending(link.hostEvents));
  ASSERT_TRUE(Ending(link.guestEvents));
  EXPECT_EQ(Ending(link.hostEvents)->why, End::WrongCode);
  // The guest hears the host's BYE code and ends WrongCode too, rather than HostNotProven.
  EXPECT_EQ(Ending(link.guestEvents)->why, End::WrongCode);
  const std::vector<std::string> hostLines = Lines(link.hostSaid);
  ASSERT_EQ(hostLines.size(), 2U);  // its hello, then the refusal: never its own proof
  EXPECT_EQ(hostLines[1], "BYE code");
}

TEST(Handshake, GuestRefusesAHostWhoseProofIsWrong) {
  // A guest alone, fed raw bytes: Receive takes whole lines with their newline, stamped with a
  // time.
  Session guest(Role::Guest, std::string(kCode), "Goro", FakeCrypto(), kStartMs);
  GuestHello(guest);
  guest.Receive("KOLMARET-NET 1 " + kNonce + "\n", kStartMs);
  EXPECT_EQ(Lines(guest.TakeOutput()).size(), 1U);  // its proof
  // A proof of the right shape but the wrong value.
  guest.Receive("AUTH " + std::string(64, '0') + "\n", kStartMs);
  EXPECT_FALSE(guest.Authenticated());
  // The guest refuses with BYE code, its ending naming the host as unproven.
  ExpectEnded(guest, guest.TakeEvents(), End::HostNotProven, "BYE code");
}

// One row: which side hears the line, the version its ending must report, and the last line it
// must say.
struct VersionCase {
  Role role;
  std::string line;
  int peerVersion;
  std::string answer;  // empty: the session says nothing more
  friend void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << (c.role == Role::Host ? "host_" : "guest_") << testing::Shown(c.line);
  }
};

class WrongVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(WrongVersion, EndsWithThePeersVersion) {
  const VersionCase& c = GetParam();
  Session session(c.role, std::string(kCode), "Me", FakeCrypto(), kStartMs);
  // A guest must say its hello before hearing one, else it ends Malformed rather than
  // WrongVersion.
  if (c.role == Role::Guest) GuestHello(session);
  session.Receive(c.line + "\n", kStartMs);
  const std::vector<Event> events = session.TakeEvents();
  ASSERT_TRUE(Ending(events));
  EXPECT_EQ(Ending(events)->peerVersion, c.peerVersion);
  ExpectEnded(session, events, End::WrongVersion, c.answer);
}

// Once the version differs, the rest of the line is not checked, as the row with 17 shows. A BYE
// version from the peer ends WrongVersion with no reply, even when it names this side's own
// version.
INSTANTIATE_TEST_SUITE_P(
    Handshake, WrongVersion,
    ::testing::Values(VersionCase{Role::Host, "KOLMARET-NET 2 " + kNonce, 2, "BYE version 1"},
                      VersionCase{Role::Host, "KOLMARET-NET 17 whatever comes next", 17, "BYE version 1"},
                      VersionCase{Role::Guest, "KOLMARET-NET 2 " + kNonce, 2, "BYE version 1"},
                      VersionCase{Role::Guest, "BYE version 3", 3, ""},
                      VersionCase{Role::Host, "BYE version 1", 1, ""}));

TEST(Handshake, TooSlowEndsAtTenSecondsFromTheConnection) {
  Link link;
  link.guest.Begin(kStartMs);
  // One millisecond before the limit the host still takes the guest's hello and says its own, and
  // the tick does not end it.
  link.host.Receive(link.guest.TakeOutput(), kStartMs + kHandshakeLimitMs - 1);
  link.host.Tick(kStartMs + kHandshakeLimitMs - 1);
  EXPECT_FALSE(link.host.Over());
  const std::string hostHello = link.host.TakeOutput();
  // The guest's proof arrives just too late.
  link.guest.Receive(hostHello, kStartMs + 5'000);
  // The limit runs from the host's creation at kStartMs, and a line arriving at exactly
  // kHandshakeLimitMs later is already too late.
  link.host.Receive(link.guest.TakeOutput(), kStartMs + kHandshakeLimitMs);
  EXPECT_FALSE(link.host.Authenticated());
  ExpectEnded(link.host, link.host.TakeEvents(), End::HandshakeTimeout, "BYE timeout");

  Session silentHost(Role::Host, std::string(kCode), "Hana", FakeCrypto(), kStartMs);
  // Hearing nothing at all, a host ends on the tick alone.
  silentHost.Tick(kStartMs + kHandshakeLimitMs);
  ExpectEnded(silentHost, silentHost.TakeEvents(), End::HandshakeTimeout, "BYE timeout");
}

// One row: a host's first line and how it must end; every row is answered with BYE malformed.
struct FirstLineCase {
  std::string line;
  End why;
  friend void PrintTo(const FirstLineCase& c, std::ostream* os) { *os << testing::Shown(c.line); }
};

class HostFirstLine : public ::testing::TestWithParam<FirstLineCase> {};

TEST_P(HostFirstLine, AnythingButAHelloEndsTheHandshake) {
  Session host(Role::Host, std::string(kCode), "Hana", FakeCrypto(), kStartMs);
  host.Receive(GetParam().line + "\n", kStartMs);
  // A host needs no Begin before hearing a hello.
  ExpectEnded(host, host.TakeEvents(), GetParam().why, "BYE malformed");
}

// Lines that are not a hello at all end NotKolmaret. Hellos with a missing or bad version or
// nonce, a trailing space, a leading zero or a doubled space end Malformed.
INSTANTIATE_TEST_SUITE_P(
    Handshake, HostFirstLine,
    ::testing::Values(FirstLineCase{"GET / HTTP/1.1", End::NotKolmaret}, FirstLineCase{"", End::NotKolmaret},
                      FirstLineCase{"AUTH " + std::string(64, 'a'), End::NotKolmaret},
                      FirstLineCase{"KOLMARET-NET", End::Malformed},
                      FirstLineCase{"KOLMARET-NET 1", End::Malformed},
                      FirstLineCase{"KOLMARET-NET 1 " + std::string(31, 'a'), End::Malformed},
                      FirstLineCase{"KOLMARET-NET 1 " + std::string(32, 'A'), End::Malformed},
                      FirstLineCase{"KOLMARET-NET 1 " + kNonce + " ", End::Malformed},
                      FirstLineCase{"KOLMARET-NET 01 " + kNonce, End::Malformed},
                      FirstLineCase{"KOLMARET-NET  1 " + kNonce, End::Malformed}));

// Between the hellos and the proofs only AUTH (and BYE) is taken.
class BeforeProof : public ::testing::TestWithParam<std::string> {};

TEST_P(BeforeProof, EveryOtherLineEndsTheHandshake) {
  for (const Role role : {Role::Host, Role::Guest}) {
    // Both roles run in one case, each with a fresh session.
    Session session(role, std::string(kCode), "Me", FakeCrypto(), kStartMs);
    if (role == Role::Guest) GuestHello(session);
    session.Receive("KOLMARET-NET 1 " + kNonce + "\n", kStartMs);
    // Drops the hello or proof just said, so ExpectEnded sees only the refusal.
    session.TakeOutput();
    // The line under test takes the place of the peer's proof.
    session.Receive(GetParam() + "\n", kStartMs);
    EXPECT_FALSE(session.Authenticated());
    ExpectEnded(session, session.TakeEvents(), End::Malformed, "BYE malformed");
  }
}

// Game lines, a second hello, and AUTH lines without a proof, one hex digit short, or in upper
// case.
INSTANTIATE_TEST_SUITE_P(Handshake, BeforeProof,
                         ::testing::Values("NAME Mallory", "MOVE 136", "PING", "GAME A off 1 2 0", "REMATCH",
                                           "KOLMARET-NET 1 " + kNonce, "AUTH", "AUTH " + std::string(63, 'a'),
                                           "AUTH " + std::string(64, 'A')));

TEST(Handshake, AGuestExpectsNothingBeforeItsHello) {
  Session guest(Role::Guest, std::string(kCode), "Goro", FakeCrypto(), kStartMs);
  // No Begin, so this hello comes before the guest's own.
  guest.Receive("KOLMARET-NET 1 " + kNonce + "\n", kStartMs);
  ExpectEnded(guest, guest.TakeEvents(), End::Malformed, "BYE malformed");
}

// One row: the peer's BYE line, the ending it maps to, and the text the Ended event must carry as
// peerText.
struct ByeCase {
  std::string line;
  End why;
  std::string shown;
  friend void PrintTo(const ByeCase& c, std::ostream* os) { *os << testing::Shown(c.line); }
};

class PeerBye : public ::testing::TestWithParam<ByeCase> {};

TEST_P(PeerBye, TellsWhyWithThePeersWordsAsPlainText) {
  Session guest(Role::Guest, std::string(kCode), "Goro", FakeCrypto(), kStartMs);
  // The guest has said its hello, so the BYE arrives during the handshake.
  GuestHello(guest);
  guest.Receive(GetParam().line + "\n", kStartMs);
  const std::vector<Event> events = guest.TakeEvents();
  ASSERT_TRUE(Ending(events));
  EXPECT_EQ(Ending(events)->peerText, GetParam().shown);
  // An empty bye: a session that hears BYE says nothing in return.
  ExpectEnded(guest, events, GetParam().why, "");
}

// Each known word maps to its own ending, with no peerText for most. After "left" the rest of the
// line is the text. Other words end PeerGaveUp, keeping the whole text after BYE. Each control
// character becomes a space, so a tab and an escape byte both show as spaces. Longer text is cut
// to kMaxByeTextCharacters.
INSTANTIATE_TEST_SUITE_P(Handshake, PeerBye,
                         ::testing::Values(ByeCase{"BYE busy", End::Busy, ""}, ByeCase{"BYE locked", End::Locked, ""},
                                           ByeCase{"BYE code", End::WrongCode, ""},
                                           ByeCase{"BYE left see you", End::PeerLeft, "see you"},
                                           ByeCase{"BYE declined", End::PeerDeclined, ""},
                                           ByeCase{"BYE timeout", End::HandshakeTimeout, ""},
                                           ByeCase{"BYE silent", End::PeerGaveUp, "silent"},
                                           ByeCase{"BYE tired of\tit\x1b[31m", End::PeerGaveUp, "tired of it [31m"},
                                           ByeCase{"BYE left " + std::string(300, 'x'), End::PeerLeft,
                                                   std::string(kMaxByeTextCharacters, 'x')}));

// Each test starts with both sides authenticated and playing the same new game.
class GameLink : public ::testing::Test {
 protected:
  // A new game, the host (seat 1) to move.
  void SetUp() override {
    link.Start();
    ASSERT_TRUE(link.host.Playing());
    ASSERT_TRUE(link.guest.Playing());
  }
  // The side to move plays the first legal move, and the other receives it.
  void PlayOne() {
    // The mover is whichever side holds the seat the game says is to move.
    Session& mover = link.host.CurrentGame().State().CurrentPlayer == link.host.LocalSeat() ? link.host : link.guest;
    // AnyLegalMove reads the host's game, so it is right for the guest only while both games
    // agree, which the Pump after each move keeps.
    ASSERT_TRUE(mover.PlayLocal(link.AnyLegalMove()));
    link.Pump();
  }
  void ExpectSameGames() {
    EXPECT_EQ(link.host.CurrentGame(), link.guest.CurrentGame());
    // As many moves kept as played means no undone moves are left over for a redo.
    EXPECT_EQ(link.host.CurrentGame().Moves().size(), link.host.CurrentGame().Played());  // no redo tail
  }

  Link link;
};

TEST_F(GameLink, TheGuestReceivesTheGameAndItsSeat) {
  const std::vector<event::GameReceived> received = EventsOf<event::GameReceived>(link.guestEvents);
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0].guestSeat, 2);
  EXPECT_TRUE(received[0].moves.empty());
  EXPECT_EQ(received[0].setup, GameSetup{});
  EXPECT_EQ(link.host.LocalSeat(), 1);
  EXPECT_EQ(link.guest.LocalSeat(), 2);
  ExpectSameGames();
}

TEST_F(GameLink, MovesOnOwnTurnReachThePeerAndOthersAreRefused) {
  const Move first = link.AnyLegalMove();
  // Refused locally: the guest says nothing, so the peer never sees a move out of turn.
  EXPECT_FALSE(link.guest.PlayLocal(first));  // the host's turn
  EXPECT_TRUE(link.guest.TakeOutput().empty());
  ASSERT_TRUE(link.host.PlayLocal(first));
  link.Pump();
  const std::vector<event::PeerMoved> moved = EventsOf<event::PeerMoved>(link.guestEvents);
  ASSERT_EQ(moved.size(), 1U);
  EXPECT_EQ(moved[0].move, first);
  EXPECT_FALSE(link.guest.PlayLocal(first));  // the rules refuse it: the cell is taken
  // Nine more moves alternate sides from the guest on, ten in all.
  for (int i = 0; i < 9; ++i) PlayOne();
  EXPECT_EQ(link.host.CurrentGame().Played(), 10U);
  ExpectSameGames();
}

TEST_F(GameLink, AMoveOutOfTurnEndsWithTheGameAsItWas) {
  const Game before = link.host.CurrentGame();
  // A MOVE reaching the host on its own turn ends the session as out of turn.
  link.ToHost("MOVE " + link.AnyLegalMove().Notation() + "\n");
  ExpectEnded(link.host, link.hostEvents, End::OutOfTurn, "BYE turn");
  EXPECT_EQ(link.host.CurrentGame(), before);
}

TEST_F(GameLink, AnIllegalMoveEndsWithTheGameAsItWas) {
  const Move taken = link.AnyLegalMove();
  ASSERT_TRUE(link.host.PlayLocal(taken));
  link.Pump();
  const Game before = link.host.CurrentGame();
  // The guest's copy of the host's move names an occupied cell, so the rules refuse it.
  link.ToHost("MOVE " + taken.Notation() + "\n");
  ExpectEnded(link.host, link.hostEvents, End::IllegalMove, "BYE illegal");
  EXPECT_EQ(link.host.CurrentGame(), before);
}

TEST_F(GameLink, AcceptedUndoTakesBackTheMoveAndTheReplyOnBothSides) {
  PlayOne();
  PlayOne();
  PlayOne();  // host, guest, host: the host asks to go back to 2
  // The host's game with its last move undone locally: the state both sides must reach.
  const Game atTwo = [&] {
    Game game = link.host.CurrentGame();
    game.Undo();
    return game;
  }();
  ASSERT_TRUE(link.host.AskUndo());
  EXPECT_TRUE(link.host.UndoPending());
  // A second question is refused while the first is unanswered.
  EXPECT_FALSE(link.host.AskUndo());  // one question at a time
  link.Pump();
  const std::vector<event::UndoAsked> asked = EventsOf<event::UndoAsked>(link.guestEvents);
  ASSERT_EQ(asked.size(), 1U);
  // keep counts the moves to keep: the host's third move is its latest, so 2 remain.
  EXPECT_EQ(asked[0].keep, 2U);
  link.guest.AnswerUndo(true);
  link.Pump();
  const std::vector<event::UndoAnswered> answered = EventsOf<event::UndoAnswered>(link.hostEvents);
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_TRUE(answered[0].accepted);
  EXPECT_EQ(answered[0].keep, 2U);
  EXPECT_FALSE(link.host.UndoPending());
  // The accepted answer sets both games back to 2 moves.
  EXPECT_EQ(link.host.CurrentGame().Played(), 2U);
  EXPECT_EQ(link.host.CurrentGame().State(), atTwo.State());
  ExpectSameGames();

  PlayOne();  // the host moves again; now the guest's reply is on the board too
  PlayOne();
  // After the host's 3rd move and the guest's 4th, the guest's latest move is the 4th, so keep is
  // 3.
  ASSERT_TRUE(link.guest.AskUndo());  // its latest move was the 4th
  link.Pump();
  ASSERT_EQ(EventsOf<event::UndoAsked>(link.hostEvents).back().keep, 3U);
  link.host.AnswerUndo(true);
  link.Pump();
  EXPECT_EQ(link.host.CurrentGame().Played(), 3U);
  ExpectSameGames();
}

TEST_F(GameLink, DeclinedUndoLeavesTheGameAndFreesTheAsker) {
  PlayOne();
  ASSERT_TRUE(link.host.AskUndo());
  link.Pump();
  const Game before = link.host.CurrentGame();
  link.guest.AnswerUndo(false);
  link.Pump();
  const std::vector<event::UndoAnswered> answered = EventsOf<event::UndoAnswered>(link.hostEvents);
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_FALSE(answered[0].accepted);
  EXPECT_EQ(link.host.CurrentGame(), before);
  ExpectSameGames();
  // A refusal leaves the host's move on the board, so the guest is still to move.
  PlayOne();  // the guest's turn goes on
  EXPECT_EQ(link.host.CurrentGame().Played(), 2U);
}

TEST_F(GameLink, AnUnansweredUndoHoldsTheAskersMoves) {
  PlayOne();
  PlayOne();
  ASSERT_TRUE(link.host.AskUndo());
  // While its own question is unanswered the asker cannot move.
  EXPECT_FALSE(link.host.PlayLocal(link.AnyLegalMove()));
  link.Pump();
  // The guest treats a move from a side with an undo pending as out of turn.
  link.ToGuest("MOVE " + link.AnyLegalMove().Notation() + "\n");  // the host moving anyway
  ExpectEnded(link.guest, link.guestEvents, End::OutOfTurn, "BYE turn");
}

TEST_F(GameLink, NoUndoBeforeOwnFirstMove) {
  EXPECT_FALSE(link.host.AskUndo());
  EXPECT_FALSE(link.guest.AskUndo());
  PlayOne();
  // The guest still has no move to take back; the host now has one.
  EXPECT_FALSE(link.guest.AskUndo());
  EXPECT_TRUE(link.host.AskUndo());
}

class BadUndo : public ::testing::TestWithParam<std::string> {};

// After host, guest, host: the guest may ask only for 1.
TEST_P(BadUndo, EndsWithTheGameAsItWas) {
  Link link;
  link.Start();
  // Moves alternate host, guest, host, so the guest's latest move was the 2nd and only UNDO 1
  // fits.
  for (int i = 0; i < 3; ++i) {
    Session& mover = i % 2 == 0 ? link.host : link.guest;
    ASSERT_TRUE(mover.PlayLocal(link.AnyLegalMove()));
    link.Pump();
  }
  const Game before = link.host.CurrentGame();
  // Bytes sent to the host as though from the guest.
  link.ToHost(GetParam());
  ExpectEnded(link.host, link.hostEvents, End::Malformed, "BYE malformed");
  EXPECT_EQ(link.host.CurrentGame(), before);
  // Only the doubled question reports an UndoAsked first: the first UNDO 1 is taken, the second
  // refused. Answers with no question pending, wrong counts, extra fields and overflowing numbers
  // are all malformed.
  EXPECT_TRUE(EventsOf<event::UndoAsked>(link.hostEvents).empty() || GetParam() == "UNDO 1\nUNDO 1\n");
}

INSTANTIATE_TEST_SUITE_P(GameLink, BadUndo,
                         ::testing::Values("UNDO 3\n", "UNDO 0\n", "UNDO 2\n", "UNDO 4\n", "UNDO 01\n", "UNDO\n",
                                           "UNDO -1\n", "UNDO x\n", "UNDO 1 1\n", "UNDO 99999999999999999999\n",
                                           "UNDO 1\nUNDO 1\n", "UNDO-YES 1\n", "UNDO-NO 0\n"));

// Plays the first winning move when there is one, else a random one, until
// the game is won.
void PlayToWin(Link& link, std::uint32_t seed) {
  // A seed per call, so each test plays the same game on every run.
  std::mt19937 random(seed);
  while (link.host.CurrentGame().State().Winner == 0) {
    const Game& game = link.host.CurrentGame();
    const std::vector<Move> legal = LegalMoves(game.State(), game.Settings());
    ASSERT_FALSE(legal.empty());
    // A random legal move, then any winning move found replaces it; with several, the last in list
    // order is played.
    Move chosen = legal[random() % legal.size()];
    for (const Move move : legal) {
      // Play changes the state it is given, so each try works on a copy.
      GameState next = game.State();
      if (Play(next, game.Settings(), move) == Outcome::Won) chosen = move;
    }
    Session& mover = game.State().CurrentPlayer == link.host.LocalSeat() ? link.host : link.guest;
    ASSERT_TRUE(mover.PlayLocal(chosen));
    link.Pump();
    // Stops a run that never wins; 2000 moves is far beyond any game the tests expect.
    ASSERT_LT(link.host.CurrentGame().Played(), 2000U);
  }
}

TEST_F(GameLink, RematchOnlyAfterAWin) {
  EXPECT_FALSE(link.host.AskRematch());
  // REMATCH with no won game is refused locally and ends the session when heard.
  link.ToHost("REMATCH\n");
  ExpectEnded(link.host, link.hostEvents, End::Malformed, "BYE malformed");
}

TEST_F(GameLink, AcceptedRematchStartsANewGameWithTheOtherSeatFirst) {
  PlayToWin(link, 7);
  ExpectSameGames();
  // A won game takes no more moves.
  EXPECT_FALSE(link.host.PlayLocal(Move::Placement(1, 1, 1)));
  ASSERT_TRUE(link.guest.AskRematch());
  EXPECT_TRUE(link.guest.RematchPending());
  link.Pump();
  ASSERT_EQ(EventsOf<event::RematchAsked>(link.hostEvents).size(), 1U);
  link.host.AnswerRematch(true);
  link.Pump();
  const std::vector<event::RematchAnswered> answered = EventsOf<event::RematchAnswered>(link.guestEvents);
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_TRUE(answered[0].accepted);
  EXPECT_FALSE(link.guest.RematchPending());

  // Agreement alone starts nothing: the host must offer a game, here with the guest in seat 1 so
  // it opens.
  EXPECT_TRUE(link.host.OfferGame(link.host.CurrentGame().Settings(), 1, {}));
  link.Pump();
  const std::vector<event::GameReceived> received = EventsOf<event::GameReceived>(link.guestEvents);
  // The second GameReceived is the new game; the first was the one from SetUp.
  ASSERT_EQ(received.size(), 2U);
  EXPECT_EQ(received[1].guestSeat, 1);
  EXPECT_TRUE(received[1].moves.empty());
  EXPECT_EQ(link.guest.LocalSeat(), 1);
  EXPECT_EQ(link.guest.CurrentGame().Played(), 0U);
  ExpectSameGames();
  PlayOne();  // the guest opens the new game
  EXPECT_EQ(link.host.CurrentGame().Played(), 1U);
}

TEST_F(GameLink, CrossingRematchOffersAreAnAgreement) {
  PlayToWin(link, 11);
  ASSERT_TRUE(link.host.AskRematch());
  // Both ask before either question is delivered.
  ASSERT_TRUE(link.guest.AskRematch());
  link.Pump();
  for (const auto* events : {&link.hostEvents, &link.guestEvents}) {
    const std::vector<event::RematchAnswered> answered = EventsOf<event::RematchAnswered>(*events);
    ASSERT_EQ(answered.size(), 1U);
    EXPECT_TRUE(answered[0].accepted);
    // Each side takes the other's REMATCH as the answer to its own question: an accepted
    // RematchAnswered, never a RematchAsked.
    EXPECT_TRUE(EventsOf<event::RematchAsked>(*events).empty());
  }
  link.host.OfferGame(link.host.CurrentGame().Settings(), 1, {});
  link.Pump();
  EXPECT_EQ(EventsOf<event::GameReceived>(link.guestEvents).size(), 2U);
  EXPECT_FALSE(link.guest.Over());
}

// Two sides act at once, before either hears the other: their lines cross
// in flight. Then the answers; neither may find a fault in the other, and
// both end with the same game.
struct CrossingCase {
  const char* name;
  bool hostWinsFirst;  // else the host has made the first move, and the guest is to move
  // Called before any bytes are delivered; its fatal assertions are checked by the caller.
  std::function<void(Link&)> cross;                  // both act; nothing is delivered yet
  // The second argument is the move count before the crossing, for cases whose expected counts
  // depend on it.
  std::function<void(Link&, std::size_t)> answers;   // given the moves played before the crossing
  int guestSeat;                                     // the guest's seat at the end
  friend void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }
};

// A started link whose host has won, found by trying seeds in turn.
std::unique_ptr<Link> HostWon() {
  for (std::uint32_t seed = 1; seed < 100; ++seed) {
    auto link = std::make_unique<Link>();
    link->Start();
    PlayToWin(*link, seed);
    // PlayToWin's fatal assertions return only from itself, so the failure is checked here.
    if (::testing::Test::HasFatalFailure()) return nullptr;
    if (link->host.CurrentGame().State().Winner == link->host.LocalSeat()) return link;
  }
  return nullptr;
}

class Crossing : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(Crossing, BothSidesAgreeOnceTheLinesHaveArrived) {
  const CrossingCase& c = GetParam();
  // Cases whose host need not win start from a fresh link and play one host move below.
  std::unique_ptr<Link> started = c.hostWinsFirst ? HostWon() : std::make_unique<Link>();
  ASSERT_TRUE(started) << "the host won none of the games";
  Link& link = *started;
  if (!c.hostWinsFirst) {
    link.Start();
    ASSERT_TRUE(link.host.PlayLocal(link.AnyLegalMove()));
    link.Pump();
  }
  const std::size_t before = link.host.CurrentGame().Played();
  ASSERT_NO_FATAL_FAILURE(c.cross(link));
  // Both lines are under way before either arrives.
  const std::string fromHost = link.host.TakeOutput();
  const std::string fromGuest = link.guest.TakeOutput();
  link.host.Receive(fromGuest, link.now);
  link.guest.Receive(fromHost, link.now);
  link.Collect();
  EXPECT_FALSE(link.host.Over());
  EXPECT_FALSE(link.guest.Over());
  ASSERT_NO_FATAL_FAILURE(c.answers(link, before));
  link.Pump();
  EXPECT_FALSE(link.host.Over());
  EXPECT_FALSE(link.guest.Over());
  EXPECT_EQ(link.guest.LocalSeat(), c.guestSeat);
  EXPECT_EQ(link.host.CurrentGame(), link.guest.CurrentGame());
  // Neither side may keep undone moves for a redo once both agree.
  EXPECT_EQ(link.host.CurrentGame().Moves().size(), link.host.CurrentGame().Played());  // no redo tail
}

INSTANTIATE_TEST_SUITE_P(
    GameLink, Crossing,
    ::testing::Values(
        // The host asks to undo its move as the guest replies to it: both are
        // taken back.
        CrossingCase{"AnUndoCrossingThePeersMoveTakesBackBoth", false,
                     [](Link& link) {
                       // The host made the only move, so it asks to keep 0.
                       ASSERT_TRUE(link.host.AskUndo());
                       // The guest replies before the question reaches it.
                       ASSERT_TRUE(link.guest.PlayLocal(link.AnyLegalMove()));
                     },
                     [](Link& link, std::size_t) {
                       ASSERT_EQ(EventsOf<event::UndoAsked>(link.guestEvents).size(), 1U);
                       // keep still counts from the host's move, so accepting takes back the
                       // guest's crossing reply as well.
                       EXPECT_EQ(EventsOf<event::UndoAsked>(link.guestEvents)[0].keep, 0U);
                       link.guest.AnswerUndo(true);
                       link.Pump();
                       // Both moves are gone and the host is to move again.
                       EXPECT_EQ(link.host.CurrentGame().Played(), 0U);
                     },
                     2},
        // The winner asks to take its winning move back as the loser offers
        // a rematch; the rematch is agreed and the host starts the new game
        // before the answer to its question arrives, which then no longer
        // matters.
        CrossingCase{"AnUndoAnswerAboutTheOldGameIsIgnored", true,
                     [](Link& link) {
                       // The winner asks to take back its winning move.
                       ASSERT_TRUE(link.host.AskUndo());
                       // The loser offers a rematch on the won game.
                       ASSERT_TRUE(link.guest.AskRematch());
                     },
                     [](Link& link, std::size_t) {
                       link.host.AnswerRematch(true);
                       // The new game starts with the guest in seat 1 before the guest's answer
                       // about the old game arrives.
                       link.host.OfferGame(link.host.CurrentGame().Settings(), 1, {});
                       // Said about the old game; once delivered, the host ignores it.
                       link.guest.AnswerUndo(true);
                       link.Pump();
                       // The guest plays the new game, still empty.
                       EXPECT_EQ(link.guest.CurrentGame().Played(), 0U);
                     },
                     1},
        // The loser asks to take back its last move as the winner offers a
        // rematch; once the undo is agreed there is no win left to rematch.
        CrossingCase{"AYesAfterAnUndoTookTheWinAwayIsANo", true,
                     [](Link& link) {
                       // The loser asks to take back its last move.
                       ASSERT_TRUE(link.guest.AskUndo());
                       ASSERT_TRUE(link.host.AskRematch());
                     },
                     [](Link& link, std::size_t won) {
                       // The rematch offer has reached the guest.
                       ASSERT_EQ(EventsOf<event::RematchAsked>(link.guestEvents).size(), 1U);
                       link.host.AnswerUndo(true);
                       link.Pump();
                       // The guest's last move came before the host's winning one, so both go: a
                       // game won in 31 moves returns to 29.
                       EXPECT_EQ(link.guest.CurrentGame().Played(), won - 2);
                       // The guest says yes to a rematch of a game that is no longer won.
                       link.guest.AnswerRematch(true);
                       link.Pump();
                       const std::vector<event::RematchAnswered> answered =
                           EventsOf<event::RematchAnswered>(link.hostEvents);
                       ASSERT_EQ(answered.size(), 1U);
                       // The yes arrives as a refusal, since there is no win left to rematch.
                       EXPECT_FALSE(answered[0].accepted);
                       // No rematch was agreed, so the host cannot offer a new game.
                       EXPECT_FALSE(link.host.OfferGame(link.host.CurrentGame().Settings(), 1, {}));
                     },
                     2}));

TEST_F(GameLink, DeclinedRematchKeepsTheWonGame) {
  PlayToWin(link, 5);
  const Game won = link.host.CurrentGame();
  ASSERT_TRUE(link.host.AskRematch());
  link.Pump();
  link.guest.AnswerRematch(false);
  link.Pump();
  const std::vector<event::RematchAnswered> answered = EventsOf<event::RematchAnswered>(link.hostEvents);
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_FALSE(answered[0].accepted);
  // The guest keeps the won game as it was.
  EXPECT_EQ(link.guest.CurrentGame(), won);
  EXPECT_FALSE(link.host.OfferGame(won.Settings(), 1, {}));  // not agreed: nothing is offered
  EXPECT_TRUE(link.host.TakeOutput().empty());
}

TEST_F(GameLink, SilenceIsBrokenByPingsAndPongs) {
  // One millisecond short of kPingAfterMs since the last line heard: still quiet.
  link.host.Tick(link.now + kPingAfterMs - 1);
  EXPECT_TRUE(link.host.TakeOutput().empty());
  link.now += kPingAfterMs;
  link.host.Tick(link.now);
  link.guest.Tick(link.now);
  // Silence of kPingAfterMs makes the host ping exactly once.
  EXPECT_EQ(link.host.TakeOutput(), "PING\n");
  // The guest has pinged too; that line is discarded.
  link.guest.TakeOutput();
  link.ToGuest("PING\n");
  // A ping is answered at once with PONG.
  EXPECT_EQ(link.guest.TakeOutput(), "PONG\n");
  // Each side hears from the other every ten seconds: nobody is silent.
  for (int i = 0; i < 10; ++i) {
    link.now += kPingAfterMs;
    link.host.Tick(link.now);
    link.guest.Tick(link.now);
    // Each round delivers the pings and pongs, and each line heard restarts the other side's
    // silence count, so neither reaches the limit.
    link.Pump();
  }
  EXPECT_FALSE(link.host.Over());
  EXPECT_FALSE(link.guest.Over());
}

TEST_F(GameLink, ThirtySecondsWithoutALineEndsAsSilent) {
  // Counted from the last line heard, at link.now, which the fixture never advanced.
  link.host.Tick(link.now + kSilenceLimitMs - 1);
  EXPECT_FALSE(link.host.Over());
  // Drops what the host said before the limit.
  link.host.TakeOutput();
  link.host.Tick(link.now + kSilenceLimitMs);
  link.Collect();
  ExpectEnded(link.host, link.hostEvents, End::Silent, "BYE silent");
}

TEST_F(GameLink, APongNobodyAskedForIsMalformed) {
  // A PONG with no PING outstanding is refused.
  link.ToHost("PONG\n");
  ExpectEnded(link.host, link.hostEvents, End::Malformed, "BYE malformed");
}

TEST_F(GameLink, LeavingSaysGoodbyeAndEndsBothSides) {
  // Leave says BYE left and ends here as LeftHere; the guest, hearing it, ends PeerLeft.
  link.host.Leave();
  link.Pump();
  ASSERT_TRUE(Ending(link.hostEvents));
  ASSERT_TRUE(Ending(link.guestEvents));
  EXPECT_EQ(Ending(link.hostEvents)->why, End::LeftHere);
  EXPECT_EQ(Ending(link.guestEvents)->why, End::PeerLeft);
  EXPECT_EQ(Lines(link.hostSaid).back(), "BYE left");
  EXPECT_TRUE(link.host.Over());
  EXPECT_TRUE(link.guest.Over());
  EXPECT_TRUE(link.guest.TakeOutput().empty());  // no answer to a goodbye
}

TEST_F(GameLink, AGuestDecliningTheGameSaysSo) {
  // The ending given to Leave picks the word said, and the peer ends with the same reason.
  link.guest.Leave(End::PeerDeclined);
  link.Pump();
  EXPECT_EQ(Ending(link.guestEvents)->why, End::PeerDeclined);
  EXPECT_EQ(Ending(link.hostEvents)->why, End::PeerDeclined);
  EXPECT_EQ(Lines(link.guestSaid).back(), "BYE declined");
}

TEST_F(GameLink, ALostConnectionEndsWithoutAWord) {
  // The transport dropping ends the session with nothing said.
  link.guest.Disconnected();
  link.Collect();
  ExpectEnded(link.guest, link.guestEvents, End::ConnectionLost, "");
}

// A game of `length` random moves, none of them winning, played by the rules
// on FigB with rotation.
Game QuietGame(GameSetup setup, std::size_t length, std::uint32_t seed) {
  // The layout and rotation rule are forced, whatever the setup passed in.
  setup.StartLayout = Layout::FigB;
  setup.RotationRule = Rotation::Allowed;
  Game game;
  game.Start(setup);
  std::mt19937 random(seed);
  while (game.Played() < length) {
    std::vector<Move> quiet;
    for (const Move move : LegalMoves(game.State(), setup)) {
      GameState next = game.State();
      // Only moves whose outcome is Played are kept, so the game is never won.
      if (Play(next, setup, move) == Outcome::Played) quiet.push_back(move);
    }
    // With no quiet move left the game stops short; callers check that it reached the length they
    // asked for.
    if (quiet.empty()) break;
    game.Play(quiet[random() % quiet.size()]);
  }
  return game;
}

TEST(Rejoin, TheGuestGetsThePastMovesAcrossSeveralLines) {
  // A game long enough for two PAST lines, played by the rules.
  GameSetup colours;
  // Non-default colours, so the check below shows they cross in the GAME line too.
  colours.PlayerColour(1) = 6;
  colours.PlayerColour(2) = 7;
  // Thirty moves more than one PAST line holds, so two PAST lines are needed.
  const Game game = QuietGame(colours, kMovesPerPastLine + 30, 3);
  ASSERT_EQ(game.Played(), kMovesPerPastLine + 30);
  const GameSetup& setup = game.Settings();
  Link link;
  const std::vector<Move> moves(game.PlayedMoves().begin(), game.PlayedMoves().end());
  // The host offers the game with its history, the guest in seat 1.
  link.Start(setup, 1, moves);
  const std::vector<std::string> lines = Lines(link.hostSaid);
  ASSERT_GE(lines.size(), 3U);
  // The GAME header is third from last, followed by the two PAST lines, its last field the number
  // of moves.
  EXPECT_EQ(lines[lines.size() - 3], "GAME B on 3 1 " + std::to_string(moves.size()));
  // The two PAST lines differ.
  EXPECT_EQ(std::count(lines.end() - 2, lines.end(), lines[lines.size() - 2]), 1);
  // Each move is preceded by one space, so the spaces count the moves: a full first line, then the
  // remaining 30.
  EXPECT_EQ(std::count(lines[lines.size() - 2].begin(), lines[lines.size() - 2].end(), ' '),
            static_cast<long>(kMovesPerPastLine));
  EXPECT_EQ(std::count(lines.back().begin(), lines.back().end(), ' '),
            static_cast<long>(moves.size() - kMovesPerPastLine));
  const std::vector<event::GameReceived> received = EventsOf<event::GameReceived>(link.guestEvents);
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0].moves, moves);
  EXPECT_EQ(received[0].setup, setup);
  EXPECT_EQ(link.guest.CurrentGame(), link.host.CurrentGame());
  // The guest, replaying the history, reaches the same state as the game the history came from.
  EXPECT_EQ(link.guest.CurrentGame().State(), game.State());
  EXPECT_EQ(link.guest.LocalSeat(), 1);
}

// Two sides that keep to the protocol, acting at random while their lines
// cross in flight and arrive in pieces: neither may find a fault in the
// other, and once every line has arrived both have the same game.
TEST(RandomPlay, SidesKeepingToTheProtocolNeverFaultAndAgree) {
  // Counted over all seeds, and checked at the end so that random play is shown to reach wins,
  // undos and rematches.
  int wins = 0;
  int undos = 0;
  int rematches = 0;
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    std::mt19937 random(seed);
    Link link;
    GameSetup setup;
    setup.StartLayout = random() % 2 == 0 ? Layout::FigA : Layout::FigB;
    setup.RotationRule = random() % 2 == 0 ? Rotation::Allowed : Rotation::NotAllowed;
    // The guest's seat is 1 or 2 at random.
    link.Start(setup, 1 + static_cast<int>(random() % 2));
    // Bytes said but not yet delivered, each side's in its own buffer.
    std::string toGuest;
    std::string toHost;
    const auto deliver = [&](std::string& inFlight, Session& to, bool all) {
      // Three draws in four deliver everything; otherwise a random prefix: with 10 bytes in
      // flight, 0 to 10 bytes arrive, which may cut a line in two.
      const std::size_t cut = all || random() % 4 != 0 ? inFlight.size() : random() % (inFlight.size() + 1);
      to.Receive(std::string_view(inFlight).substr(0, cut), link.now);
      inFlight.erase(0, cut);
    };
    // Moves new output into flight and counts accepted undos and rematches; any ending at all
    // fails the seed.
    const auto collect = [&] {
      toGuest += link.host.TakeOutput();
      toHost += link.guest.TakeOutput();
      for (Session* session : {&link.host, &link.guest}) {
        for (const Event& event : session->TakeEvents()) {
          if (const auto* answered = std::get_if<event::UndoAnswered>(&event); answered && answered->accepted) ++undos;
          if (const auto* answered = std::get_if<event::RematchAnswered>(&event); answered && answered->accepted) {
            ++rematches;
          }
          if (const auto* ended = std::get_if<event::Ended>(&event)) {
            // FAIL returns only from this lambda, so the loops below check HasFatalFailure.
            FAIL() << "seed " << seed << ": the " << (session == &link.host ? "host" : "guest") << " ended, "
                   << static_cast<int>(ended->why) << " " << ended->peerText;
          }
        }
      }
    };
    for (int step = 0; step < 1500; ++step) {
      Session& side = random() % 2 == 0 ? link.host : link.guest;
      const Game& game = side.CurrentGame();
      // Four in twelve a move, one each for asking or answering an undo or a rematch, for an offer
      // and for delivery to the guest, and three for delivery to the host.
      switch (random() % 12) {
        case 0: case 1: case 2: case 3: {
          // A random move, or a winning one when there is one, so that
          // games end and rematches are offered.
          const std::vector<Move> legal = LegalMoves(game.State(), game.Settings());
          // A won game has no legal moves.
          if (legal.empty()) break;
          Move chosen = legal[random() % legal.size()];
          for (const Move move : legal) {
            GameState next = game.State();
            if (Play(next, game.Settings(), move) == Outcome::Won) chosen = move;
          }
          // PlayLocal refuses moves out of turn or while the side's undo question is pending; a
          // win is counted only for a move it took.
          if (side.PlayLocal(chosen) && side.CurrentGame().State().Winner != 0) ++wins;
          break;
        }
        // One draw in sixteen, so that most games run on.
        case 4: if (random() % 16 == 0) side.AskUndo(); break;
        // Answers are given at random, whether or not a question is pending.
        case 5: side.AnswerUndo(random() % 3 != 0); break;
        case 6: side.AskRematch(); break;
        case 7: side.AnswerRematch(random() % 3 != 0); break;
        // Only the host offers, with the guest's seat swapped; offers without an agreed rematch
        // are refused.
        case 8: link.host.OfferGame(game.Settings(), Opponent(link.guest.LocalSeat()), {}); break;
        case 9: deliver(toGuest, link.guest, false); break;
        default: deliver(toHost, link.host, false); break;
      }
      collect();
      if (::testing::Test::HasFatalFailure()) return;
    }
    // Delivers everything left in flight, in whole pieces, until both sides are quiet.
    while (!toGuest.empty() || !toHost.empty()) {
      deliver(toGuest, link.guest, true);
      deliver(toHost, link.host, true);
      collect();
      if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(link.host.CurrentGame(), link.guest.CurrentGame()) << "seed " << seed;
    // No undone moves may linger on either side.
    EXPECT_EQ(link.host.CurrentGame().Moves().size(), link.host.CurrentGame().Played());
  }
  EXPECT_GT(wins, 10);
  EXPECT_GT(undos, 50);
  EXPECT_GT(rematches, 10);
}

// One row: the moves on the guest's board, the host's settings and history, and the verdict
// HowItContinues must give.
struct ContinuationCase {
  const char* name;
  std::vector<int> board;     // indices into the fixed opening below
  GameSetup setup;
  int guestSeat;
  std::vector<int> received;
  Continuation expected;
  friend void PrintTo(const ContinuationCase& c, std::ostream* os) { *os << testing::Shown(c.name); }
};

GameSetup Rotating() {
  GameSetup setup;
  setup.RotationRule = Rotation::Allowed;
  return setup;
}

class HowItContinuesTable : public ::testing::TestWithParam<ContinuationCase> {};

TEST_P(HowItContinuesTable, ComparesTheHostsHistoryWithTheBoard) {
  const ContinuationCase& c = GetParam();
  // Four quiet placements in a fresh game; index i is the i-th.
  Game opening;
  // Each of the four moves is the first legal one, so the same opening is built every run.
  opening.Start(GameSetup{});
  std::vector<Move> moves;
  for (int i = 0; i < 4; ++i) {
    moves.push_back(LegalMoves(opening.State(), opening.Settings()).front());
    ASSERT_EQ(opening.Play(moves.back()), Outcome::Played);
  }
  Game board;
  board.Start(GameSetup{});
  // Every move must be Played, so each board is reachable and none is won.
  for (const int i : c.board) ASSERT_EQ(board.Play(moves[static_cast<std::size_t>(i)]), Outcome::Played);
  std::vector<Move> received;
  for (const int i : c.received) received.push_back(moves[static_cast<std::size_t>(i)]);
  // The verdict compares the guest's board, seat and settings with the host's setup and history.
  EXPECT_EQ(HowItContinues(board, c.guestSeat, c.setup, received), c.expected) << c.name;
}

// A history equal to or extending the board continues. Under default settings seat 1 moves first,
// so the third move belongs to seat 1. If that seat is the guest's and the host's history lacks
// the move, the guest's own last move is dropped. If it is the host's, the games differ. Two moves
// short, another move or other settings also differ.
INSTANTIATE_TEST_SUITE_P(
    Rejoin, HowItContinuesTable,
    ::testing::Values(ContinuationCase{"same", {0, 1, 2}, {}, 2, {0, 1, 2}, Continuation::Continues},
                      ContinuationCase{"longer", {0, 1}, {}, 2, {0, 1, 2, 3}, Continuation::Continues},
                      ContinuationCase{"both new", {}, {}, 1, {}, Continuation::Continues},
                      ContinuationCase{"guest's move lost", {0, 1, 2}, {}, 1, {0, 1}, Continuation::DropsOwnLastMove},
                      ContinuationCase{"host's move lost", {0, 1, 2}, {}, 2, {0, 1}, Continuation::Differs},
                      ContinuationCase{"two moves shorter", {0, 1, 2}, {}, 2, {0}, Continuation::Differs},
                      ContinuationCase{"another move", {0, 1}, {}, 2, {0, 2}, Continuation::Differs},
                      ContinuationCase{"other settings", {0, 1}, Rotating(), 2, {0, 1}, Continuation::Differs}));

// One row: the bytes the peer sends, the ending, and the last line said, empty when nothing is
// said.
struct BadLineCase {
  std::string bytes;
  End why;
  std::string bye;
  friend void PrintTo(const BadLineCase& c, std::ostream* os) { *os << testing::Shown(c.bytes); }
};

class HostHearsBadLine : public ::testing::TestWithParam<BadLineCase> {};

// The host has moved once; the guest is to move.
TEST_P(HostHearsBadLine, EndsWithTheGameAsItWas) {
  Link link;
  link.Start();
  ASSERT_TRUE(link.host.PlayLocal(link.AnyLegalMove()));
  link.Pump();
  const Game before = link.host.CurrentGame();
  // Raw bytes: rows without a final newline test lines that never end.
  link.ToHost(GetParam().bytes);
  ExpectEnded(link.host, link.hostEvents, GetParam().why, GetParam().bye);
  EXPECT_EQ(link.host.CurrentGame(), before);
}

// The longest line that fits kMaxLineBytes with its newline.
const std::string kLongest(kMaxLineBytes - 1, 'x');

// "BYE left " is 9 characters, so substr(9) makes a line of kMaxLineBytes - 1 characters that fits
// with its newline; substr(8) is one byte longer and too long. An unfinished line of kMaxLineBytes
// bytes is already too long. Carriage returns, lower-case commands and trailing spaces are not
// forgiven. Handshake lines after it, and answers with no question, are malformed. Byte sequences
// that are not valid UTF-8 end NotUtf8.
INSTANTIATE_TEST_SUITE_P(
    Malformed, HostHearsBadLine,
    ::testing::Values(
        BadLineCase{"\n", End::Malformed, "BYE malformed"}, BadLineCase{"MOVE\n", End::Malformed, "BYE malformed"},
        BadLineCase{"MOVE  136\n", End::Malformed, "BYE malformed"},
        BadLineCase{"MOVE 136 \n", End::Malformed, "BYE malformed"},
        BadLineCase{"MOVE 1366\n", End::Malformed, "BYE malformed"},
        BadLineCase{"MOVE 176\n", End::Malformed, "BYE malformed"},
        BadLineCase{"MOVE 1Um\n", End::Malformed, "BYE malformed"},
        BadLineCase{"MOVE 2Xm\n", End::Malformed, "BYE malformed"},
        BadLineCase{"move 136\n", End::Malformed, "BYE malformed"},
        BadLineCase{"MOVE 136\r\n", End::Malformed, "BYE malformed"},
        BadLineCase{"NAME again\n", End::Malformed, "BYE malformed"},
        BadLineCase{"GAME A off 1 2 0\n", End::Malformed, "BYE malformed"},
        BadLineCase{"PAST 136\n", End::Malformed, "BYE malformed"},
        BadLineCase{"REMATCH-YES\n", End::Malformed, "BYE malformed"},
        BadLineCase{"REMATCH-NO\n", End::Malformed, "BYE malformed"},
        BadLineCase{"PING \n", End::Malformed, "BYE malformed"},
        BadLineCase{"HELLO\n", End::Malformed, "BYE malformed"},
        BadLineCase{"BYE\n", End::Malformed, "BYE malformed"},
        BadLineCase{"BYE Left\n", End::Malformed, "BYE malformed"},
        BadLineCase{"BYE \n", End::Malformed, "BYE malformed"},
        BadLineCase{"AUTH " + std::string(64, 'a') + "\n", End::Malformed, "BYE malformed"},
        BadLineCase{"KOLMARET-NET 1 " + std::string(32, 'a') + "\n", End::Malformed, "BYE malformed"},
        BadLineCase{"BYE left " + kLongest.substr(9) + "\n", End::PeerLeft, ""},
        BadLineCase{"BYE left " + kLongest.substr(8) + "\n", End::LineTooLong, "BYE toolong"},
        BadLineCase{std::string(kMaxLineBytes, 'x'), End::LineTooLong, "BYE toolong"},
        BadLineCase{std::string(1 << 20, 'x'), End::LineTooLong, "BYE toolong"},
        BadLineCase{"NAME \xC0\xAF\n", End::NotUtf8, "BYE encoding"},
        BadLineCase{"NAME \xED\xA0\x80\n", End::NotUtf8, "BYE encoding"},
        BadLineCase{"NAME \xF4\x90\x80\x80\n", End::NotUtf8, "BYE encoding"},
        BadLineCase{"NAME \xE2\x82\n", End::NotUtf8, "BYE encoding"},
        BadLineCase{"\x80\n", End::NotUtf8, "BYE encoding"}));

TEST(Malformed, ALineNeverEndedFailsOnceItCannotFit) {
  Link link;
  link.Start();
  // Each chunk carries no newline, so the line never ends.
  const std::string chunk(100, 'x');
  std::size_t sent = 0;
  // Capped at ten times the limit, so the loop ends even if the host never refuses.
  while (!link.host.Over() && sent < 10 * kMaxLineBytes) {
    link.ToHost(chunk);
    sent += chunk.size();
  }
  EXPECT_GE(sent, kMaxLineBytes);
  // The host ends on the chunk that brings the unfinished line to kMaxLineBytes or more: at least
  // the limit, and under one chunk past it.
  EXPECT_LT(sent, kMaxLineBytes + chunk.size());
  ExpectEnded(link.host, link.hostEvents, End::LineTooLong, "BYE toolong");
}

class GuestHearsBadGame : public ::testing::TestWithParam<BadLineCase> {};

// The guest is authenticated and waits for the host's game.
// In the lines, @1 and @2 stand for the first two moves the rules allow.
TEST_P(GuestHearsBadGame, EndsWithoutTakingTheGame) {
  Game opening;
  opening.Start(GameSetup{});
  std::string bytes = GetParam().bytes;
  // Each mark becomes the next first legal move of a fresh default game, so @1 then @2 make a
  // legal opening.
  for (const std::string mark : {"@1", "@2"}) {
    const Move move = LegalMoves(opening.State(), opening.Settings()).front();
    opening.Play(move);
    for (std::size_t at; (at = bytes.find(mark)) != std::string::npos;) bytes.replace(at, mark.size(), move.Notation());
  }
  Link link;
  // Authenticated, with no game offered yet.
  link.Connect();
  link.ToGuest(bytes);
  ExpectEnded(link.guest, link.guestEvents, GetParam().why, GetParam().bye);
  EXPECT_FALSE(link.guest.Playing());
  EXPECT_TRUE(EventsOf<event::GameReceived>(link.guestEvents).empty());
  // A refused game leaves the guest's game default-constructed.
  EXPECT_EQ(link.guest.CurrentGame(), Game());
}

// GAME takes a layout letter, on or off, three numbers and a move count; out-of-range values,
// leading zeros and missing or extra fields are malformed. So are game lines before GAME, too many
// or too few PAST moves, and a new GAME or a MOVE before all announced moves arrive. A repeated
// move ends IllegalMove.
INSTANTIATE_TEST_SUITE_P(
    Malformed, GuestHearsBadGame,
    ::testing::Values(BadLineCase{"GAME C off 1 2 0\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A maybe 1 2 0\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 0 2 0\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 6 2 0\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 1 3 0\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 1 2 20001\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 1 2 01\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 1 2\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 1 2 0 0\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"MOVE 136\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"PAST 136\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 1 2 1\nPAST @1 @2\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 1 2 2\nPAST\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 1 2 2\nPAST @1\nGAME A off 1 2 0\n", End::Malformed,
                                  "BYE malformed"},
                      BadLineCase{"GAME A off 1 2 2\nPAST @1\nMOVE @2\n", End::Malformed, "BYE malformed"},
                      BadLineCase{"GAME A off 1 2 2\nPAST @1 @1\n", End::IllegalMove, "BYE illegal"},
                      BadLineCase{"GAME A off 1 2 2\nPAST @1 1x6\n", End::Malformed, "BYE malformed"}));

TEST(Malformed, APastLineHoldsAtMostTwoHundredMoves) {
  // 201 moves in one line, each a legal one: refused for its length alone.
  const Game game = QuietGame({}, kMovesPerPastLine + 1, 1);
  ASSERT_EQ(game.Played(), kMovesPerPastLine + 1);
  std::string line = "PAST";
  for (const Move move : game.PlayedMoves()) line += ' ' + move.Notation();
  Link link;
  link.Connect();
  // The header announces exactly as many moves as the PAST line carries.
  link.ToGuest("GAME B on 1 2 " + std::to_string(kMovesPerPastLine + 1) + "\n" + line + "\n");
  ExpectEnded(link.guest, link.guestEvents, End::Malformed, "BYE malformed");
}

}  // namespace
}  // namespace kolmaret::net
