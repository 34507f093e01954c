// SPDX-License-Identifier: MIT
// The player's puzzle record (solved, failed, ratings) and picking the next puzzle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "learn/glicko2.h"
#include "learn/puzzle.h"

namespace kolmaret::learn {

// How many of the player's ratings the record keeps, the oldest dropped first.
inline constexpr std::size_t kMostRatingHistory = 1000;

// What a player has done with the puzzles: the puzzles solved, those tried
// and not solved yet, the player's rating with its history (the rating after
// each rated attempt, oldest first), and each tried puzzle's rating as this
// player's results have moved it.
struct PuzzleRecord {
  Rating player;
  std::vector<double> history;
  std::set<std::string, std::less<>> solved;
  std::set<std::string, std::less<>> failed;
  std::map<std::string, Rating, std::less<>> puzzleRatings;

  friend bool operator==(const PuzzleRecord&, const PuzzleRecord&) = default;
};

// The puzzle's rating for this player: as results moved it, or its starting
// rating with an unrated deviation.
Rating PuzzleRating(const PuzzleRecord& record, const Puzzle& puzzle);

// Rates an attempt for the player and the puzzle (Glicko-2) and remembers it:
// solved, or failed until solved. A puzzle solved before is not rated again.
void RecordAttempt(PuzzleRecord& record, const Puzzle& puzzle, bool solved);

// How many of the puzzles nearest the player's rating the pick draws from.
inline constexpr std::size_t kPickAmong = 5;

// The index in `puzzles` of the next one to show, or nothing when all are
// solved: among those not solved, the untried if any, else the failed; never
// `lastShown` unless nothing else is left; one of the kPickAmong nearest the
// player's rating, chosen by `seed` (the same seed, the same pick).
std::optional<std::size_t> PickPuzzle(const std::vector<Puzzle>& puzzles, const PuzzleRecord& record,
                                      std::string_view lastShown, std::uint64_t seed);

// The record as text to keep in the player's data folder, and read back.
// What is read back is untrusted: the reader accepts only what the writer
// writes, within bounds, and names the first bad line.
std::string WritePuzzleRecord(const PuzzleRecord& record);

struct PuzzleRecordRead {
  std::optional<PuzzleRecord> record;
  std::string error;  // "line 3: ..." when there is no record
};
PuzzleRecordRead ReadPuzzleRecord(std::string_view text);

// The most bytes a record may have; the writer never exceeds it for a record
// within the bounds below.
inline constexpr std::size_t kMostRecordBytes = 4 << 20;
inline constexpr std::size_t kMostRecordPuzzles = 20000;
inline constexpr std::size_t kMostPuzzleIdLength = 64;

// An id as a collection may give one: letters, digits, '-' and '_', not empty, bounded.
bool ValidPuzzleId(std::string_view id);

}  // namespace kolmaret::learn
