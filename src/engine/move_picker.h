// SPDX-License-Identifier: MIT
// The order in which the search tries a node's moves.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "engine/evaluate.h"
#include "engine/position.h"

namespace kolmaret::engine {

// How often each move cut a search off, by side and move code.
using HistoryTable = std::array<int, Move::kCodeCount>;

// Hands out a node's moves, best first, in stages: the table's move; the
// placements that block a five of the opponent; those that make an open
// four of the mover's; the two killers, the moves that last cut off at this
// ply; then the rest, by their history. No placement completes a five of
// the mover's: the search has played that before it asks.
class MovePicker {
 public:
  // Every move of a stage has its stage's sort key. The rest have their
  // history scores, which stay below the killers' keys unless a very long
  // search piles them up; such a move then goes before the stages it passed.
  static constexpr int kTableMoveKey = 1 << 30;
  static constexpr int kBlockKey = 1 << 28;
  static constexpr int kOwnFourKey = (1 << 27) + 1;
  static constexpr int kFirstKillerKey = 1 << 26;
  static constexpr int kSecondKillerKey = kFirstKillerKey - 1;

  MovePicker(const Position& position, const LinesOfBoth& lines, MoveList& list, Move tableMove,
             const std::array<Move, 2>& killers, const HistoryTable& history)
      : list_(list), size_(static_cast<std::size_t>(list.size)) {
    // Where each move stands in the list, so that the table's move and the
    // killers are found without comparing every move with each.
    std::array<std::uint8_t, Move::kCodeCount> where{};
    for (std::size_t i = 0; i < size_; ++i) {
      const Move move = list_.moves[i];
      keys_[i] = history[move.Code()];
      where[move.Code()] = static_cast<std::uint8_t>(i);
    }
    const Bitboard blocks = lines.OpponentWinningCells();
    const Bitboard fours = lines.OwnThreatCells();
    if ((blocks | fours) != 0) {
      const auto& origin = kTables.originIndex[position.Layout()];
      for (std::size_t i = 0; i < size_; ++i) {
        const Move move = list_.moves[i];
        if (move.Kind() != Action::Placement) continue;
        const auto& place = kTables.place[static_cast<std::size_t>(move.RingCell())];
        const Bitboard at = Bitboard{1} << (origin[place.tier] + kTables.localIndex[static_cast<std::size_t>(move.RingCell())]);
        if (at & blocks) keys_[i] = kBlockKey;
        else if (at & fours) keys_[i] = kOwnFourKey;
      }
    }
    const auto indexOf = [&](Move move) -> std::ptrdiff_t {
      if (move.IsNone()) return -1;
      const std::size_t i = where[move.Code()];
      return i < size_ && list_.moves[i] == move ? static_cast<std::ptrdiff_t>(i) : -1;
    };
    // A table move from another position with the same slot is not in the
    // list, so only a legal one is ever tried.
    if (const auto i = indexOf(tableMove); i >= 0) keys_[static_cast<std::size_t>(i)] = kTableMoveKey;
    if (const auto i = indexOf(killers[0]); i >= 0) Raise(static_cast<std::size_t>(i), kFirstKillerKey);
    if (const auto i = indexOf(killers[1]); i >= 0 && killers[1] != killers[0]) {
      Raise(static_cast<std::size_t>(i), kSecondKillerKey);
    }
  }

  // The next move, or none once every move was handed out. Selection sort:
  // a cut-off usually comes before the list is sorted.
  Move Next() {
    if (next_ == size_) return Move();
    const std::size_t pick = FirstHighest();
    std::swap(list_.moves[next_], list_.moves[pick]);
    std::swap(keys_[next_], keys_[pick]);
    lastKey_ = keys_[next_];
    return list_.moves[next_++];
  }

  // Whether the move last handed out, having cut the search off, earns a
  // killer's place and history: a placement the stages already put at least
  // as high as the first killer does not, any other move does.
  bool LastEarnsKiller() const { return list_.moves[next_ - 1].Kind() != Action::Placement || lastKey_ < kFirstKillerKey; }

 private:
  void Raise(std::size_t i, int key) { keys_[i] = std::max(keys_[i], key); }

  // The first of the highest keys from next_ on, found in two passes: the
  // highest, which the compiler can take a few keys at a time, then where it
  // first is.
  std::size_t FirstHighest() const {
    int highest = keys_[next_];
    for (std::size_t j = next_ + 1; j < size_; ++j) highest = std::max(highest, keys_[j]);
    std::size_t pick = next_;
    while (keys_[pick] != highest) ++pick;
    return pick;
  }

  MoveList& list_;
  std::size_t size_;
  std::size_t next_ = 0;
  int lastKey_ = 0;
  std::array<int, kMaxMoves> keys_;
};

}  // namespace kolmaret::engine
