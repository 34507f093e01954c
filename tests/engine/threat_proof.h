// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "engine/position.h"
#include "engine/threats.h"
#include "rules/play.h"
#include "state/game_state.h"
#include "state/game_setup.h"

// The oracle for the threat search, shared by its tests and
// tools/find_threat_wins: a claimed win is played out on the rules core.
namespace kolmaret::threat_proof {

// At the attacker's turns the move the threat search names for the moves
// left, at the defender's every move the rules core allows: true when every
// line ends in the attacker's five within `ownMoves`. `position` is the
// engine's twin of `state`; the two must agree on every winner.
inline bool Holds(const GameState& state, const GameSetup& settings, const engine::Position& position, int ownMoves) {
  const std::atomic<bool> stop{false};
  const engine::ThreatResult claim = engine::FindThreatWin(position, {.ownMoves = ownMoves}, stop);
  if (!claim.win || claim.win->ownMoves > ownMoves) return false;
  const Move move = engine::ToCoreMove(claim.win->first);
  const std::vector<Move> legal = LegalMoves(state, settings);
  if (std::find(legal.begin(), legal.end(), move) == legal.end()) return false;

  const int attacker = state.CurrentPlayer;
  GameState next = state;
  Play(next, settings, move);
  engine::Position nextPosition = position;
  nextPosition.Play(claim.win->first);
  if (next.Winner != nextPosition.Winner()) return false;
  if (next.Winner != 0) return next.Winner == attacker;
  if (ownMoves == 1) return false;

  for (const Move reply : LegalMoves(next, settings)) {
    const std::optional<engine::Move> engineReply = engine::FromCoreMove(reply);
    if (!engineReply) return false;
    GameState after = next;
    Play(after, settings, reply);
    engine::Position afterPosition = nextPosition;
    afterPosition.Play(*engineReply);
    if (after.Winner != afterPosition.Winner()) return false;
    if (after.Winner == attacker) continue;
    if (after.Winner != 0) return false;
    if (!Holds(after, settings, afterPosition, ownMoves - 1)) return false;
  }
  return true;
}

}  // namespace kolmaret::threat_proof
