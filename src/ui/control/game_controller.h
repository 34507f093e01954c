// SPDX-License-Identifier: MIT
// Runs the game: the phase, who plays each side, and the search they share.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/review.h"
#include "game/players.h"
#include "rules/move.h"
#include "rules/outcome.h"
#include "state/board.h"
#include "ui/control/game_model.h"
#include "ui/control/move_search.h"
#include "ui/platform/platform.h"

class QTimer;

namespace kolmaret {

class GameKeeper;
class MatchBoard;
class NetworkBoard;
class NetworkMatch;
class PlayerAgent;
class ReviewWorker;
class SearchWorker;

// Runs the game: it owns the model, the player of each side, the search they
// and the hint share, the review of the game, the keeper of the game between
// runs, which carries the review when there is one, and the board a network
// match plays on. Moves reach it from the players; the windows report what
// is clicked and redraw when it says "changed". It has no widgets: beeps,
// the record and the kept game go through the platform, and what the player
// must be told goes out as `inform`.
class GameController : public QObject {
  Q_OBJECT

 public:
  // Who is being waited for:
  //   Idle          no game under way, or nobody asked
  //   PersonToMove  the side to move plays at this screen
  //   Pausing       before asking a player who is elsewhere (the computer)
  //   Thinking      that player has been asked and has not answered
  //   Hinting       the person is to move and the hint is being searched
  //   Waiting       the side to move plays on another machine
  // Every change goes through Enter, and these are all of them:
  //   any           --the game changed-->    Idle, PersonToMove or Pausing (NextTurn)
  //   Pausing       --the pause is over-->   Thinking
  //   Thinking      --a refused answer-->    Idle
  //   any           --the game changed-->    Waiting (NextTurn, a player on another machine)
  //   PersonToMove  --hint asked-->          Hinting
  //   Hinting       --hint found-->          PersonToMove
  //   any           --the window closes-->   Idle
  // An accepted move is a change to the game; leaving a phase stops what ran
  // in it before the next begins.
  enum class Phase { Idle, PersonToMove, Pausing, Thinking, Hinting, Waiting };
  Q_ENUM(Phase)

  // Computer against computer: long enough for a person to follow each move.
  static constexpr int kComputerPauseMs = 600;
  // A hint searches as the strongest level does, for a shorter while.
  static constexpr std::int64_t kHintTimeMs = 1500;

  explicit GameController(Platform platform, QObject* parent = nullptr);
  // With the search the computer's players and the hint use; tests pass one
  // they can watch.
  GameController(Platform platform, std::unique_ptr<MoveSearch> search, QObject* parent = nullptr);
  ~GameController() override;

  GameModel& Model() { return *model_; }
  const GameModel& Model() const { return *model_; }
  const GameState& State() const { return model_->State(); }
  ReviewWorker& Review() { return *review_; }
  Phase CurrentPhase() const { return phase_; }
  // Someone other than the person at this screen is being waited for: the
  // window's title says so and the board shows a busy pointer.
  bool Thinking() const;
  // The move being played, while the model redraws for it, so the board can
  // animate it.
  std::optional<Move> Playing() const { return playing_; }
  const std::optional<Suggestion>& Hint() const { return hint_; }
  bool HintAvailable() const { return phase_ == Phase::PersonToMove; }
  // An unfinished game an earlier run left, which 続きから takes up.
  bool CanResume() const;
  // Replacing the game would throw away moves of a game still under way.
  bool ReplacingLosesAGame() const { return model_->ReplacingLosesAGame(); }

  // Offers the game an earlier run left, or reports once that it cannot be
  // read and sets it aside.
  void LoadKeptGame();
  void Start();
  // Takes up the game an earlier run left, with its review if it had one.
  void Resume();
  void ReplaceGame(Game game, const Players& players);
  void SetPlayers(const Players& players);
  // A game with a player on another machine: the match's peer plays the
  // seat that is not its local one, and this screen's moves go to it. Undo
  // becomes a question to the peer, and redo and going through the list are
  // off. Null ends it; the game stays as it is.
  void SetNetwork(NetworkMatch* match);
  NetworkMatch* Network() const;
  // The board a network match plays on: this game, which the match's game
  // replaces with both seats people.
  MatchBoard& BoardForMatch();
  void Undo();
  void Redo();
  void GoTo(std::size_t played);
  void FindHint();
  // A move made on this screen's board or panel: it is the move of the side
  // to move when that side plays here, and is ignored without a beep during
  // any other player's turn.
  void Input(Move move);
  // Plays `move` for the side to move, with every effect of a move: the
  // path of every accepted click and every player's answer.
  Outcome Play(Move move);
  // Writes the game to `path` (a name without a suffix gets ".kolmaret"),
  // with its review if one is given.
  void Save(QString path, const engine::Review* review = nullptr);
  // The window is closing: nothing runs on, and a change not yet kept is kept.
  void Close();

 signals:
  void changed();  // the game changed: views redraw from State()
  void phaseChanged(GameController::Phase phase);
  void thinkingChanged(bool thinking);
  void hintChanged();     // Hint() was found or cleared
  void actionsChanged();  // what the menus may offer changed
  void won();             // a move, a redo or a step through the list reached a win
  void inform(const QString& text);
  // A move was played or refused, whoever made it; `before` is the position
  // it was made in, so it can be told in the words of that position.
  void moveMade(kolmaret::Move move, kolmaret::Outcome outcome, const kolmaret::GameState& before);

 private:
  void Enter(Phase next);
  void NextTurn();
  void Halt();
  void AskMover();
  void SeatPlayers();
  PlayerAgent& Mover();
  bool NobodyAtThisScreen() const;
  void Answered(const PlayerAgent& player, Move move);
  void HintFound(const Suggestion& suggestion);
  void ClearHint();
  void OnModelChanged();
  void Apply(Outcome outcome);
  void EndGame();
  void ReportSave(const SaveReport& report);
  void ReportUnreadableKeptGame(const QString& error, const QString& path, const QString& aside);
  void ReportKeepFailed(const QString& failure);

  Platform platform_;
  GameModel* model_;
  ReviewWorker* review_;
  GameKeeper* keeper_;
  NetworkBoard* network_;
  SearchWorker* search_;
  QTimer* pause_;
  Phase phase_ = Phase::Idle;
  std::array<Player, kPlayerCount> seated_{};  // who each agent plays as
  std::array<std::unique_ptr<PlayerAgent>, kPlayerCount> players_;
  std::optional<Move> playing_;
  std::optional<Suggestion> hint_;
};

}  // namespace kolmaret
