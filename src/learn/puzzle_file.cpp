// SPDX-License-Identifier: MIT
// The puzzle collection written one line a puzzle and read back field by field, every move replayed.
#include "learn/puzzle_file.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "record/text_check.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace kolmaret::learn {

namespace {

using Kind = PuzzleFileError::Kind;

// The header line PuzzleFileText writes second; it starts with '#', so ReadPuzzleFile skips it as
// a comment like any other '#' line.
constexpr std::string_view kFieldNames = "# id layout rotation win-in answer tempting rating moves-from-the-start...";
// id, layout, rotation, N, answer, tempting, rating; the moves follow.
constexpr std::size_t kFixedFields = 7;

// These words must stay the ones ReadPuzzle accepts for fields 1 and 2, or a written collection
// would not read back.
std::string_view LayoutWord(Layout layout) { return layout == Layout::FigA ? "a" : "b"; }
std::string_view RotationWord(Rotation rotation) { return rotation == Rotation::Allowed ? "rotation" : "norotation"; }

// The same character set the reader demands of every id; empty ids pass here, and only
// ReadPuzzle's length check bounds the other end.
bool IsIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A decimal number as the writer writes it: digits only, no sign, no
// leading zero, within [low, high].
std::optional<int> Number(std::string_view field, int low, int high) {
  // At most nine digits keeps every accepted text below 1,000,000,000, inside an int, so
  // from_chars cannot overflow; a leading zero is refused so "07" fails while "0" passes.
  if (field.empty() || field.size() > 9 || (field.size() > 1 && field.front() == '0')) return std::nullopt;
  if (!std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int value = 0;
  // Every character is already a digit, so the parse consumes the whole field and its result needs
  // no check.
  std::from_chars(field.data(), field.data() + field.size(), value);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Runs of spaces and tabs separate fields and are dropped, so "a  b" gives two fields and a blank
// or all-space line gives none.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

struct LineError {
  Kind kind;
  std::string detail;
};

// One puzzle line, its moves replayed on the rules core.
std::optional<LineError> ReadPuzzle(const std::vector<std::string_view>& fields, Puzzle& puzzle) {
  // The detail is the count found, e.g. "5" for a line with five fields.
  if (fields.size() < kFixedFields) return LineError{Kind::MissingFields, std::to_string(fields.size())};
  const std::string_view id = fields[0];
  // An empty id never reaches this point, since Fields yields no empty field.
  if (id.size() > static_cast<std::size_t>(kLongestPuzzleId) || !std::all_of(id.begin(), id.end(), IsIdCharacter)) {
    return LineError{Kind::BadId, std::string(id)};
  }
  puzzle.id = id;

  if (fields[1] != "a" && fields[1] != "b") return LineError{Kind::BadLayout, std::string(fields[1])};
  puzzle.layout = fields[1] == "a" ? Layout::FigA : Layout::FigB;
  if (fields[2] != "rotation" && fields[2] != "norotation") return LineError{Kind::BadRotation, std::string(fields[2])};
  puzzle.rotation = fields[2] == "rotation" ? Rotation::Allowed : Rotation::NotAllowed;

  const std::optional<int> winIn = Number(fields[3], kMinWinIn, kMaxWinIn);
  if (!winIn) return LineError{Kind::BadWinIn, std::string(fields[3])};
  puzzle.winIn = *winIn;
  const ParsedMove answer = ParseMove(fields[4]);
  if (!answer.move) return LineError{Kind::BadAnswer, std::string(fields[4]) + ": " + answer.error};
  puzzle.answer = *answer.move;
  const std::optional<int> tempting = Number(fields[5], 0, kMostTempting);
  if (!tempting) return LineError{Kind::BadTempting, std::string(fields[5])};
  puzzle.tempting = *tempting;
  const std::optional<int> rating = Number(fields[6], kLowestPuzzleRating, kHighestPuzzleRating);
  if (!rating) return LineError{Kind::BadRating, std::string(fields[6])};
  puzzle.rating = *rating;

  // The moves are replayed from a fresh game of the puzzle's own layout and rotation, so each move
  // is judged in the exact position the file claims.
  GameSetup settings;
  settings.StartLayout = puzzle.layout;
  settings.RotationRule = puzzle.rotation;
  GameState state;
  StartGame(state, settings);
  for (std::size_t i = kFixedFields; i < fields.size(); ++i) {
    // Moves are numbered from 1 in messages: the field at index 7 is move 1.
    const std::string number = std::to_string(i - kFixedFields + 1);
    const ParsedMove parsed = ParseMove(fields[i]);
    // Bad notation is reported before the game-over check, so a malformed move after a win names
    // the notation.
    if (!parsed.move) return LineError{Kind::BadMove, number + " " + std::string(fields[i]) + ": " + parsed.error};
    // A move after the game is won: the detail is the count of moves played so far, e.g. a third
    // move after a win on move 2 reports "2".
    if (state.Winner != 0) return LineError{Kind::GameOver, std::to_string(i - kFixedFields)};
    const Outcome outcome = Play(state, settings, *parsed.move);
    if (outcome != Outcome::Played && outcome != Outcome::Won) {
      return LineError{Kind::IllegalMove, number + " " + std::string(fields[i])};
    }
    puzzle.moves.push_back(*parsed.move);
  }
  // The position must still be open after the last move, since the answer is played from it.
  if (state.Winner != 0) return LineError{Kind::GameOver, std::to_string(puzzle.moves.size())};

  // Taken before the answer is played, because Play hands the turn on and the winner is compared
  // against the side that moved.
  const int mover = state.CurrentPlayer;
  const Outcome outcome = Play(state, settings, puzzle.answer);
  if (outcome != Outcome::Played && outcome != Outcome::Won) return LineError{Kind::IllegalAnswer, std::string(fields[4])};
  const bool winsAtOnce = state.Winner == mover;
  // A win in more than 1 cannot be won by its first move, and a win in 1 must be; deeper claims
  // are left to the proof.
  if (winsAtOnce && puzzle.winIn > 1) return LineError{Kind::AnswerWinsAtOnce, std::string(fields[4])};
  if (!winsAtOnce && puzzle.winIn == 1) return LineError{Kind::AnswerDoesNotWin, std::string(fields[4])};
  return std::nullopt;
}

// The puzzle list stays empty, so a failed read never hands back part of a file.
PuzzleFileRead Fail(Kind kind, int line, std::string detail = {}) {
  return {{}, PuzzleFileError{kind, line, std::move(detail)}};
}

}  // namespace

PuzzleFileRead ReadPuzzleFile(std::string_view text) {
  if (std::ssize(text) > kLargestPuzzleFile) return Fail(Kind::TooLarge, 0, std::to_string(text.size()));
  if (const std::size_t at = FirstNonTextByte(text); at != std::string_view::npos) {
    return Fail(Kind::NotText, LineAt(text, at));
  }

  PuzzleFileRead read;
  std::set<std::string, std::less<>> ids;
  int number = 0;
  std::size_t start = 0;
  // The `number == 0` term runs one pass on empty text, so an empty file fails as NotPuzzleFile
  // rather than returning no puzzles.
  while (start < text.size() || number == 0) {
    ++number;
    // A last line without a line break runs to the end of the text; after a final '\n', start
    // equals the size and the loop stops without an extra empty line.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Lines ending in "\r\n" read the same as lines ending in "\n"; the length limit is applied
    // after the '\r' is dropped.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > kLongestPuzzleLine) return Fail(Kind::LineTooLong, number, std::to_string(line.size()));

    const std::vector<std::string_view> fields = Fields(line);
    if (number == 1) {
      // The version must first be a well-formed number, so "KOLMARET-PUZZLES 2" is NewerVersion
      // with detail "2" while "KOLMARET-PUZZLES 01" or "0" is no puzzle file at all.
      if (fields.size() != 2 || fields[0] != kPuzzleFileMagic || !Number(fields[1], 1, 999'999)) {
        return Fail(Kind::NotPuzzleFile, number);
      }
      if (fields[1] != std::to_string(kPuzzleFileVersion)) return Fail(Kind::NewerVersion, number, std::string(fields[1]));
      continue;
    }
    // Blank lines and lines whose first field starts with '#' may stand anywhere after the header.
    if (fields.empty() || fields.front().starts_with('#')) continue;
    // Checked before the next puzzle is read, so exactly kMostPuzzlesInAFile puzzles are accepted
    // and only a further puzzle line fails.
    if (std::ssize(read.puzzles) == kMostPuzzlesInAFile) {
      return Fail(Kind::TooManyPuzzles, number, std::to_string(kMostPuzzlesInAFile));
    }
    Puzzle puzzle;
    if (const std::optional<LineError> error = ReadPuzzle(fields, puzzle)) {
      return Fail(error->kind, number, error->detail);
    }
    // The duplicate check runs after the line is fully validated, so a line that is both invalid
    // and a repeat reports its own error.
    if (!ids.insert(puzzle.id).second) return Fail(Kind::DuplicateId, number, puzzle.id);
    read.puzzles.push_back(std::move(puzzle));
  }
  return read;
}

// Nothing is checked on writing: a puzzle that breaks the reader's rules is written as it stands
// and refused when read back.
std::string PuzzleFileText(std::span<const Puzzle> puzzles) {
  std::string text = std::string(kPuzzleFileMagic) + " " + std::to_string(kPuzzleFileVersion) + "\n";
  text += kFieldNames;
  text += '\n';
  for (const Puzzle& puzzle : puzzles) {
    text += puzzle.id;
    text += ' ';
    text += LayoutWord(puzzle.layout);
    text += ' ';
    text += RotationWord(puzzle.rotation);
    // Fields go in the order ReadPuzzle reads them: N at index 3, answer 4, tempting 5, rating 6,
    // then the moves.
    text += ' ' + std::to_string(puzzle.winIn) + ' ' + puzzle.answer.Notation() + ' ' + std::to_string(puzzle.tempting) + ' ' + std::to_string(puzzle.rating);
    for (const Move move : puzzle.moves) text += ' ' + move.Notation();
    text += '\n';
  }
  return text;
}

// Every Kind has a message, with the detail quoted inside it.
std::string Describe(const PuzzleFileError& error) {
  const std::string& d = error.detail;
  std::string what;
  switch (error.kind) {
    case Kind::TooLarge: what = "the file is too large (" + d + " bytes)"; break;
    case Kind::NotText: what = "the file holds a byte that is not text"; break;
    case Kind::NotPuzzleFile: what = "this is not a puzzle collection: it must begin with \"KOLMARET-PUZZLES 1\""; break;
    case Kind::NewerVersion: what = "the collection is of version " + d + ", which this program cannot read"; break;
    case Kind::LineTooLong: what = "the line is too long (" + d + " characters)"; break;
    case Kind::TooManyPuzzles: what = "the collection holds more than " + d + " puzzles"; break;
    case Kind::MissingFields: what = "a puzzle needs at least 7 fields, this line has " + d; break;
    case Kind::BadId: what = "the id '" + d + "' is not made of letters, digits, '-' and '_' (40 at most)"; break;
    case Kind::DuplicateId: what = "the id '" + d + "' is already used by an earlier puzzle"; break;
    case Kind::BadLayout: what = "the layout '" + d + "' is neither a nor b"; break;
    case Kind::BadRotation: what = "the rule '" + d + "' is neither rotation nor norotation"; break;
    case Kind::BadWinIn: what = "the number of moves '" + d + "' is not a number from 1 to 5"; break;
    case Kind::BadTempting: what = "the count of tempting moves '" + d + "' is not a number from 0 to 99"; break;
    case Kind::BadRating: what = "the rating '" + d + "' is not a number from 100 to 3500"; break;
    case Kind::BadMove: what = "move " + d; break;
    case Kind::IllegalMove: what = "move " + d + " is not a legal move there"; break;
    case Kind::GameOver: what = "the game is already won after move " + d; break;
    case Kind::BadAnswer: what = "the answer " + d; break;
    case Kind::IllegalAnswer: what = "the answer " + d + " is not a legal move there"; break;
    case Kind::AnswerWinsAtOnce: what = "the answer " + d + " wins at once, so this is no win in more than 1"; break;
    case Kind::AnswerDoesNotWin: what = "the answer " + d + " does not make five, so this is no win in 1"; break;
  }
  return error.line > 0 ? "line " + std::to_string(error.line) + ": " + what : what;
}

}  // namespace kolmaret::learn
