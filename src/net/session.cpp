// SPDX-License-Identifier: MIT
// One connection's conversation: bytes cut into lines for the handshake, then the game's protocol; the clocks.
#include "net/session.h"

#include <algorithm>
#include <utility>

namespace kolmaret::net {

// Both machines are handed out_, which is declared first so that it already exists. The name is
// reduced to plain text of at most kMaxNameCharacters.
Session::Session(Role role, std::string code, std::string name, Crypto crypto, std::int64_t nowMs)
    : handshake_(role, std::move(code), std::move(crypto), out_),
      game_(role, PlainText(name, kMaxNameCharacters), out_),
      startedMs_(nowMs),
      nowMs_(nowMs) {
  // Sets the outbox clock so that anything sent before the first Receive or Tick carries this
  // time.
  out_.SetNow(nowMs);
}

void Session::Begin(std::int64_t nowMs) {
  // Does nothing after the session has ended or after the hello has been handled.
  if (out_.Over() || handshake_.Begun()) return;
  CheckClock(nowMs);
  // CheckClock may just have ended the session on the handshake limit, so the hello is sent only
  // if it did not.
  if (!out_.Over()) handshake_.Begin();
}

void Session::Receive(std::string_view bytes, std::int64_t nowMs) {
  CheckClock(nowMs);
  // Fed a line's worth at a time, so that bytes without a line feed are
  // never held beyond the longest line.
  while (!out_.Over() && !bytes.empty()) {
    // Feeding at most one line's worth at a time lets the reader report TooLong before it buffers
    // more than that.
    const std::string_view chunk = bytes.substr(0, kMaxLineBytes);
    bytes.remove_prefix(chunk.size());
    reader_.Append(chunk);
    while (!out_.Over()) {
      const std::optional<std::string> line = reader_.Next();
      if (!line) break;
      // Only complete lines count as heard; bytes without a line feed do not reset the silence
      // limit.
      lastHeardMs_ = nowMs_;
      Handle(*line);
    }
    if (out_.Over()) return;
    // The reader's fault is read only after every complete line before it has been handled.
    switch (reader_.Failed()) {
      case LineReader::Fault::TooLong: return out_.Fail(End::LineTooLong);
      case LineReader::Fault::NotUtf8: return out_.Fail(End::NotUtf8);
      case LineReader::Fault::None: break;
    }
  }
}

void Session::Tick(std::int64_t nowMs) {
  CheckClock(nowMs);
  if (out_.Over() || !handshake_.Proven()) return;
  // A ping goes out only when nothing has been sent for kPingAfterMs. Any line sent counts, so an
  // active game never pings.
  if (nowMs_ - out_.LastSentMs() >= kPingAfterMs) game_.Ping();
}

void Session::CheckClock(std::int64_t nowMs) {
  // A clock value that goes backwards is ignored, so the elapsed times never shrink.
  nowMs_ = std::max(nowMs_, nowMs);
  out_.SetNow(nowMs_);
  if (out_.Over()) return;
  if (!handshake_.Proven()) {
    // The handshake limit counts from construction, not from Begin.
    if (nowMs_ - startedMs_ >= kHandshakeLimitMs) out_.Fail(End::HandshakeTimeout);
  } else if (nowMs_ - lastHeardMs_ >= kSilenceLimitMs) {
    out_.Fail(End::Silent);
  }
}

void Session::Disconnected() {
  if (!out_.Over()) out_.Finish({End::ConnectionLost, {}, 0});
}

std::string Session::TakeOutput() { return out_.TakeBytes(); }
std::vector<Event> Session::TakeEvents() { return out_.TakeEvents(); }
bool Session::Authenticated() const { return handshake_.Proven(); }
bool Session::Over() const { return out_.Over(); }
bool Session::Playing() const { return game_.Playing(); }

void Session::Handle(std::string_view line) {
  // A line ending in a carriage return is refused, so CRLF peers fail here.
  if (!line.empty() && line.back() == '\r') return out_.Fail(End::Malformed);
  // BYE is read before either machine sees the line, so it ends the session at any stage.
  if (Keyword(line).first == "BYE") {
    std::optional<event::Ended> ended = ReadBye(line);
    if (!ended) return out_.Fail(End::Malformed);
    return out_.Finish(std::move(*ended));
  }
  if (handshake_.Proven()) return game_.Receive(line);
  handshake_.Receive(line);
  if (!handshake_.Proven()) return;
  // The silence is counted from the handshake's end.
  lastHeardMs_ = nowMs_;
  game_.Begin();
}

bool Session::OfferGame(const GameSetup& setup, int guestSeat, std::span<const Move> moves) {
  // The handshake is checked first, so before both proofs nothing is offered and nothing is sent.
  return handshake_.Proven() && game_.OfferGame(setup, guestSeat, moves);
}

bool Session::PlayLocal(Move move) { return game_.PlayLocal(move); }
bool Session::AskUndo() { return game_.AskUndo(); }
void Session::AnswerUndo(bool accept) { game_.AnswerUndo(accept); }
bool Session::AskRematch() { return game_.AskRematch(); }
void Session::AnswerRematch(bool accept) { game_.AnswerRematch(accept); }

void Session::Leave(End why) {
  if (out_.Over()) return;
  // Any other reason is sent as LeftHere.
  out_.Fail(why == End::PeerDeclined ? why : End::LeftHere);
}

}  // namespace kolmaret::net
