// SPDX-License-Identifier: MIT
// Counts a board view's paints for the tests and benchmarks that wait on them.
#pragma once

#include "ui/board/board_view.h"

namespace kolmaret::testing {

// Attached to `board` while it lives: every paint from then on, and those
// caught part-way through an animation.
class PaintProbe final : public PaintObserver {
 public:
  explicit PaintProbe(BoardView& board) : board_(board) { board_.SetPaintObserver(this); }
  ~PaintProbe() { board_.SetPaintObserver(nullptr); }
  PaintProbe(const PaintProbe&) = delete;
  PaintProbe& operator=(const PaintProbe&) = delete;

  int Paints() const { return paints_; }
  int InBetweenFrames() const { return inBetweenFrames_; }

 private:
  void Painted(double progress) override {
    ++paints_;
    if (progress < 1.0) ++inBetweenFrames_;
  }

  BoardView& board_;
  int paints_ = 0;
  int inBetweenFrames_ = 0;
};

}  // namespace kolmaret::testing
