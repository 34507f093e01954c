// SPDX-License-Identifier: MIT
// The game's lines both ways, each checked against the rules and the questions still open.
#include "net/game_protocol.h"

#include <algorithm>
#include <utility>

#include "net/wire.h"
#include "state/board.h"

namespace kolmaret::net {

namespace {

constexpr int kColourPairCount = 5;

std::optional<std::size_t> ReadCount(std::string_view text) {
  const std::optional<std::size_t> count = ReadNumber(text, std::to_string(kMaxGameMoves).size());
  if (!count || *count > kMaxGameMoves) return std::nullopt;
  return count;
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

}  // namespace

GameProtocol::GameProtocol(Role role, std::string name, Outbox& out)
    : role_(role), name_(std::move(name)), out_(out) {}

void GameProtocol::Begin() { out_.Send("NAME " + name_); }

int GameProtocol::LocalSeat() const { return role_ == Role::Guest ? guestSeat_ : Opponent(guestSeat_); }
int GameProtocol::PeerSeat() const { return Opponent(LocalSeat()); }

bool GameProtocol::InGame() const { return !out_.Over() && playing_ && !arriving_; }

void GameProtocol::Ping() {
  ++pingsUnanswered_;
  out_.Send("PING");
}

void GameProtocol::Receive(std::string_view line) {
  const auto [word, rest] = Keyword(line);
  if (!peerNamed_) {
    // The name comes first, once: "NAME" and a space, then any text.
    if (word != "NAME" || line.size() == word.size()) return out_.Fail(End::Malformed);
    peerNamed_ = true;
    peerName_ = PlainText(rest, kMaxNameCharacters);
    out_.Report(event::PeerNamed{peerName_});
    return;
  }
  if (line == "PING") return out_.Send("PONG");
  if (line == "PONG") {
    if (pingsUnanswered_ == 0) return out_.Fail(End::Malformed);
    --pingsUnanswered_;
    return;
  }
  if (role_ == Role::Guest && word == "GAME") return ReceiveGame(line);
  if (role_ == Role::Guest && word == "PAST") return ReceivePast(line);
  if (!InGame()) return out_.Fail(End::Malformed);
  if (word == "MOVE") return ReceiveMove(line);
  if (word == "UNDO") return ReceiveUndo(line);
  if (word == "UNDO-YES") return ReceiveUndoAnswer(line, true);
  if (word == "UNDO-NO") return ReceiveUndoAnswer(line, false);
  if (line == "REMATCH") return ReceiveRematch();
  if (line == "REMATCH-YES") return ReceiveRematchAnswer(true);
  if (line == "REMATCH-NO") return ReceiveRematchAnswer(false);
  out_.Fail(End::Malformed);
}

void GameProtocol::ReceiveGame(std::string_view line) {
  if (arriving_ || (playing_ && !rematchAgreed_)) return out_.Fail(End::Malformed);
  const auto words = Words(line);
  if (!words || words->size() != 6) return out_.Fail(End::Malformed);
  const std::string_view layout = (*words)[1];
  const std::string_view rotation = (*words)[2];
  const std::optional<std::size_t> pair = ReadNumber((*words)[3], 1);
  const std::optional<std::size_t> seat = ReadNumber((*words)[4], 1);
  const std::optional<std::size_t> count = ReadCount((*words)[5]);
  if ((layout != "A" && layout != "B") || (rotation != "on" && rotation != "off") || !pair || *pair < 1 ||
      *pair > kColourPairCount || !seat || *seat < 1 || *seat > 2 || !count) {
    return out_.Fail(End::Malformed);
  }
  // A rematch starts from nothing.
  if (rematchAgreed_ && *count != 0) return out_.Fail(End::Malformed);
  GameSetup setup;
  setup.StartLayout = layout == "A" ? Layout::FigA : Layout::FigB;
  setup.RotationRule = rotation == "on" ? Rotation::Allowed : Rotation::NotAllowed;
  setup = WithColourPair(setup, static_cast<int>(*pair));
  Arriving arriving{Game(), static_cast<int>(*seat), *count};
  arriving.game.Start(setup);
  if (*count == 0) return StartPlaying(std::move(arriving.game), arriving.guestSeat);
  arriving_ = std::move(arriving);
}

void GameProtocol::ReceivePast(std::string_view line) {
  if (!arriving_) return out_.Fail(End::Malformed);
  const auto words = Words(line);
  if (!words || words->size() < 2 || words->size() - 1 > kMovesPerPastLine ||
      words->size() - 1 > arriving_->remaining) {
    return out_.Fail(End::Malformed);
  }
  for (std::size_t i = 1; i < words->size(); ++i) {
    const std::optional<Move> move = ReadMove((*words)[i]);
    if (!move) return out_.Fail(End::Malformed);
    if (!Accepted(arriving_->game.Play(*move))) return out_.Fail(End::IllegalMove);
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
void GameProtocol::CloseUndoQuestions() {
  if (peerUndo_) out_.Send("UNDO-NO " + std::to_string(*std::exchange(peerUndo_, std::nullopt)));
  if (ourUndo_) staleUndo_ = std::exchange(ourUndo_, std::nullopt);
}

void GameProtocol::StartPlaying(Game game, int guestSeat) {
  CloseUndoQuestions();
  game_ = std::move(game);
  guestSeat_ = guestSeat;
  playing_ = true;
  ourRematch_ = peerRematch_ = rematchAgreed_ = false;
  if (role_ == Role::Guest) {
    const std::span<const Move> moves = game_.PlayedMoves();
    out_.Report(event::GameReceived{game_.Settings(), guestSeat_, {moves.begin(), moves.end()}});
  }
}

void GameProtocol::ReceiveMove(std::string_view line) {
  const auto words = Words(line);
  const std::optional<Move> move = words && words->size() == 2 ? ReadMove((*words)[1]) : std::nullopt;
  if (!move || rematchAgreed_) return out_.Fail(End::Malformed);
  if (!InProgress(game_.State())) return out_.Fail(End::IllegalMove);
  // A side waiting for the answer to its UNDO makes no move.
  if (game_.State().CurrentPlayer != PeerSeat() || peerUndo_) return out_.Fail(End::OutOfTurn);
  if (game_.Played() >= kMaxGameMoves) return out_.Fail(End::Malformed);
  if (!Accepted(game_.Play(*move))) return out_.Fail(End::IllegalMove);
  out_.Report(event::PeerMoved{*move});
}

void GameProtocol::ReceiveUndo(std::string_view line) {
  const auto words = Words(line);
  const std::optional<std::size_t> keep = words && words->size() == 2 ? ReadCount((*words)[1]) : std::nullopt;
  const std::size_t played = game_.Played();
  // Back to just before the asker's latest move: that move, and at most the
  // reply to it, are taken back.
  const bool valid = keep && *keep < played && played - *keep <= 2 && SeatToMoveAt(*keep) == PeerSeat();
  if (!valid || peerUndo_ || rematchAgreed_) return out_.Fail(End::Malformed);
  peerUndo_ = *keep;
  out_.Report(event::UndoAsked{*keep});
}

void GameProtocol::ReceiveUndoAnswer(std::string_view line, bool accepted) {
  const auto words = Words(line);
  const std::optional<std::size_t> keep = words && words->size() == 2 ? ReadCount((*words)[1]) : std::nullopt;
  // The answer about the game before this one comes before any other.
  if (staleUndo_) {
    if (keep != staleUndo_) return out_.Fail(End::Malformed);
    staleUndo_.reset();
    return;
  }
  if (!keep || !ourUndo_ || *ourUndo_ != *keep) return out_.Fail(End::Malformed);
  ourUndo_.reset();
  if (accepted) GoBackTo(*keep);
  out_.Report(event::UndoAnswered{accepted, *keep});
}

void GameProtocol::ReceiveRematch() {
  if (game_.State().Winner == 0 || peerRematch_ || rematchAgreed_) return out_.Fail(End::Malformed);
  if (ourRematch_) {
    // Both offered at once: that is an agreement.
    ourRematch_ = false;
    rematchAgreed_ = true;
    out_.Report(event::RematchAnswered{true});
    return;
  }
  peerRematch_ = true;
  out_.Report(event::RematchAsked{});
}

void GameProtocol::ReceiveRematchAnswer(bool accepted) {
  if (!ourRematch_) return out_.Fail(End::Malformed);
  ourRematch_ = false;
  rematchAgreed_ = accepted;
  out_.Report(event::RematchAnswered{accepted});
}

void GameProtocol::GoBackTo(std::size_t played) {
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

bool GameProtocol::OfferGame(const GameSetup& setup, int guestSeat, std::span<const Move> moves) {
  if (role_ != Role::Host || out_.Over() || arriving_) return false;
  if ((playing_ && !rematchAgreed_) || (guestSeat != 1 && guestSeat != 2)) return false;
  const int pair = ColourPairOf(setup);
  Game game;
  game.Start(WithColourPair(setup, pair));
  for (const Move move : moves.first(std::min(moves.size(), kMaxGameMoves))) {
    if (!Accepted(game.Play(move))) break;  // only what the rules accept is ever sent
  }
  const std::span<const Move> played = game.PlayedMoves();
  CloseUndoQuestions();
  out_.Send("GAME " + std::string(setup.StartLayout == Layout::FigA ? "A" : "B") + ' ' +
            (setup.RotationRule == Rotation::Allowed ? "on" : "off") + ' ' + std::to_string(pair) + ' ' +
            std::to_string(guestSeat) + ' ' + std::to_string(played.size()));
  for (std::size_t first = 0; first < played.size(); first += kMovesPerPastLine) {
    std::string line = "PAST";
    for (const Move move : played.subspan(first, std::min(kMovesPerPastLine, played.size() - first))) {
      line += ' ' + move.Notation();
    }
    out_.Send(line);
  }
  StartPlaying(std::move(game), guestSeat);
  return true;
}

bool GameProtocol::PlayLocal(Move move) {
  if (!InGame() || ourUndo_ || rematchAgreed_ || !InProgress(game_.State())) return false;
  if (game_.State().CurrentPlayer != LocalSeat() || game_.Played() >= kMaxGameMoves) return false;
  if (!Accepted(game_.Play(move))) return false;
  out_.Send("MOVE " + move.Notation());
  return true;
}

bool GameProtocol::AskUndo() {
  // Not while a rematch is talked about: the game the answer would change may
  // be gone by the time it comes.
  if (!InGame() || ourUndo_ || peerUndo_ || ourRematch_ || peerRematch_ || rematchAgreed_) return false;
  const std::size_t played = game_.Played();
  std::optional<std::size_t> keep;
  if (played >= 1 && SeatToMoveAt(played - 1) == LocalSeat()) keep = played - 1;
  else if (played >= 2) keep = played - 2;
  if (!keep) return false;
  ourUndo_ = keep;
  out_.Send("UNDO " + std::to_string(*keep));
  return true;
}

void GameProtocol::AnswerUndo(bool accept) {
  if (out_.Over() || !peerUndo_) return;
  const std::size_t keep = *std::exchange(peerUndo_, std::nullopt);
  out_.Send((accept ? "UNDO-YES " : "UNDO-NO ") + std::to_string(keep));
  if (accept) GoBackTo(keep);
}

bool GameProtocol::AskRematch() {
  // Not while an undo is asked: the answer could take the win away before
  // the offer arrives.
  if (!InGame() || game_.State().Winner == 0 || ourRematch_ || rematchAgreed_ || ourUndo_ || peerUndo_) return false;
  if (peerRematch_) {
    AnswerRematch(true);
    return true;
  }
  ourRematch_ = true;
  out_.Send("REMATCH");
  return true;
}

void GameProtocol::AnswerRematch(bool accept) {
  if (out_.Over() || !peerRematch_) return;
  peerRematch_ = false;
  // An undo since the offer took the win away: there is nothing to rematch.
  rematchAgreed_ = accept && game_.State().Winner != 0;
  out_.Send(rematchAgreed_ ? "REMATCH-YES" : "REMATCH-NO");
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
