// SPDX-License-Identifier: MIT
// DATA.txt, the record of a won game: its bytes, and reading it back with the error that stops it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/file_limits.h"
#include "rules/move.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

inline constexpr std::string_view kRecordFileName = "DATA.txt";

// The bytes of DATA.txt: the number of moves, then each move's record in
// double quotes, every line ended by CR LF.
std::string RecordFileText(std::span<const Move> moves);

// Why some bytes are no record the game could have written. Lines and moves
// count from 1; 0 where none applies.
struct RecordError {
  enum class Kind {
    TooLarge,         // count: the bytes
    Binary,           // line: where the first byte no text holds stands
    NotOurFile,       // empty, or a first line that is no move count
    CutShort,         // line: the last, which has no end
    BadLine,          // line: no quoted move, or a lone CR in it
    TooManyMoves,     // count: the moves
    BadMove,          // line, move, text: a notation the game does not know
    CountMismatch,    // line 1, text: the count as written; count: the moves found
    IllegalMove,      // line, move, text: refused where it stands under every layout
    MoveAfterTheWin,  // line, move, text: the game was won before it
    NotWon,           // every move legal, and still nobody has won
  };

  Kind kind;
  int line = 0;
  int move = 0;
  std::string text{};
  std::int64_t count = 0;

  friend bool operator==(const RecordError&, const RecordError&) = default;
};

// A start under which the record is a won game, and where that game ends.
struct RecordFit {
  GameSetup settings;
  GameState end;
};

// A won game read back from its record. The record names neither the layout
// nor the rotation rule: turns are allowed when it holds one, and the layout
// is any under which every move is legal and the last one wins. When both
// layouts fit, both are given, fig. A first, and the player has to choose;
// the colours are the default pair.
struct Record {
  std::vector<Move> moves;
  std::vector<RecordFit> fits;  // one or two
};

// Either the record or why there is none, never both.
struct RecordRead {
  std::optional<Record> record;
  std::optional<RecordError> error;
};

// Reads the bytes of a record file. Lines end in CR LF or LF alone, and one
// empty line may follow the last move; nothing else is let through. When
// neither layout fits, the error is the one of the layout that came further.
RecordRead ReadRecord(std::string_view text);

}  // namespace kolmaret
