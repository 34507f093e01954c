// SPDX-License-Identifier: MIT
// The engine's background search behind the MoveSearch interface.
#include "ui/control/move_search.h"

#include "engine/background_search.h"
#include "engine/movegen.h"

namespace kolmaret {

EngineSearch::EngineSearch() = default;

EngineSearch::~EngineSearch() { Stop(); }

void EngineSearch::Start(const Game& game, const engine::Limits& limits, Done done) {
  // An earlier search is stopped first, so its `done` cannot fire once this request begins.
  Stop();
  const engine::Replay replay =
      engine::ReplayMoves(game.Settings().StartLayout, game.Settings().RotationRule, game.PlayedMoves());
  // If the replay reaches no position, or the game is already over, nothing starts and `done` is
  // never called.
  if (!replay.position || replay.position->GameOver()) return;
  if (!search_) search_ = std::make_unique<engine::BackgroundSearch>();
  search_->Start({*replay.position, replay.history}, limits, [done = std::move(done)](const engine::SearchResult& result) {
    // The engine's best move is turned back into the game's own Move before `done` sees it.
    done({engine::ToCoreMove(result.best), result.score});
  });
}

void EngineSearch::Stop() {
  if (search_) search_->Stop();
}

// False before the first Start, while no engine search has been made.
bool EngineSearch::Running() const { return search_ && search_->Running(); }

}  // namespace kolmaret
