// SPDX-License-Identifier: MIT
// libFuzzer target for what the match tool reads from an engine program:
// any bytes, cut into pieces as pipes deliver them, split into bounded lines
// and read as answers to `go`, each move played on a game as the match does.
// No line may pass the bound, a fault's text must stay printable, and a move
// the answer names is played only through the rules.
//
// Input: byte 0 picks the game's settings; then each piece is one byte, its
// length, and that many bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine_process.h"
#include "game/game.h"

namespace {

using kolmaret::Game;
using kolmaret::GameSetup;
using kolmaret::Layout;
using kolmaret::Outcome;
using kolmaret::Rotation;
using kolmaret::match::LineSplitter;
using kolmaret::match::MoveAnswer;
using kolmaret::match::Read;

void Check(bool holds) {
  if (!holds) std::abort();
}

bool Printable(std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c >= 0x7f) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  GameSetup settings;
  settings.StartLayout = (data[0] & 1) ? Layout::FigB : Layout::FigA;
  settings.RotationRule = (data[0] & 2) ? Rotation::Allowed : Rotation::NotAllowed;
  Game game;
  game.Start(settings);

  LineSplitter lines;
  for (std::size_t at = 1; at < size;) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
    lines.Append({reinterpret_cast<const char*>(data + at + 1), length});
    at += 1 + length;
    while (auto read = lines.Next()) {
      // Past the bound the match stops reading that engine.
      if (read->status == Read::TooLong) return 0;
      Check(read->line.size() <= kolmaret::match::kMaxEngineLineLength);
      Check(read->line.find('\n') == std::string::npos);
      const MoveAnswer answer = kolmaret::match::ReadMoveAnswer(read->line);
      switch (answer.kind) {
        case MoveAnswer::Kind::Info:
          break;
        case MoveAnswer::Kind::Fault:
          Check(!answer.move && Printable(answer.fault));
          break;
        case MoveAnswer::Kind::Move: {
          Check(answer.move.has_value());
          const std::size_t before = game.PlayedMoves().size();
          const Outcome outcome = game.Play(*answer.move);
          const bool accepted = outcome == Outcome::Played || outcome == Outcome::Won;
          Check(game.PlayedMoves().size() == before + (accepted ? 1 : 0));
          if (outcome == Outcome::Won) game.Start(settings);
          break;
        }
      }
    }
  }
  return 0;
}
