// SPDX-License-Identifier: MIT
// The player's puzzle record (solved, failed, ratings) and picking the next puzzle.
#include "learn/puzzle_picker.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace kolmaret::learn {

namespace {

constexpr std::string_view kHeader = "KOLMARET puzzle record 1";
constexpr std::size_t kMostLineLength = 200;

// The bounds a kept number is held to, and its decimals as written.
struct NumberForm {
  // An open low bound keeps values such as a zero deviation or volatility out of the record.
  double low;  // excluded when `lowOpen`
  bool lowOpen;
  double high;
  int decimals;
};
// Ratings lie from 0 to 5000 and are written with three decimals, so no more than four digits
// before the point, as ParseNumber demands.
constexpr NumberForm kRatingForm{0.0, false, 5000.0, 3};
constexpr NumberForm kDeviationForm{0.0, true, kUnratedDeviation, 3};
constexpr NumberForm kVolatilityForm{0.0, true, 1.0, 6};

double Kept(double value, const NumberForm& form) {
  const double scale = std::pow(10.0, form.decimals);
  const double smallest = form.lowOpen ? form.low + 1.0 / scale : form.low;
  return std::round(std::clamp(value, smallest, form.high) * scale) / scale;
}

// A rating as the record keeps it: rounded to what is written and within
// what is read back, so that the record in memory is the record on disk.
Rating Kept(const Rating& rating) {
  return {Kept(rating.rating, kRatingForm), Kept(rating.deviation, kDeviationForm),
          Kept(rating.volatility, kVolatilityForm)};
}

void AppendNumber(std::string& out, double value, const NumberForm& form) {
  char buffer[32];
  // %.*f writes exactly form.decimals digits after the point, the count ParseNumber insists on;
  // kept values are at most four integer digits, so the buffer is ample.
  const int size = std::snprintf(buffer, sizeof buffer, "%.*f", form.decimals, value);
  out.append(buffer, static_cast<std::size_t>(size));
}

void AppendRating(std::string& out, const Rating& rating) {
  AppendNumber(out, rating.rating, kRatingForm);
  out += ' ';
  AppendNumber(out, rating.deviation, kDeviationForm);
  out += ' ';
  AppendNumber(out, rating.volatility, kVolatilityForm);
}

// Digits, a point and exactly the form's decimals, within its bounds.
std::optional<double> ParseNumber(std::string_view text, const NumberForm& form) {
  const std::size_t point = text.find('.');
  // The point must stand after one to four digits and be followed by exactly the form's decimals:
  // "1500.000" passes as a rating, while "1500.00", ".500" and "1500" fail.
  if (point == std::string_view::npos || point == 0 || point > 4 ||
      text.size() - point - 1 != static_cast<std::size_t>(form.decimals)) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only digits besides the point, so signs, exponents and spaces are refused before from_chars
    // sees the text.
    if (i != point && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The same bounds Kept applies, open low end included, so whatever Kept produces reads back.
  if (value > form.high || value < form.low || (form.lowOpen && value == form.low)) return std::nullopt;
  return value;
}

// Splits on single spaces only: two spaces in a row or a trailing space give an empty word, which
// breaks the word counts the reader checks. An empty line gives one empty word, so words.front()
// always exists.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

// The caller has already checked that three words start at `first`.
std::optional<Rating> ParseRating(const std::vector<std::string_view>& words, std::size_t first) {
  const auto rating = ParseNumber(words[first], kRatingForm);
  const auto deviation = ParseNumber(words[first + 1], kDeviationForm);
  const auto volatility = ParseNumber(words[first + 2], kVolatilityForm);
  if (!rating || !deviation || !volatility) return std::nullopt;
  return Rating{*rating, *deviation, *volatility};
}

// Spreads a seed over all 64 bits, so nearby seeds such as 1 and 2 still give unrelated picks
// after the modulo.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

}  // namespace

bool ValidPuzzleId(std::string_view id) {
  if (id.empty() || id.size() > kMostPuzzleIdLength) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// A puzzle not yet tried starts from its collection rating at the unrated deviation and the
// default volatility, kept as it would be written.
Rating PuzzleRating(const PuzzleRecord& record, const Puzzle& puzzle) {
  if (const auto kept = record.puzzleRatings.find(puzzle.id); kept != record.puzzleRatings.end()) return kept->second;
  return Kept(Rating{static_cast<double>(puzzle.rating), kUnratedDeviation, Rating{}.volatility});
}

void RecordAttempt(PuzzleRecord& record, const Puzzle& puzzle, bool solved) {
  // A solved puzzle is never rated again, and an id the record could not read back is not
  // recorded.
  if (record.solved.contains(puzzle.id) || !ValidPuzzleId(puzzle.id)) return;
  const bool known = record.failed.contains(puzzle.id) || record.puzzleRatings.contains(puzzle.id);
  // Once the record holds kMostRecordPuzzles ids it takes no new puzzle, but one already failed or
  // rated is still rated again.
  if (!known && record.solved.size() + record.failed.size() >= kMostRecordPuzzles) return;
  const RatedAttempt rated = RateAttempt(record.player, PuzzleRating(record, puzzle), solved);
  // Both results pass through Kept, so the ratings in memory equal those the record writes and
  // reads back.
  record.player = Kept(rated.player);
  record.puzzleRatings.insert_or_assign(puzzle.id, Kept(rated.puzzle));
  record.history.push_back(record.player.rating);
  // Only the newest kMostRatingHistory entries stay; one entry over the limit drops the oldest.
  if (record.history.size() > kMostRatingHistory) {
    record.history.erase(record.history.begin(),
                         record.history.begin() + static_cast<std::ptrdiff_t>(record.history.size() - kMostRatingHistory));
  }
  // A solve moves an id out of failed, so an id never sits in both sets, which ReadPuzzleRecord
  // refuses.
  if (solved) {
    record.failed.erase(puzzle.id);
    record.solved.insert(puzzle.id);
  } else {
    record.failed.insert(puzzle.id);
  }
}

// Solved puzzles are never picked; untried ones come before failed ones; the last shown puzzle
// comes back only when nothing else is left, and nullopt means every puzzle is solved.
std::optional<std::size_t> PickPuzzle(const std::vector<Puzzle>& puzzles, const PuzzleRecord& record,
                                      std::string_view lastShown, std::uint64_t seed) {
  std::vector<std::size_t> untried;
  std::vector<std::size_t> failed;
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    const std::string& id = puzzles[i].id;
    if (record.solved.contains(id)) continue;
    if (id == lastShown) {
      last = i;
      continue;
    }
    (record.failed.contains(id) ? failed : untried).push_back(i);
  }
  // Failed puzzles return only once every unsolved puzzle has been tried.
  std::vector<std::size_t>& pool = untried.empty() ? failed : untried;
  if (pool.empty()) return last;

  // The nearest first; equally near, the collection's order.
  const auto distance = [&](std::size_t i) {
    return std::abs(PuzzleRating(record, puzzles[i]).rating - record.player.rating);
  };
  const std::size_t among = std::min(kPickAmong, pool.size());
  // Only the nearest `among` puzzles are ordered, distance first and index second, so ties keep
  // the collection's order.
  std::partial_sort(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(among), pool.end(),
                    [&](std::size_t a, std::size_t b) { return std::tuple(distance(a), a) < std::tuple(distance(b), b); });
  // The seed chooses evenly among those nearest; the same seed, puzzles and record give the same
  // pick, e.g. a pool of 3 below kPickAmong picks SplitMix(seed) % 3.
  return pool[static_cast<std::size_t>(SplitMix(seed) % among)];
}

// The player line comes right after the header, as the reader requires, and every line ends in
// '\n', so the text ends with the line break the reader checks for.
std::string WritePuzzleRecord(const PuzzleRecord& record) {
  std::string out(kHeader);
  out += "\nplayer ";
  AppendRating(out, record.player);
  out += '\n';
  for (const double rating : record.history) {
    out += "history ";
    AppendNumber(out, rating, kRatingForm);
    out += '\n';
  }
  for (const std::string& id : record.solved) out += "solved " + id + '\n';
  for (const std::string& id : record.failed) out += "failed " + id + '\n';
  for (const auto& [id, rating] : record.puzzleRatings) {
    out += "puzzle " + id + ' ';
    AppendRating(out, rating);
    out += '\n';
  }
  return out;
}

PuzzleRecordRead ReadPuzzleRecord(std::string_view text) {
  // Size is checked first, so no oversized record is ever split into lines.
  if (text.size() > kMostRecordBytes) return {std::nullopt, "the record is larger than it can be"};
  // With the text ending in '\n', every find below succeeds, so each line ends at a real line
  // break.
  if (text.empty() || text.back() != '\n') return {std::nullopt, "the record does not end with a line break"};
  PuzzleRecord record;
  bool player = false;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const auto fail = [lineNumber](std::string_view why) {
      return PuzzleRecordRead{std::nullopt, "line " + std::to_string(lineNumber) + ": " + std::string(why)};
    };
    if (line.size() > kMostLineLength) return fail("too long");
    if (lineNumber == 1) {
      if (line != kHeader) return fail("not a puzzle record of this version");
      continue;
    }
    const std::vector<std::string_view> words = Words(line);
    const std::string_view key = words.front();
    if (lineNumber == 2 && key != "player") return fail("the player's rating must come first");
    if (key == "player") {
      if (player) return fail("a second player rating");
      if (words.size() != 4) return fail("a rating is three numbers");
      const auto rating = ParseRating(words, 1);
      if (!rating) return fail("not a rating");
      record.player = *rating;
      player = true;
    } else if (key == "history") {
      if (words.size() != 2) return fail("a history entry is one number");
      const auto rating = ParseNumber(words[1], kRatingForm);
      if (!rating) return fail("not a rating");
      // The same limit RecordAttempt trims to, so a record it wrote always reads back.
      if (record.history.size() == kMostRatingHistory) return fail("too long a history");
      record.history.push_back(*rating);
    } else if (key == "solved" || key == "failed") {
      if (words.size() != 2 || !ValidPuzzleId(words[1])) return fail("not a puzzle id");
      // solved and failed share one limit, as in RecordAttempt, and an id may appear in only one
      // of them.
      if (record.solved.size() + record.failed.size() == kMostRecordPuzzles) return fail("too many puzzles");
      if (record.solved.contains(words[1]) || record.failed.contains(words[1])) return fail("a puzzle named twice");
      (key == "solved" ? record.solved : record.failed).emplace(words[1]);
    } else if (key == "puzzle") {
      if (words.size() != 5 || !ValidPuzzleId(words[1])) return fail("a puzzle's rating is its id and three numbers");
      const auto rating = ParseRating(words, 2);
      if (!rating) return fail("not a rating");
      // Ratings have their own limit, so an id may have a rating without being solved or failed.
      if (record.puzzleRatings.size() == kMostRecordPuzzles) return fail("too many puzzles");
      if (!record.puzzleRatings.emplace(words[1], *rating).second) return fail("a puzzle rated twice");
    } else {
      return fail("not a line of a puzzle record");
    }
  }
  // A record that is only its header is refused, since no rating would be known.
  if (!player) return {std::nullopt, "the record has no player rating"};
  return {std::move(record), {}};
}

}  // namespace kolmaret::learn
