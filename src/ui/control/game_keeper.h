// SPDX-License-Identifier: MIT
// Keeps the game under way between runs, and offers the one an earlier run left.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "ui/storage/game_file.h"

namespace kolmaret {

class GameModel;
class GameStore;
class ReviewWorker;

// Writes the model's game whole, with its review, to the game store after
// each change, once the board has been redrawn, so that a game cut short
// can be taken up again; and offers the unfinished game an earlier run left
// until this run's takes its place. It has no words of its own: what the
// player must be told goes out as signals.
class GameKeeper : public QObject {
  Q_OBJECT

 public:
  GameKeeper(GameStore& store, const GameModel& model, const ReviewWorker& review, QObject* parent = nullptr);

  // Reads the game an earlier run left and offers it if it is unfinished;
  // one that cannot be read is set aside, never thrown away, and reported.
  void Load();
  bool Offering() const { return offered_.has_value(); }
  // The game on offer, which is then no longer offered.
  std::optional<SavedGame> Take();
  // Keeps the game once the events already waiting, the board's repaint
  // among them, have been handled.
  void Schedule();
  // Keeps a change not yet kept now.
  void Flush();

 signals:
  void offerChanged();
  // The earlier run's game could not be read: why, where it is, and where
  // it was set aside (empty when it could not be).
  void unreadable(const QString& error, const QString& path, const QString& aside);
  // The game could not be kept: reported for the first failure only.
  void keepFailed(const QString& failure);

 protected:
  void customEvent(QEvent* event) override;

 private:
  void Keep();

  GameStore& store_;
  const GameModel& model_;
  const ReviewWorker& review_;
  std::optional<SavedGame> offered_;  // the unfinished game an earlier run left
  bool pending_ = false;
  bool failureReported_ = false;
};

}  // namespace kolmaret
