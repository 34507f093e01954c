// SPDX-License-Identifier: MIT
// The board a network match plays on: the controller's game as the match sees it.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "ui/control/network_match.h"

namespace kolmaret {

class GameModel;

// What a match needs of the model's game, and the match under way with the
// seat this screen's players were last seated for.
class NetworkBoard final : public QObject, public MatchBoard {
  Q_OBJECT

 public:
  // `take` puts a game from the match in the place of the model's.
  using TakeGameFunction = std::function<void(Game game)>;

  NetworkBoard(const GameModel& model, TakeGameFunction take, QObject* parent = nullptr);

  const Game& BoardGame() const override;
  const GameSetup& NextGameSetup() const override;
  bool BoardGameUnderWay() const override;
  void TakeGame(Game game) override { take_(std::move(game)); }

  NetworkMatch* Match() const { return match_; }
  // The match played from now on, or none; nobody is seated for it yet.
  void SetMatch(NetworkMatch* match);
  // Whether the players must be seated anew for this screen's seat: a match
  // began or a rematch swapped the sides. From then on they count as seated
  // for it.
  bool Reseat();

 signals:
  // A match once set was destroyed.
  void matchGone();

 private:
  const GameModel& model_;
  TakeGameFunction take_;
  QPointer<NetworkMatch> match_;
  int seat_ = 0;  // the local seat the players were seated for
};

}  // namespace kolmaret
