// SPDX-License-Identifier: MIT
// DATA.txt written from the moves and read back strictly, line by line, under both layouts.
#include "record/record_file.h"

#include <algorithm>

#include "record/text_check.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace kolmaret {

std::string RecordFileText(std::span<const Move> moves) {
  constexpr std::string_view kLineEnd = "\r\n";
  std::string text = std::to_string(moves.size());
  text += kLineEnd;
  for (const Move move : moves) {
    text += '"';
    text += move.Notation();
    text += '"';
    text += kLineEnd;
  }
  return text;
}

namespace {

using Kind = RecordError::Kind;

constexpr int kCountLine = 1;
constexpr int kFirstMoveLine = 2;

RecordRead Fail(RecordError error) { return {std::nullopt, std::move(error)}; }

// Line 1 as the game writes it: decimal digits, no sign, no leading zero.
bool IsCount(std::string_view line) {
  if (line.empty() || (line.size() > 1 && line.front() == '0')) return false;
  return std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lines of `text` without their ends, up to the first that is no line
// of a record file, whose error comes with them.
struct Lines {
  std::vector<std::string_view> lines;
  std::optional<RecordError> error;
};

Lines SplitLines(std::string_view text) {
  Lines result;
  std::size_t start = 0;
  while (start < text.size()) {
    const int number = static_cast<int>(result.lines.size()) + 1;
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      result.lines.push_back(text.substr(start));
      result.error = RecordError{Kind::CutShort, number};
      return result;
    }
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    result.lines.push_back(line);
    if (line.find('\r') != std::string_view::npos) {
      result.error = RecordError{Kind::BadLine, number};
      return result;
    }
    start = end + 1;
  }
  // One empty line after the last, as an editor may leave it.
  if (result.lines.size() > 1 && result.lines.back().empty()) result.lines.pop_back();
  return result;
}

// Plays `moves` from the start of `settings`; every one must be accepted and
// the last must win.
std::optional<RecordError> Replay(GameState& state, const GameSetup& settings, std::span<const Move> moves) {
  StartGame(state, settings);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const bool afterTheWin = state.Winner != 0;
    const Outcome outcome = Play(state, settings, moves[i]);
    if (outcome == Outcome::Played || outcome == Outcome::Won) continue;
    const int number = static_cast<int>(i) + 1;
    return RecordError{afterTheWin ? Kind::MoveAfterTheWin : Kind::IllegalMove, kFirstMoveLine + number - 1, number,
                       moves[i].Notation()};
  }
  if (state.Winner == 0) return RecordError{Kind::NotWon};
  return std::nullopt;
}

}  // namespace

RecordRead ReadRecord(std::string_view text) {
  if (std::ssize(text) > kLargestReadableFile) return Fail({Kind::TooLarge, 0, 0, {}, std::ssize(text)});
  if (const std::size_t at = FirstNonTextByte(text); at != std::string_view::npos) {
    return Fail({Kind::Binary, LineAt(text, at)});
  }
  if (text.empty()) return Fail({Kind::NotOurFile});
  const Lines split = SplitLines(text);
  // A first line that is no count says more than a cut: this is some other file.
  if (!split.lines.empty() && !IsCount(split.lines.front())) return Fail({Kind::NotOurFile});
  if (split.error) return Fail(*split.error);
  const std::int64_t moveLines = std::ssize(split.lines) - kCountLine;
  if (moveLines > kMostMovesInAFile) return Fail({Kind::TooManyMoves, 0, 0, {}, moveLines});

  Record record;
  bool turns = false;
  for (std::size_t i = 1; i < split.lines.size(); ++i) {
    const std::string_view line = split.lines[i];
    const int number = static_cast<int>(i) + kCountLine;
    if (line.size() < 2 || !line.starts_with('"') || !line.ends_with('"')) return Fail({Kind::BadLine, number});
    const std::string_view notation = line.substr(1, line.size() - 2);
    const ParsedMove parsed = ParseMove(notation);
    if (!parsed.move) return Fail({Kind::BadMove, number, number - kCountLine, std::string(notation)});
    turns = turns || parsed.move->Kind() == Action::Rotation;
    record.moves.push_back(*parsed.move);
  }

  const std::string_view count = split.lines.front();
  if (count != std::to_string(record.moves.size())) {
    return Fail({Kind::CountMismatch, kCountLine, 0, std::string(count), std::ssize(record.moves)});
  }

  // Each layout is tried in full; when neither fits, the one that came
  // further tells what is wrong.
  std::optional<RecordError> furthest;
  const auto progress = [&record](const RecordError& error) {
    return error.kind == Kind::NotWon ? static_cast<int>(record.moves.size()) + 1 : error.move;
  };
  for (const Layout layout : {Layout::FigA, Layout::FigB}) {
    RecordFit fit;
    fit.settings.StartLayout = layout;
    fit.settings.RotationRule = turns ? Rotation::Allowed : Rotation::NotAllowed;
    std::optional<RecordError> error = Replay(fit.end, fit.settings, record.moves);
    if (!error) {
      record.fits.push_back(std::move(fit));
    } else if (!furthest || progress(*error) > progress(*furthest)) {
      furthest = std::move(error);
    }
  }
  if (record.fits.empty()) return Fail(*furthest);
  return {std::move(record), std::nullopt};
}

}  // namespace kolmaret
