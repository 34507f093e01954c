// SPDX-License-Identifier: MIT
// A move's animation from the state before to the state after, ended early on any input.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <optional>

#include "rules/move.h"
#include "state/game_state.h"
#include "ui/design/design_mapping.h"

class QTimer;

namespace kolmaret {

// The animation of one move, from the state shown before it to the state
// after: how long it runs, how far it has come, what a frame of it can
// change, and its end on a timer or at once on any click or key.
class BoardAnimation : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFrameMs = 15;
  static int DurationMs(Action kind);
  // How far (0 to 1) a move of `durationMs` has come after `elapsedMs`.
  static double ProgressAt(qint64 elapsedMs, int durationMs);
  // What a frame of `move`'s animation from `from` to `to` can change: the
  // moving tiers where they were and where they go, or the whole square a
  // turning tier sweeps, in widget coordinates and not clipped.
  static QRect Area(const DesignMapping& mapping, Move move, const GameState& from, const GameState& to);
  // The same, no larger than what a frame paints: for a turn, the disc the
  // turning frame's corners sweep, in bands, and not the square round it.
  static QRegion Swept(const DesignMapping& mapping, Move move, const GameState& from, const GameState& to);

  explicit BoardAnimation(QObject* parent);
  ~BoardAnimation() override;

  void Start(Move move, const GameState& from);
  // Ends the running animation at once; emits finished() if one was running.
  void Finish();
  bool Running() const { return running_.has_value(); }
  double Progress() const;
  // The running animation's move and the state it started from.
  Move Played() const { return running_->move; }
  const GameState& From() const { return running_->from; }

 signals:
  void frameDue();  // time to draw the next frame
  void finished();  // the last frame is due: the move as it ends

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Run {
    Move move;
    GameState from;
    int durationMs;
    QElapsedTimer clock;
  };
  std::optional<Run> running_;
  QTimer* frameTimer_;
};

}  // namespace kolmaret
