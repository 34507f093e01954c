// SPDX-License-Identifier: MIT
// The engine program's text protocol: commands read, answers written.
#include "engine/protocol.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/review.h"
#include "engine/search.h"
#include "rules/check_five.h"
#include "rules/move.h"

namespace kolmaret::engine {

namespace {

constexpr int kMaxPerftDepth = 6;  // deeper runs for hours and cannot be stopped
// Caps the depth that both go and analyse accept, kept two below kMaxPly.
constexpr int kMaxGoDepth = kMaxPly - 2;
// One day in milliseconds (24 × 60 × 60 × 1000 = 86,400,000), the longest movetime that go and
// analyse accept.
constexpr std::int64_t kMaxMovetimeMs = 24LL * 60 * 60 * 1000;

// Splits only on runs of spaces and tabs, and the views point into line, so they live only as long
// as the caller's text. For "go  depth\t5" it yields go, depth and 5. A line of blanks yields
// nothing, which Handle answers as an empty line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// A whole number from `least` to `most` in plain digits, or nothing.
std::optional<std::int64_t> Number(std::string_view word, std::int64_t least, std::int64_t most) {
  // At most 12 digits keeps the value below 10^12, far inside int64, so from_chars cannot overflow
  // once every character is a digit. A sign, a space or an empty word is refused, while leading
  // zeros pass ("007" reads as 7).
  if (word.empty() || word.size() > 12) return std::nullopt;
  if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::int64_t value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value);
  if (value < least || value > most) return std::nullopt;
  return value;
}

// Only tab and printable ASCII pass. A stray '\r' inside the line, or any byte from 0x7F up, makes
// the whole line an error.
bool IsText(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte < 0x7F);
  });
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "'" + std::string.
std::string Quoted(std::string_view word) {
  // Echoes at most 32 characters of the word, so an error answer never repeats a long line in
  // full.
  std::string text(1, '\'');
  text += word.substr(0, 32);
  text += '\'';
  return text;
}

std::string Notation(Move move) { return ToCoreMove(move).Notation(); }
// An empty best or played move is written as the word none instead of being converted to core
// notation.
std::string NotationOrNone(Move move) { return move.IsNone() ? "none" : Notation(move); }

// One analyse answer: the ply index, then that position's score, depth and best move, then the
// move actually played from it and its judgement word.
std::string AnalysisLine(std::size_t ply, const ReviewedPosition& reviewed) {
  return "analysis " + std::to_string(ply) + " score " + reviewed.analysis.score.Text() + " depth " +
         std::to_string(reviewed.analysis.depth) + " bestmove " + NotationOrNone(reviewed.analysis.best) + " played " +
         NotationOrNone(reviewed.move.played) + " judgement " + std::string(JudgementWord(reviewed.move.kind));
}

}  // namespace

// The weak levels' noise, a few hundredths, fits in the room left.
static_assert(kLineCount * kMostLineWorth + kMostDoubleThreat + kMostShiftToFive + kMostTempo < kMateBound - 1000,
              "the largest weights keep an estimate below a proven win");

// Splits at every comma and keeps empty fields, so "1,,2" or a trailing comma gives an empty field
// that Number rejects. Exactly seven fields must result.
std::optional<EvalWeights> ParseWeights(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    fields.push_back(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  constexpr std::size_t kFieldCount = 7;
  if (fields.size() != kFieldCount) return std::nullopt;
  // The upper bound of each field, in order: four line worths, then double threat, shift to five
  // and tempo.
  const std::array<int, kFieldCount> most{kMostLineWorth, kMostLineWorth,    kMostLineWorth,   kMostLineWorth,
                                          kMostDoubleThreat, kMostShiftToFive, kMostTempo};
  std::array<int, kFieldCount> values{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto value = Number(fields[i], 0, most[i]);
    if (!value) return std::nullopt;
    values[i] = static_cast<int>(*value);
  }
  EvalWeights weights;
  // The four line worths go to lineWorth[1] through lineWorth[4], so index n holds the worth of a
  // line with n pieces and lineWorth[0] keeps its default. For example, "3,9,27,81,..." sets
  // lineWorth[4] to 81.
  std::copy(values.begin(), values.begin() + 4, weights.lineWorth.begin() + 1);
  weights.doubleThreat = values[4];
  weights.shiftToFive = values[5];
  weights.tempo = values[6];
  return weights;
}

// No arguments gives the default weights. Anything other than exactly --weights plus one
// well-formed value is refused.
std::optional<EvalWeights> WeightsFromArguments(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return EvalWeights{};
  if (arguments.size() == 2 && arguments[0] == "--weights") return ParseWeights(arguments[1]);
  return std::nullopt;
}

Session::Session(std::ostream& out, const EvalWeights& weights) : out_(out), weights_(weights) {}

// Stops and joins any search thread first, so the thread never outlives out_ or the members its
// lambda reads.
Session::~Session() { StopSearch(); }

void Session::Error(std::string_view reason) { Answer("error " + std::string(reason)); }

// The mutex keeps a search thread's info, analysis and bestmove lines from interleaving with
// answers from the reading thread. Flushing each line lets the reader act on it at once.
void Session::Answer(std::string_view text) {
  const std::lock_guard lock(outMutex_);
  out_ << text << '\n';
  out_.flush();
}

bool Session::Searching() { return searching_.load(); }

// Raises stop_ for the search to notice, then joins, so its final answer has been written. It then
// lowers stop_ so the next search starts clear. With no thread running, it only resets the flag.
void Session::StopSearch() {
  stop_ = true;
  if (search_.joinable()) search_.join();
  stop_ = false;
}

void Session::WaitForSearch() {
  if (search_.joinable()) search_.join();
}

// Returns false only for quit. Every other line returns true, though stop, a valid threads and a
// valid position write no answer.
bool Session::Handle(std::string_view line) {
  if (!IsText(line)) {
    Answer("error the line holds a byte that is not text");
    return true;
  }
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) {
    Answer("error empty line");
    return true;
  }
  const std::string_view command = words.front();
  if (command == "quit") {
    StopSearch();
    return false;
  }
  // Stop, threads and isready are served even during a search. The commands below read or replace
  // position_ or search_, so they are refused while searching_ is set.
  if (command == "stop") {
    StopSearch();
  } else if (command == "threads") {
    SetThreads(words);
  } else if (command == "isready") {
    if (words.size() != 1) Answer("error isready takes nothing more");
    else Answer("readyok");
  } else if (command == "position" || command == "legal" || command == "perft" || command == "go" ||
             command == "analyse") {
    if (Searching()) {
      Answer("error a search is running; stop it first");
    } else {
      // searching_ is cleared just before the thread's last answer, so the thread may still be
      // finishing. Joining here waits for it, because assigning to a joinable std::thread
      // terminates the program.
      if (search_.joinable()) search_.join();
      if (command == "position") SetPosition(words);
      else if (command == "legal") Legal();
      else if (command == "perft") RunPerft(words);
      else if (command == "go") Go(words);
      else Analyse(words);
    }
  } else {
    Answer("error unknown command " + Quoted(command));
  }
  return true;
}

// Checks everything before changing any state, so on an error the old position, history and moves
// stay. A rule with no moves word, or a moves word with nothing after it, gives the start
// position.
void Session::SetPosition(const std::vector<std::string_view>& words) {
  if (words.size() < 3) {
    Answer("error position needs a layout (a or b) and a rule (rotation or norotation)");
    return;
  }
  if (words[1] != "a" && words[1] != "b") {
    Answer("error layout " + Quoted(words[1]) + " is neither a nor b");
    return;
  }
  if (words[2] != "rotation" && words[2] != "norotation") {
    Answer("error rule " + Quoted(words[2]) + " is neither rotation nor norotation");
    return;
  }
  if (words.size() > 3 && words[3] != "moves") {
    Answer("error expected 'moves' after the rule, not " + Quoted(words[3]));
    return;
  }
  // The first bad move counts, whether it is unreadable or not legal.
  std::vector<kolmaret::Move> moves;
  // Left at words.size() when every move word parses.
  std::size_t unreadable = words.size();
  std::string why;
  for (std::size_t i = 4; i < words.size(); ++i) {
    const ParsedMove parsed = ParseMove(words[i]);
    if (!parsed.move) {
      unreadable = i;
      why = parsed.error;
      break;
    }
    moves.push_back(*parsed.move);
  }
  const Layout layout = words[1] == "a" ? Layout::FigA : Layout::FigB;
  const Rotation rotation = words[2] == "rotation" ? Rotation::Allowed : Rotation::NotAllowed;
  Replay replay = ReplayMoves(layout, rotation, moves);
  // Only the moves before an unreadable word are replayed, so if that replay fails, its failure is
  // the earlier bad move and is the one reported.
  if (!replay.position || unreadable < words.size()) {
    // bad is the index of the word quoted, and the answer numbers it bad − 3, so word 4 is move 1.
    const std::size_t bad = replay.position ? unreadable : static_cast<std::size_t>(replay.badMove) + 3;
    Error("move " + std::to_string(bad - 3) + " " + Quoted(words[bad]) + ": " + (replay.position ? why : replay.error));
    return;
  }
  // Committed only after every move has replayed, so all the fields describe the same game.
  position_ = *replay.position;
  history_ = std::move(replay.history);
  layout_ = layout;
  rotation_ = rotation;
  moves_ = std::move(moves);
}

void Session::SetThreads(const std::vector<std::string_view>& words) {
  // Exactly one count, from 1 to kMostThreads.
  const auto count = words.size() == 2 ? Number(words[1], 1, kMostThreads) : std::nullopt;
  if (!count) {
    Answer("error threads takes a count from 1 to " + std::to_string(kMostThreads));
    return;
  }
  // Read by the next go; one under way keeps its own.
  threads_ = static_cast<int>(*count);
}

void Session::Legal() {
  MoveList list;
  GenerateMoves(position_, list);
  std::vector<std::string> notations;
  for (const Move move : list) notations.push_back(Notation(move));
  // Sorting the notations makes the answer independent of the order in which moves are generated.
  std::sort(notations.begin(), notations.end());
  std::string text = "legal";
  for (const std::string& notation : notations) {
    text += ' ';
    text += notation;
  }
  Answer(text);
}

void Session::RunPerft(const std::vector<std::string_view>& words) {
  // Depth 0 is accepted and is passed to Perft unchanged.
  const auto depth = words.size() == 2 ? Number(words[1], 0, kMaxPerftDepth) : std::nullopt;
  if (!depth) {
    Answer("error perft takes one depth from 0 to " + std::to_string(kMaxPerftDepth));
    return;
  }
  Answer("perft " + std::to_string(*depth) + " " + std::to_string(Perft(position_, static_cast<int>(*depth))));
}

void Session::Go(const std::vector<std::string_view>& words) {
  std::optional<Limits> limits;
  // Only the three-word forms are read. Anything else leaves limits empty and falls through to the
  // single error below.
  if (words.size() == 3) {
    if (words[1] == "depth") {
      if (auto depth = Number(words[2], 1, kMaxGoDepth)) limits = Limits{.depth = static_cast<int>(*depth)};
    } else if (words[1] == "movetime") {
      // Level 5's search for the time given: a match at any pace then plays the strongest.
      if (auto ms = Number(words[2], 1, kMaxMovetimeMs)) {
        limits = Limits{.movetimeMs = *ms, .threatNodes = LevelLimits(kStrongestLevel).threatNodes};
      }
    } else if (words[1] == "level") {
      if (auto level = Number(words[2], kWeakestLevel, kStrongestLevel)) limits = LevelLimits(static_cast<int>(*level));
    }
  }
  // Levels below the strongest play alone: each keeps its own strength and
  // plays the same way every time.
  if (limits && (words[1] != "level" || words[2] == std::to_string(kStrongestLevel))) limits->threads = threads_;
  if (limits) limits->weights = weights_;
  if (!limits) {
    Answer("error go takes depth 1-" + std::to_string(kMaxGoDepth) + ", movetime 1-" + std::to_string(kMaxMovetimeMs) +
           " or level 1-5");
    return;
  }
  if (position_.GameOver()) {
    Answer("error game over");
    return;
  }
  // Both flags are set before the thread starts, so a command arriving right after go already sees
  // the search as running.
  stop_ = false;
  searching_ = true;
  // The thread reads position_, history_ and table_ without a lock. Handle refuses the commands
  // that would change them while searching_ is set and joins before running them.
  search_ = std::thread([this, limits = *limits] {
    const auto info = [this](const SearchInfo& found) {
      std::string text = "info depth " + std::to_string(found.depth) + " score " + found.score.Text() + " nodes " +
                         std::to_string(found.nodes) + " nps " + std::to_string(found.nodesPerSecond) + " pv";
      for (const Move move : found.pv) {
        text += ' ';
        text += Notation(move);
      }
      Answer(text);
    };
    const SearchResult result = Search(table_, position_, limits, stop_, info, history_);
    // Cleared first: whoever reads the answer may send the next go at once,
    // which then joins this thread.
    searching_ = false;
    Answer("bestmove " + Notation(result.best));
  });
}

void Session::Analyse(const std::vector<std::string_view>& words) {
  std::optional<ReviewOptions> options;
  // A bare analyse takes ReviewOptions' defaults. The depth form sets movetimeMs to 0, so only the
  // depth bounds each position.
  if (words.size() == 1) {
    options = ReviewOptions{};
  } else if (words.size() == 3) {
    if (words[1] == "movetime") {
      if (auto ms = Number(words[2], 1, kMaxMovetimeMs)) options = ReviewOptions{.movetimeMs = *ms};
    } else if (words[1] == "depth") {
      if (auto depth = Number(words[2], 1, kMaxGoDepth)) {
        options = ReviewOptions{.movetimeMs = 0, .depth = static_cast<int>(*depth)};
      }
    }
  }
  if (options) options->weights = weights_;
  if (!options) {
    Answer("error analyse takes nothing, movetime 1-" + std::to_string(kMaxMovetimeMs) + " or depth 1-" +
           std::to_string(kMaxGoDepth));
    return;
  }
  stop_ = false;
  searching_ = true;
  // The game is moved into the thread, so a later position command cannot change the review under
  // way.
  Review game{.layout = layout_, .rotation = rotation_, .moves = moves_, .positions = {}};
  search_ = std::thread([this, options = *options, review = std::move(game)]() mutable {
    // A position's line waits for the next one, which judges its move.
    const auto progress = [this](std::size_t index, const Review& reviewed) {
      if (index > 0) Answer(AnalysisLine(index - 1, reviewed.positions[index - 1]));
    };
    RunReview(review, options, stop_, progress);
    // The last position has no successor to judge its move, so its line is written here. This also
    // happens after a stop, since RunReview returns having pushed only finished positions.
    if (!review.positions.empty()) Answer(AnalysisLine(review.positions.size() - 1, review.positions.back()));
    searching_ = false;
    // Counts the positions analysed, which after a stop can be fewer than the game's moves plus
    // one.
    Answer("analysed " + std::to_string(review.positions.size()));
  });
}

void RunProtocol(std::istream& in, std::ostream& out, const EvalWeights& weights) {
  Session session(out, weights);
  std::string line;
  // Reads bytes straight from the stream buffer, so a line's length can be capped while it is
  // read.
  std::streambuf* source = in.rdbuf();
  for (;;) {
    line.clear();
    bool tooLong = false;
    bool ended = false;
    for (;;) {
      const int c = source->sbumpc();
      if (c == std::char_traits<char>::eof()) {
        ended = true;
        break;
      }
      if (c == '\n') break;
      // Bytes past kMaxLineLength are dropped but still consumed up to the newline, so the next
      // line starts clean.
      if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(c));
      else tooLong = true;
    }
    // End of input with nothing pending ends the loop. A last line without a newline is still
    // handled below.
    if (ended && line.empty() && !tooLong) break;
    // Drops the '\r' of a CRLF line end, which IsText would otherwise reject.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (tooLong) {
      session.Error("the line is longer than " + std::to_string(kMaxLineLength) + " characters");
    } else if (!session.Handle(line)) {
      break;
    }
    if (ended) break;
  }
  // Stops any search still running when input ends or quit arrives, before the session is
  // destroyed.
  session.StopSearch();
}

}  // namespace kolmaret::engine
