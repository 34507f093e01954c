// SPDX-License-Identifier: MIT
#include "net/session.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "state/board.h"

namespace kolmaret::net {

namespace {

constexpr std::string_view kHelloWord = "KOLMARET-NET";
constexpr std::size_t kNonceBytes = 16;
constexpr std::size_t kNonceDigits = 2 * kNonceBytes;
constexpr std::size_t kProofDigits = 2 * std::tuple_size_v<Digest>;
constexpr std::size_t kLongestVersion = 9;
constexpr std::size_t kLongestReason = 16;
constexpr int kColourPairCount = 5;

constexpr char kHexDigits[] = "0123456789abcdef";

std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0xF];
  }
  return hex;
}

bool IsLowerHex(std::string_view text, std::size_t digits) {
  return text.size() == digits &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Compares every byte whatever the first difference, so the time taken says
// nothing about how much of a proof was right.
bool SameProof(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

// A decimal number as the protocol writes it: digits only, no leading zero.
std::optional<std::size_t> ReadNumber(std::string_view text, std::size_t longest) {
  if (text.empty() || text.size() > longest || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::size_t number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + static_cast<std::size_t>(digit - '0');
  }
  return number;
}

std::optional<std::size_t> ReadCount(std::string_view text) {
  const std::optional<std::size_t> count = ReadNumber(text, std::to_string(kMaxGameMoves).size());
  if (!count || *count > kMaxGameMoves) return std::nullopt;
  return count;
}

// The words of a line split at single spaces; nothing when two spaces meet
// or the line starts or ends with one.
std::optional<std::vector<std::string_view>> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (;;) {
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    if (word.empty()) return std::nullopt;
    words.push_back(word);
    if (space == std::string_view::npos) return words;
    line.remove_prefix(space + 1);
  }
}

// The line's first word and what follows its space (empty when none).
std::pair<std::string_view, std::string_view> Keyword(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

std::optional<Move> ReadMove(std::string_view text) {
  if (text.size() != 3) return std::nullopt;
  return ParseMove(text).move;
}

bool Accepted(Outcome outcome) { return outcome == Outcome::Played || outcome == Outcome::Won; }

// Seat 1 makes the first move and the seats take turns.
int SeatToMoveAt(std::size_t played) { return played % 2 == 0 ? 1 : 2; }

// Colour pair k is the codes 2k and 2k + 1; seat 1 plays the first.
int ColourPairOf(const GameSetup& setup) {
  const int first = setup.PlayerColour(1);
  const int pair = first / 2;
  if (first % 2 == 0 && pair >= 1 && pair <= kColourPairCount && setup.PlayerColour(2) == first + 1) return pair;
  return 1;
}

GameSetup WithColourPair(GameSetup setup, int pair) {
  setup.PlayerColour(1) = 2 * pair;
  setup.PlayerColour(2) = 2 * pair + 1;
  return setup;
}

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

Session::Session(Role role, std::string code, std::string name, Crypto crypto, std::int64_t nowMs)
    : role_(role),
      code_(std::move(code)),
      name_(PlainText(name, kMaxNameCharacters)),
      crypto_(std::move(crypto)),
      startedMs_(nowMs),
      nowMs_(nowMs) {}

void Session::Begin(std::int64_t nowMs) {
  if (over_ || begun_) return;
  begun_ = true;
  CheckClock(nowMs);
  if (over_ || role_ != Role::Guest) return;
  guestNonce_ = Nonce();
  Send(std::string(kHelloWord) + ' ' + std::to_string(kProtocolVersion) + ' ' + guestNonce_);
}

void Session::Receive(std::string_view bytes, std::int64_t nowMs) {
  CheckClock(nowMs);
  // Fed a line's worth at a time, so that bytes without a line feed are
  // never held beyond the longest line.
  while (!over_ && !bytes.empty()) {
    const std::string_view chunk = bytes.substr(0, kMaxLineBytes);
    bytes.remove_prefix(chunk.size());
    reader_.Append(chunk);
    while (!over_) {
      const std::optional<std::string> line = reader_.Next();
      if (!line) break;
      lastHeardMs_ = nowMs_;
      Handle(*line);
    }
    if (over_) return;
    switch (reader_.Failed()) {
      case LineReader::Fault::TooLong: return Fail(End::LineTooLong);
      case LineReader::Fault::NotUtf8: return Fail(End::NotUtf8);
      case LineReader::Fault::None: break;
    }
  }
}

void Session::Tick(std::int64_t nowMs) {
  CheckClock(nowMs);
  if (over_ || phase_ != Phase::Authenticated) return;
  if (nowMs_ - lastSentMs_ >= kPingAfterMs) {
    ++pingsUnanswered_;
    Send("PING");
  }
}

void Session::CheckClock(std::int64_t nowMs) {
  nowMs_ = std::max(nowMs_, nowMs);
  if (over_) return;
  if (phase_ != Phase::Authenticated) {
    if (nowMs_ - startedMs_ >= kHandshakeLimitMs) Fail(End::HandshakeTimeout);
  } else if (nowMs_ - lastHeardMs_ >= kSilenceLimitMs) {
    Fail(End::Silent);
  }
}

void Session::Disconnected() {
  if (!over_) Finish(End::ConnectionLost);
}

std::string Session::TakeOutput() { return std::exchange(output_, {}); }
std::vector<Event> Session::TakeEvents() { return std::exchange(events_, {}); }
bool Session::Authenticated() const { return phase_ == Phase::Authenticated; }
bool Session::Over() const { return over_; }
bool Session::Playing() const { return playing_; }
bool Session::UndoPending() const { return ourUndo_.has_value(); }
bool Session::RematchPending() const { return ourRematch_; }

int Session::LocalSeat() const { return role_ == Role::Guest ? guestSeat_ : Opponent(guestSeat_); }
int Session::PeerSeat() const { return Opponent(LocalSeat()); }

bool Session::InGame() const { return !over_ && playing_ && !arriving_; }

void Session::Send(std::string_view line) {
  output_.append(line);
  output_ += '\n';
  lastSentMs_ = nowMs_;
}

void Session::Fail(End why) {
  Send("BYE " + std::string(ByeReason(why)));
  Finish(why);
}

void Session::Finish(End why, std::string peerText, int peerVersion) {
  over_ = true;
  events_.emplace_back(event::Ended{why, std::move(peerText), peerVersion});
}

std::string Session::Nonce() {
  std::array<std::uint8_t, kNonceBytes> bytes{};
  crypto_.random(bytes);
  return Hex(bytes);
}

std::string Session::Proof(std::string_view side) const {
  const std::string message = std::string(kHelloWord) + ' ' + std::to_string(kProtocolVersion) + ' ' +
                              std::string(side) + ' ' + guestNonce_ + ' ' + hostNonce_;
  return Hex(crypto_.hmac(code_, message));
}

void Session::Handle(std::string_view line) {
  if (!line.empty() && line.back() == '\r') return Fail(End::Malformed);
  if (Keyword(line).first == "BYE") return HandleBye(line);
  if (phase_ == Phase::Hello) return HandleHello(line);
  if (phase_ == Phase::Proof) return HandleProof(line);
  HandleAfterHandshake(line);
}

void Session::HandleHello(std::string_view line) {
  // A guest that has not said hello expects nothing yet.
  if (role_ == Role::Guest && !begun_) return Fail(End::Malformed);
  const auto [word, rest] = Keyword(line);
  if (word != kHelloWord) return Fail(End::NotKolmaret);
  const auto [versionText, nonce] = Keyword(rest);
  const std::optional<std::size_t> version = ReadNumber(versionText, kLongestVersion);
  if (!version) return Fail(End::Malformed);
  if (*version != static_cast<std::size_t>(kProtocolVersion)) {
    Send("BYE version " + std::to_string(kProtocolVersion));
    return Finish(End::WrongVersion, {}, static_cast<int>(*version));
  }
  if (!IsLowerHex(nonce, kNonceDigits)) return Fail(End::Malformed);
  if (role_ == Role::Host) {
    guestNonce_ = nonce;
    hostNonce_ = Nonce();
    Send(std::string(kHelloWord) + ' ' + std::to_string(kProtocolVersion) + ' ' + hostNonce_);
  } else {
    hostNonce_ = nonce;
    Send("AUTH " + Proof("guest"));
  }
  phase_ = Phase::Proof;
}

void Session::HandleProof(std::string_view line) {
  const auto [word, proof] = Keyword(line);
  if (word != "AUTH" || !IsLowerHex(proof, kProofDigits)) return Fail(End::Malformed);
  const bool host = role_ == Role::Host;
  if (!SameProof(proof, Proof(host ? "guest" : "host"))) {
    return Fail(host ? End::WrongCode : End::HostNotProven);
  }
  if (host) Send("AUTH " + Proof("host"));
  phase_ = Phase::Authenticated;
  lastHeardMs_ = nowMs_;
  events_.emplace_back(event::Authenticated{});
  Send("NAME " + name_);
}

void Session::HandleAfterHandshake(std::string_view line) {
  const auto [word, rest] = Keyword(line);
  if (!peerNamed_) {
    // The name comes first, once: "NAME" and a space, then any text.
    if (word != "NAME" || line.size() == word.size()) return Fail(End::Malformed);
    peerNamed_ = true;
    peerName_ = PlainText(rest, kMaxNameCharacters);
    events_.emplace_back(event::PeerNamed{peerName_});
    return;
  }
  if (line == "PING") return Send("PONG");
  if (line == "PONG") {
    if (pingsUnanswered_ == 0) return Fail(End::Malformed);
    --pingsUnanswered_;
    return;
  }
  if (role_ == Role::Guest && word == "GAME") return HandleGame(line);
  if (role_ == Role::Guest && word == "PAST") return HandlePast(line);
  if (!InGame()) return Fail(End::Malformed);
  if (word == "MOVE") return HandleMove(line);
  if (word == "UNDO") return HandleUndo(line);
  if (word == "UNDO-YES") return HandleUndoAnswer(line, true);
  if (word == "UNDO-NO") return HandleUndoAnswer(line, false);
  if (line == "REMATCH") return HandleRematch();
  if (line == "REMATCH-YES") return HandleRematchAnswer(true);
  if (line == "REMATCH-NO") return HandleRematchAnswer(false);
  Fail(End::Malformed);
}

void Session::HandleGame(std::string_view line) {
  if (arriving_ || (playing_ && !rematchAgreed_)) return Fail(End::Malformed);
  const auto words = Words(line);
  if (!words || words->size() != 6) return Fail(End::Malformed);
  const std::string_view layout = (*words)[1];
  const std::string_view rotation = (*words)[2];
  const std::optional<std::size_t> pair = ReadNumber((*words)[3], 1);
  const std::optional<std::size_t> seat = ReadNumber((*words)[4], 1);
  const std::optional<std::size_t> count = ReadCount((*words)[5]);
  if ((layout != "A" && layout != "B") || (rotation != "on" && rotation != "off") || !pair || *pair < 1 ||
      *pair > kColourPairCount || !seat || *seat < 1 || *seat > 2 || !count) {
    return Fail(End::Malformed);
  }
  // A rematch starts from nothing.
  if (rematchAgreed_ && *count != 0) return Fail(End::Malformed);
  GameSetup setup;
  setup.StartLayout = layout == "A" ? Layout::FigA : Layout::FigB;
  setup.RotationRule = rotation == "on" ? Rotation::Allowed : Rotation::NotAllowed;
  setup = WithColourPair(setup, static_cast<int>(*pair));
  Arriving arriving{Game(), static_cast<int>(*seat), *count};
  arriving.game.Start(setup);
  if (*count == 0) return StartPlaying(std::move(arriving.game), arriving.guestSeat);
  arriving_ = std::move(arriving);
}

void Session::HandlePast(std::string_view line) {
  if (!arriving_) return Fail(End::Malformed);
  const auto words = Words(line);
  if (!words || words->size() < 2 || words->size() - 1 > kMovesPerPastLine ||
      words->size() - 1 > arriving_->remaining) {
    return Fail(End::Malformed);
  }
  for (std::size_t i = 1; i < words->size(); ++i) {
    const std::optional<Move> move = ReadMove((*words)[i]);
    if (!move) return Fail(End::Malformed);
    if (!Accepted(arriving_->game.Play(*move))) return Fail(End::IllegalMove);
  }
  arriving_->remaining -= words->size() - 1;
  if (arriving_->remaining > 0) return;
  Arriving arrived = std::move(*arriving_);
  arriving_.reset();
  StartPlaying(std::move(arrived.game), arrived.guestSeat);
}

// Every UNDO is answered exactly once, so a question about the game being
// replaced is answered now, before the new game; and the answer to ours,
// still on its way, is known for what it is.
void Session::CloseUndoQuestions() {
  if (peerUndo_) Send("UNDO-NO " + std::to_string(*std::exchange(peerUndo_, std::nullopt)));
  if (ourUndo_) staleUndo_ = std::exchange(ourUndo_, std::nullopt);
}

void Session::StartPlaying(Game game, int guestSeat) {
  CloseUndoQuestions();
  game_ = std::move(game);
  guestSeat_ = guestSeat;
  playing_ = true;
  ourRematch_ = peerRematch_ = rematchAgreed_ = false;
  if (role_ == Role::Guest) {
    const std::span<const Move> moves = game_.PlayedMoves();
    events_.emplace_back(event::GameReceived{game_.Settings(), guestSeat_, {moves.begin(), moves.end()}});
  }
}

void Session::HandleMove(std::string_view line) {
  const auto words = Words(line);
  const std::optional<Move> move = words && words->size() == 2 ? ReadMove((*words)[1]) : std::nullopt;
  if (!move || rematchAgreed_) return Fail(End::Malformed);
  if (!InProgress(game_.State())) return Fail(End::IllegalMove);
  // A side waiting for the answer to its UNDO makes no move.
  if (game_.State().CurrentPlayer != PeerSeat() || peerUndo_) return Fail(End::OutOfTurn);
  if (game_.Played() >= kMaxGameMoves) return Fail(End::Malformed);
  if (!Accepted(game_.Play(*move))) return Fail(End::IllegalMove);
  events_.emplace_back(event::PeerMoved{*move});
}

void Session::HandleUndo(std::string_view line) {
  const auto words = Words(line);
  const std::optional<std::size_t> keep = words && words->size() == 2 ? ReadCount((*words)[1]) : std::nullopt;
  const std::size_t played = game_.Played();
  // Back to just before the asker's latest move: that move, and at most the
  // reply to it, are taken back.
  const bool valid = keep && *keep < played && played - *keep <= 2 && SeatToMoveAt(*keep) == PeerSeat();
  if (!valid || peerUndo_ || rematchAgreed_) return Fail(End::Malformed);
  peerUndo_ = *keep;
  events_.emplace_back(event::UndoAsked{*keep});
}

void Session::HandleUndoAnswer(std::string_view line, bool accepted) {
  const auto words = Words(line);
  const std::optional<std::size_t> keep = words && words->size() == 2 ? ReadCount((*words)[1]) : std::nullopt;
  // The answer about the game before this one comes before any other.
  if (staleUndo_) {
    if (keep != staleUndo_) return Fail(End::Malformed);
    staleUndo_.reset();
    return;
  }
  if (!keep || !ourUndo_ || *ourUndo_ != *keep) return Fail(End::Malformed);
  ourUndo_.reset();
  if (accepted) GoBackTo(*keep);
  events_.emplace_back(event::UndoAnswered{accepted, *keep});
}

void Session::HandleRematch() {
  if (game_.State().Winner == 0 || peerRematch_ || rematchAgreed_) return Fail(End::Malformed);
  if (ourRematch_) {
    // Both offered at once: that is an agreement.
    ourRematch_ = false;
    rematchAgreed_ = true;
    events_.emplace_back(event::RematchAnswered{true});
    return;
  }
  peerRematch_ = true;
  events_.emplace_back(event::RematchAsked{});
}

void Session::HandleRematchAnswer(bool accepted) {
  if (!ourRematch_) return Fail(End::Malformed);
  ourRematch_ = false;
  rematchAgreed_ = accepted;
  events_.emplace_back(event::RematchAnswered{accepted});
}

void Session::HandleBye(std::string_view line) {
  const auto [bye, rest] = Keyword(line);
  const auto [reason, text] = Keyword(rest);
  const bool wordOk = !reason.empty() && reason.size() <= kLongestReason &&
                      std::all_of(reason.begin(), reason.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  if (!wordOk) return Fail(End::Malformed);
  const std::string shown = PlainText(text, kMaxByeTextCharacters);
  if (reason == "version") {
    const std::optional<std::size_t> version = ReadNumber(Keyword(text).first, kLongestVersion);
    return Finish(End::WrongVersion, shown, version ? static_cast<int>(*version) : 0);
  }
  static constexpr std::pair<std::string_view, End> kKnown[] = {
      {"left", End::PeerLeft}, {"declined", End::PeerDeclined}, {"code", End::WrongCode},
      {"busy", End::Busy},     {"locked", End::Locked},         {"timeout", End::HandshakeTimeout},
  };
  for (const auto& [known, why] : kKnown) {
    if (reason == known) return Finish(why, shown);
  }
  // Any other reason is the peer's own: the player is shown it with the text.
  Finish(End::PeerGaveUp, PlainText(rest, kMaxByeTextCharacters));
}

void Session::GoBackTo(std::size_t played) {
  if (played >= game_.Played()) return;
  // Stepping back and playing the move again drops the moves that could be
  // redone: a network game has no redo.
  if (played == 0) {
    game_.Start(game_.Settings());
  } else {
    const Move last = game_.Moves()[played - 1];
    game_.GoTo(played - 1);
    game_.Play(last);
  }
}

bool Session::OfferGame(const GameSetup& setup, int guestSeat, std::span<const Move> moves) {
  if (role_ != Role::Host || over_ || phase_ != Phase::Authenticated || arriving_) return false;
  if ((playing_ && !rematchAgreed_) || (guestSeat != 1 && guestSeat != 2)) return false;
  const int pair = ColourPairOf(setup);
  Game game;
  game.Start(WithColourPair(setup, pair));
  for (const Move move : moves.first(std::min(moves.size(), kMaxGameMoves))) {
    if (!Accepted(game.Play(move))) break;  // only what the rules accept is ever sent
  }
  const std::span<const Move> played = game.PlayedMoves();
  CloseUndoQuestions();
  Send("GAME " + std::string(setup.StartLayout == Layout::FigA ? "A" : "B") + ' ' +
       (setup.RotationRule == Rotation::Allowed ? "on" : "off") + ' ' + std::to_string(pair) + ' ' +
       std::to_string(guestSeat) + ' ' + std::to_string(played.size()));
  for (std::size_t first = 0; first < played.size(); first += kMovesPerPastLine) {
    std::string line = "PAST";
    for (const Move move : played.subspan(first, std::min(kMovesPerPastLine, played.size() - first))) {
      line += ' ' + move.Notation();
    }
    Send(line);
  }
  StartPlaying(std::move(game), guestSeat);
  return true;
}

bool Session::PlayLocal(Move move) {
  if (!InGame() || ourUndo_ || rematchAgreed_ || !InProgress(game_.State())) return false;
  if (game_.State().CurrentPlayer != LocalSeat() || game_.Played() >= kMaxGameMoves) return false;
  if (!Accepted(game_.Play(move))) return false;
  Send("MOVE " + move.Notation());
  return true;
}

bool Session::AskUndo() {
  // Not while a rematch is talked about: the game the answer would change may
  // be gone by the time it comes.
  if (!InGame() || ourUndo_ || peerUndo_ || ourRematch_ || peerRematch_ || rematchAgreed_) return false;
  const std::size_t played = game_.Played();
  std::optional<std::size_t> keep;
  if (played >= 1 && SeatToMoveAt(played - 1) == LocalSeat()) keep = played - 1;
  else if (played >= 2) keep = played - 2;
  if (!keep) return false;
  ourUndo_ = keep;
  Send("UNDO " + std::to_string(*keep));
  return true;
}

void Session::AnswerUndo(bool accept) {
  if (over_ || !peerUndo_) return;
  const std::size_t keep = *std::exchange(peerUndo_, std::nullopt);
  Send((accept ? "UNDO-YES " : "UNDO-NO ") + std::to_string(keep));
  if (accept) GoBackTo(keep);
}

bool Session::AskRematch() {
  // Not while an undo is asked: the answer could take the win away before
  // the offer arrives.
  if (!InGame() || game_.State().Winner == 0 || ourRematch_ || rematchAgreed_ || ourUndo_ || peerUndo_) return false;
  if (peerRematch_) {
    AnswerRematch(true);
    return true;
  }
  ourRematch_ = true;
  Send("REMATCH");
  return true;
}

void Session::AnswerRematch(bool accept) {
  if (over_ || !peerRematch_) return;
  peerRematch_ = false;
  // An undo since the offer took the win away: there is nothing to rematch.
  rematchAgreed_ = accept && game_.State().Winner != 0;
  accept = rematchAgreed_;
  Send(accept ? "REMATCH-YES" : "REMATCH-NO");
}

void Session::Leave(End why) {
  if (over_) return;
  Fail(why == End::PeerDeclined ? why : End::LeftHere);
}

Continuation HowItContinues(const Game& board, int guestSeat, const GameSetup& setup, std::span<const Move> moves) {
  if (!(board.Settings() == setup)) return Continuation::Differs;
  const std::span<const Move> ours = board.PlayedMoves();
  const auto startsWith = [](std::span<const Move> longer, std::span<const Move> shorter) {
    return longer.size() >= shorter.size() && std::equal(shorter.begin(), shorter.end(), longer.begin());
  };
  if (startsWith(moves, ours)) return Continuation::Continues;
  if (moves.size() + 1 == ours.size() && startsWith(ours, moves) && SeatToMoveAt(moves.size()) == guestSeat) {
    return Continuation::DropsOwnLastMove;
  }
  return Continuation::Differs;
}

}  // namespace kolmaret::net
