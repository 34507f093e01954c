// SPDX-License-Identifier: MIT
// The puzzle collection's text file: written from puzzles, read back strictly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learn/puzzle.h"

namespace kolmaret::learn {

// The shipped collection's name, in the game's data folder beside its sound.
inline constexpr std::string_view kPuzzleCollectionFileName = "puzzles.txt";

// The first line of every collection; the number after it is the version.
inline constexpr std::string_view kPuzzleFileMagic = "KOLMARET-PUZZLES";
inline constexpr int kPuzzleFileVersion = 1;

// What a reader takes at most, so no file can ask for unbounded memory or
// time: replaying a puzzle's moves costs about a microsecond a move.
inline constexpr std::int64_t kLargestPuzzleFile = 4 * 1024 * 1024;
inline constexpr std::size_t kLongestPuzzleLine = 4096;
inline constexpr int kMostPuzzlesInAFile = 10000;
inline constexpr int kLongestPuzzleId = 40;
inline constexpr int kMostTempting = 99;
inline constexpr int kLowestPuzzleRating = 100;
inline constexpr int kHighestPuzzleRating = 3500;

// Why some bytes are no collection. `line` counts from 1 (0 for the file as
// a whole); `detail` is the text at fault, shown as plain text, so that the
// window can say the kind in the player's language and quote it.
struct PuzzleFileError {
  enum class Kind {
    TooLarge,         // detail: the size in bytes
    NotText,          // a byte no text file holds
    NotPuzzleFile,    // the first line is not "KOLMARET-PUZZLES <version>"
    NewerVersion,     // detail: the version, which this program does not know
    LineTooLong,      // detail: the length
    TooManyPuzzles,   // detail: the limit
    MissingFields,    // fewer than the seven fields before the moves
    BadId,            // detail: the id (empty, too long or other characters)
    DuplicateId,      // detail: the id, already used on an earlier line
    BadLayout,        // detail: not "a" or "b"
    BadRotation,      // detail: not "rotation" or "norotation"
    BadWinIn,         // detail: not a number from 1 to 5
    BadTempting,      // detail: not a number from 0 to kMostTempting
    BadRating,        // detail: not a number within the rating bounds
    BadMove,          // detail: the move and why the notation is wrong
    IllegalMove,      // detail: the move number and the move, which the rules refuse there
    GameOver,         // detail: the move number: the game is won by then
    BadAnswer,        // detail: the answer and why the notation is wrong
    IllegalAnswer,    // detail: the answer, which the rules refuse there
    AnswerWinsAtOnce,  // detail: the answer, which makes five at once though N is more than 1
    AnswerDoesNotWin,  // detail: the answer, which makes no five though N is 1
  };

  Kind kind;
  int line = 0;
  std::string detail{};

  friend bool operator==(const PuzzleFileError&, const PuzzleFileError&) = default;
};

// The error in plain English, line first: "line 4: the answer 3Um is not a
// legal move there".
std::string Describe(const PuzzleFileError& error);

// Either the puzzles, in file order, or the first error; never part of a file.
struct PuzzleFileRead {
  std::vector<Puzzle> puzzles;
  std::optional<PuzzleFileError> error;
};

// Reads a collection. Each puzzle's moves are replayed on the rules core:
// every one legal, the game not won after them, the answer legal there and,
// cheaply checked, winning at once exactly when N is 1. Whether the win is
// forced, exact and unique is the proof's to say (oracle/puzzle_proof.h).
PuzzleFileRead ReadPuzzleFile(std::string_view text);

// The bytes of a collection: the header, a comment naming the fields, one
// line a puzzle. ReadPuzzleFile gives the same puzzles back.
std::string PuzzleFileText(std::span<const Puzzle> puzzles);

}  // namespace kolmaret::learn
