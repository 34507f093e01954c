// SPDX-License-Identifier: MIT
// The walk of a claimed threat win: the engine only names the attacker's
// moves; the rules core plays them and every defence, and decides.
#include "oracle/threat_proof.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "engine/threats.h"
#include "rules/play.h"

namespace kolmaret::oracle {

namespace {

// The walk below one attacker's turn. The threat searches share one table,
// so a position the claim's own proof went through is answered from it.
bool Holds(engine::ThreatProver& prover, const GameState& state, const GameSetup& settings,
           const engine::Position& position, int ownMoves) {
  const std::atomic<bool> stop{false};
  const engine::ThreatResult claim = prover.FindWin(position, {.ownMoves = ownMoves}, stop);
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
    if (!Holds(prover, after, settings, afterPosition, ownMoves - 1)) return false;
  }
  return true;
}

}  // namespace

bool ThreatWinHolds(const GameState& state, const GameSetup& settings, const engine::Position& position,
                    int ownMoves) {
  engine::ThreatProver prover;
  return Holds(prover, state, settings, position, ownMoves);
}

bool ThreatWinHolds(const GameState& state, const GameSetup& settings, const engine::Position& position, int ownMoves,
                    engine::ThreatProver& prover) {
  return Holds(prover, state, settings, position, ownMoves);
}

}  // namespace kolmaret::oracle
