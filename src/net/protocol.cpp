// SPDX-License-Identifier: MIT
// The goodbyes both ways, and the outbox the protocol's machines write to.
#include "net/protocol.h"

#include <algorithm>

#include "net/wire.h"

namespace kolmaret::net {

namespace {

constexpr std::size_t kLongestReason = 16;

// What BYE says for ending with `why`; WrongVersion says its version instead.
std::string_view ByeReason(End why) {
  switch (why) {
    case End::LeftHere: return "left";
    case End::PeerDeclined: return "declined";
    case End::Silent: return "silent";
    case End::HandshakeTimeout: return "timeout";
    case End::WrongCode:
    case End::HostNotProven: return "code";
    case End::IllegalMove: return "illegal";
    case End::OutOfTurn: return "turn";
    case End::LineTooLong: return "toolong";
    case End::NotUtf8: return "encoding";
    default: return "malformed";
  }
}

}  // namespace

std::optional<event::Ended> ReadBye(std::string_view line) {
  const auto [bye, rest] = Keyword(line);
  const auto [reason, text] = Keyword(rest);
  const bool wordOk = !reason.empty() && reason.size() <= kLongestReason &&
                      std::all_of(reason.begin(), reason.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  if (!wordOk) return std::nullopt;
  std::string shown = PlainText(text, kMaxByeTextCharacters);
  if (reason == "version") {
    const std::optional<std::size_t> version = ReadNumber(Keyword(text).first, kLongestVersion);
    return event::Ended{End::WrongVersion, std::move(shown), version ? static_cast<int>(*version) : 0};
  }
  static constexpr std::pair<std::string_view, End> kKnown[] = {
      {"left", End::PeerLeft}, {"declined", End::PeerDeclined}, {"code", End::WrongCode},
      {"busy", End::Busy},     {"locked", End::Locked},         {"timeout", End::HandshakeTimeout},
  };
  for (const auto& [known, why] : kKnown) {
    if (reason == known) return event::Ended{why, std::move(shown), 0};
  }
  // Any other reason is the peer's own: the player is shown it with the text.
  return event::Ended{End::PeerGaveUp, PlainText(rest, kMaxByeTextCharacters), 0};
}

void Outbox::Send(std::string_view line) {
  bytes_.append(line);
  bytes_ += '\n';
  lastSentMs_ = nowMs_;
}

void Outbox::Fail(End why) {
  Send("BYE " + std::string(ByeReason(why)));
  Finish({why, {}, 0});
}

void Outbox::Finish(event::Ended ended) {
  over_ = true;
  events_.emplace_back(std::move(ended));
}

}  // namespace kolmaret::net
