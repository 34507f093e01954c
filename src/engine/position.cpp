// SPDX-License-Identifier: MIT
// Making moves on the engine's position and converting from the rules core.
#include "engine/position.h"

#include <bit>
#include <cassert>

#include "state/tables.h"

namespace kolmaret::engine {

namespace {

// Each movable tier's start offset from the tier below, on each axis, goes into its own bits of
// the packed layout, the same way FromGameState reads it from a live game.
constexpr TierLayout LayoutOfStart(kolmaret::Layout layout) {
  TierLayout packed = 0;
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    const int dx = StartX(layout, tier) - StartX(layout, tier - 1);
    const int dy = StartY(layout, tier) - StartY(layout, tier - 1);
    packed = static_cast<TierLayout>(packed | dx << OffsetBit(tier, false) | dy << OffsetBit(tier, true));
  }
  return packed;
}

// A quarter turn moves every ring cell a side's length less one along its
// ring; clockwise is forward in the ring's numbering.
Bitboard TurnStack(Bitboard ring, int turned, RotateDirection direction) {
  // Keeps the rings below the turned tier as they are, then rotates the ring of the turned tier
  // and of each tier above it. A left turn steps length - (side - 1) forward, which lands each
  // cell where a step of side - 1 backward would.
  Bitboard result = ring & ~StackMask(turned);
  for (int tier = turned; tier <= kTierCount; ++tier) {
    const int length = RingLength(tier);
    const int step = direction == RotateDirection::Right ? TierSide(tier) - 1 : length - (TierSide(tier) - 1);
    // The ring is brought down to bit 0, rotated within `length` bits, and masked so that nothing
    // spills into a neighbouring ring before it is shifted back.
    const Bitboard segment = (ring & RingMask(tier)) >> RingStart(tier);
    const Bitboard mask = (Bitboard{1} << length) - 1;
    const Bitboard turned_segment = ((segment << step) | (segment >> (length - step))) & mask;
    result |= turned_segment << RingStart(tier);
  }
  return result;
}

// The tiers above a turned one keep their place on the turned body: seen from
// the tier below, a left turn maps offsets (dx, dy) to (dy, 1 - dx).
TierLayout TurnLayout(TierLayout layout, int turned, RotateDirection direction) {
  // Only the tiers above the turned one change. The turned tier keeps its offset from its base. A
  // right turn maps (dx, dy) to (1 - dy, dx). For example, a left turn takes (1, 0) to (0, 0) and
  // (0, 1) to (1, 1).
  TierLayout result = layout;
  for (int tier = turned + 1; tier <= kTierCount; ++tier) {
    const int dx = OffsetX(layout, tier);
    const int dy = OffsetY(layout, tier);
    const int nx = direction == RotateDirection::Left ? dy : 1 - dy;
    const int ny = direction == RotateDirection::Left ? 1 - dx : dx;
    // The two bits cleared from the x offset's bit upward are taken to hold both of the tier's
    // offsets, so the new pair replaces the old one whole.
    result = static_cast<TierLayout>((result & ~(3 << OffsetBit(tier, false))) | nx << OffsetBit(tier, false) |
                                     ny << OffsetBit(tier, true));
  }
  return result;
}

// Up and Down change the tier's y bit and Left and Right its x bit. Right and Down set it, Left
// and Up clear it. So a shift moves the offset between 0 and 1, and GenerateMoves offers only the
// direction that changes it.
TierLayout ShiftLayout(TierLayout layout, int tier, ShiftDirection direction) {
  const bool row = direction == ShiftDirection::Up || direction == ShiftDirection::Down;
  const bool set = direction == ShiftDirection::Right || direction == ShiftDirection::Down;
  const int bit = 1 << OffsetBit(tier, row);
  return static_cast<TierLayout>(set ? (layout | bit) : (layout & ~bit));
}

}  // namespace

// A fresh position has no pieces. Only the layout and the turn setting are filled in before the
// key is computed from scratch.
Position Position::Start(kolmaret::Layout layout, Rotation rotation) {
  Position position;
  position.layout_ = LayoutOfStart(layout);
  position.rotation_ = rotation == Rotation::Allowed ? 1 : 0;
  position.key_ = position.ComputeKey();
  return position;
}

// Checks come first: the game must be on, its invariants must hold and the two colours must
// differ. Then the layout is built from tier positions, the rings from tier cells, and the
// surfaces from the composed view. A tier counts as blocked only when the last action shifted or
// turned it.
Position::Converted Position::FromGameState(const GameState& state, const GameSetup& settings) {
  if (!state.GameOn) return {std::nullopt, "no game has started"};
  if (auto broken = CheckInvariants(state)) return {std::nullopt, *broken};
  if (settings.PlayerColour(1) == settings.PlayerColour(2)) return {std::nullopt, "both players have one colour"};
  Position position;
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    const int dx = state.TierX(tier) - state.TierX(tier - 1);
    const int dy = state.TierY(tier) - state.TierY(tier - 1);
    position.layout_ = static_cast<TierLayout>(position.layout_ | dx << OffsetBit(tier, false) | dy << OffsetBit(tier, true));
  }
  for (int cell = 0; cell < kRingCellCount; ++cell) {
    const RingCellPlace place = kTables.place[cell];
    const int code = state.Cells(place.tier, place.x, place.y);
    if (code == kEmptyCode) continue;
    // Player 1's colour maps to side 0 and player 2's to side 1. Any other non-empty code rejects
    // the whole state.
    const int owner = code == settings.PlayerColour(1) ? 0 : code == settings.PlayerColour(2) ? 1 : -1;
    if (owner < 0) return {std::nullopt, "colour code " + std::to_string(code) + " belongs to neither player"};
    position.rings_[static_cast<std::size_t>(owner)] |= Bitboard{1} << cell;
  }
  // The surface is read as the rules core composed it, so a comparison with
  // a position played here checks the composition too.
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      const int code = state.Surface(column, row);
      // A surface code that matches neither colour leaves that cell empty rather than failing as
      // the rings do.
      for (int player = 1; player <= kPlayerCount; ++player) {
        if (code == settings.PlayerColour(player)) {
          position.surfaces_[static_cast<std::size_t>(player - 1)] |= Bitboard{1} << SurfaceIndex(column, row);
        }
      }
    }
  }
  position.side_ = static_cast<std::uint8_t>(state.CurrentPlayer - 1);
  position.winner_ = static_cast<std::uint8_t>(state.Winner);
  position.lastAction_ = static_cast<std::uint8_t>(state.LastAction);
  position.lastTier_ = static_cast<std::uint8_t>(state.LastTier);
  const bool moved = state.LastAction == Action::Shift || state.LastAction == Action::Rotation;
  position.blockedTier_ = static_cast<std::uint8_t>(moved ? state.LastTier : 0);
  position.rotation_ = settings.RotationRule == Rotation::Allowed ? 1 : 0;
  position.key_ = position.ComputeKey();
  return {position, {}};
}

// Hashes the layout, the blocked tier, the side when it is 1, and each ring piece by cell and
// side. Surfaces and the winner are not hashed: the surfaces follow from rings and layout.
std::uint64_t Position::ComputeKey() const {
  std::uint64_t key = kTables.layoutKeys[layout_] ^ kTables.blockedKeys[blockedTier_];
  if (side_ != 0) key ^= kTables.sideKey;
  for (int side = 0; side < 2; ++side) {
    for (Bitboard pieces = rings_[static_cast<std::size_t>(side)]; pieces != 0; pieces &= pieces - 1) {
      key ^= kTables.pieceKeys[static_cast<std::size_t>(std::countr_zero(pieces))][static_cast<std::size_t>(side)];
    }
  }
  return key;
}

// Rebuilds both surfaces whole. Play calls this after a shift or turn, since those move many cells
// at once.
void Position::Recompose() {
  surfaces_[0] = SurfaceOf(rings_[0], layout_);
  surfaces_[1] = SurfaceOf(rings_[1], layout_);
}

// The old layout and blocked keys are xored out here and the new ones back in after the switch, so
// the key follows each move without a full recompute. A placement sets one surface bit directly
// instead of recomposing.
void Position::Play(Move move) {
  assert(winner_ == 0);
  const int mover = side_;
  key_ ^= kTables.layoutKeys[layout_] ^ kTables.blockedKeys[blockedTier_];
  switch (move.Kind()) {
    case Action::Placement: {
      const int cell = move.RingCell();
      const RingCellPlace place = kTables.place[static_cast<std::size_t>(cell)];
      rings_[static_cast<std::size_t>(mover)] |= Bitboard{1} << cell;
      surfaces_[static_cast<std::size_t>(mover)] |=
          Bitboard{1} << (kTables.originIndex[layout_][place.tier] + kTables.localIndex[static_cast<std::size_t>(cell)]);
      key_ ^= kTables.pieceKeys[static_cast<std::size_t>(cell)][static_cast<std::size_t>(mover)];
      lastTier_ = place.tier;
      blockedTier_ = 0;
      break;
    }
    // A shift leaves the rings untouched, so no piece key changes; only the layout and the blocked
    // tier do.
    case Action::Shift:
      layout_ = ShiftLayout(layout_, move.Tier(), move.ShiftDir());
      Recompose();
      lastTier_ = blockedTier_ = static_cast<std::uint8_t>(move.Tier());
      break;
    case Action::Rotation:
      // Every piece in the turned stack changes cell, so its key goes out before the turn and back
      // in after, for each side.
      for (int side = 0; side < 2; ++side) {
        const Bitboard before = rings_[static_cast<std::size_t>(side)] & StackMask(move.Tier());
        for (Bitboard pieces = before; pieces != 0; pieces &= pieces - 1) {
          key_ ^= kTables.pieceKeys[static_cast<std::size_t>(std::countr_zero(pieces))][static_cast<std::size_t>(side)];
        }
        rings_[static_cast<std::size_t>(side)] = TurnStack(rings_[static_cast<std::size_t>(side)], move.Tier(), move.RotateDir());
        const Bitboard after = rings_[static_cast<std::size_t>(side)] & StackMask(move.Tier());
        for (Bitboard pieces = after; pieces != 0; pieces &= pieces - 1) {
          key_ ^= kTables.pieceKeys[static_cast<std::size_t>(std::countr_zero(pieces))][static_cast<std::size_t>(side)];
        }
      }
      layout_ = TurnLayout(layout_, move.Tier(), move.RotateDir());
      Recompose();
      lastTier_ = blockedTier_ = static_cast<std::uint8_t>(move.Tier());
      break;
    case Action::None: assert(false); break;
  }
  lastAction_ = static_cast<std::uint8_t>(move.Kind());
  key_ ^= kTables.layoutKeys[layout_] ^ kTables.blockedKeys[blockedTier_];
  // The mover's lines count first: a move making fives for both wins for the mover.
  if (HasFive(surfaces_[static_cast<std::size_t>(mover)])) {
    winner_ = static_cast<std::uint8_t>(mover + 1);
  } else if (HasFive(surfaces_[static_cast<std::size_t>(1 - mover)])) {
    // 2 - mover is the opponent's player number: mover 0 gives 2, mover 1 gives 1.
    winner_ = static_cast<std::uint8_t>(2 - mover);
  } else {
    side_ = static_cast<std::uint8_t>(1 - side_);
    key_ ^= kTables.sideKey;
  }
}

// Hands the turn over without a move. The block is cleared so that the other side may move any
// tier. The layout is unchanged, so only the side and blocked keys are swapped: with tier 3
// blocked, blockedKeys[3] goes out and blockedKeys[0] comes in.
Position Position::Passed() const {
  assert(winner_ == 0);
  Position passed = *this;
  passed.side_ = static_cast<std::uint8_t>(1 - side_);
  passed.lastAction_ = static_cast<std::uint8_t>(Action::Placement);
  passed.blockedTier_ = 0;
  passed.key_ ^= kTables.sideKey ^ kTables.blockedKeys[blockedTier_] ^ kTables.blockedKeys[0];
  return passed;
}

// Placements turn their ring cell back into tier and coordinates. A None move becomes a shift of
// tier 0, which FromCoreMove rejects.
kolmaret::Move ToCoreMove(Move move) {
  switch (move.Kind()) {
    case Action::Placement: {
      const RingCellPlace place = kTables.place[static_cast<std::size_t>(move.RingCell())];
      return kolmaret::Move::Placement(place.tier, place.x, place.y);
    }
    case Action::Shift: return kolmaret::Move::Shift(move.Tier(), move.ShiftDir());
    case Action::Rotation: return kolmaret::Move::Rotation(move.Tier(), move.RotateDir());
    case Action::None: break;
  }
  return kolmaret::Move::Shift(0, ShiftDirection::Up);
}

// Checks only the shape of the move: tier in range, coordinates within the tier's side, a cell
// that lies on a ring, and a movable tier for shifts and turns. Whether the move is legal in a
// position is left to IsLegal.
std::optional<Move> FromCoreMove(kolmaret::Move move) {
  const int tier = move.Tier();
  if (tier < 1 || tier > kTierCount) return std::nullopt;
  switch (move.Kind()) {
    case Action::Placement: {
      if (move.X() < 1 || move.X() > TierSide(tier) || move.Y() < 1 || move.Y() > TierSide(tier)) return std::nullopt;
      const int cell = RingCellOf(tier, move.X(), move.Y());
      if (cell < 0) return std::nullopt;
      return Move::Placement(cell);
    }
    case Action::Shift:
      if (tier < kFirstMovableTier) return std::nullopt;
      return Move::Shift(tier, move.ShiftDir());
    case Action::Rotation:
      if (tier < kFirstMovableTier) return std::nullopt;
      return Move::Rotation(tier, move.RotateDir());
    case Action::None: break;
  }
  return std::nullopt;
}

}  // namespace kolmaret::engine
