// SPDX-License-Identifier: MIT
#include "engine/background_search.h"

#include "engine/movegen.h"

namespace kolmaret::engine {

std::optional<GamePosition> PositionOfGame(const Module1& settings, std::span<const kolmaret::Move> played) {
  GamePosition game{Position::Start(settings.StartLayout, settings.RotationRule), {}};
  game.history.reserve(played.size());
  for (const kolmaret::Move move : played) {
    const std::optional<Move> engineMove = FromCoreMove(move);
    if (!engineMove || game.position.GameOver() || !IsLegal(game.position, *engineMove)) return std::nullopt;
    game.history.push_back(game.position.Key());
    game.position.Play(*engineMove);
  }
  return game;
}

BackgroundSearch::~BackgroundSearch() { Stop(); }

void BackgroundSearch::Start(const GamePosition& game, const Limits& limits, Done done) {
  Stop();
  stop_ = false;
  worker_ = std::thread([this, game, limits, done = std::move(done)] {
    const SearchResult result = Search(table_, game.position, limits, stop_, {}, game.history);
    if (!stop_) done(result);
  });
}

void BackgroundSearch::Stop() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

}  // namespace kolmaret::engine
