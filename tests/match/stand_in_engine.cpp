// SPDX-License-Identifier: MIT
// An engine program that misbehaves on purpose, for the match tool's tests.
//   stand_in_engine MODE
// random: plays a legal move at random; crash: aborts when asked to move;
// hang: never answers a move; illegal: answers a move the rules refuse;
// long: answers with a line longer than any engine may write; chatter:
// answers a line that is no move; threads: answers with the `threads` line
// it was last sent (`threads none` if none), which is no move either.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "rules/play.h"

namespace {

kolmaret::Game ReadPosition(const std::string& line) {
  std::istringstream words(line);
  std::string command, layout, rule, word;
  words >> command >> layout >> rule;
  kolmaret::GameSetup settings;
  settings.StartLayout = layout == "b" ? kolmaret::Layout::FigB : kolmaret::Layout::FigA;
  settings.RotationRule = rule == "rotation" ? kolmaret::Rotation::Allowed : kolmaret::Rotation::NotAllowed;
  kolmaret::Game game;
  game.Start(settings);
  while (words >> word) {
    if (const auto parsed = kolmaret::ParseMove(word); parsed.move) game.Play(*parsed.move);
  }
  return game;
}

// A well-formed move that the rules refuse in `game`.
std::string RefusedMove(const kolmaret::Game& game) {
  const auto legal = kolmaret::LegalMoves(game.State(), game.Settings());
  for (char tier = '1'; tier <= '5'; ++tier) {
    for (char x = '1'; x <= '9'; ++x) {
      for (char y = '1'; y <= '9'; ++y) {
        const auto parsed = kolmaret::ParseMove(std::string{tier, x, y});
        if (parsed.move && std::find(legal.begin(), legal.end(), *parsed.move) == legal.end())
          return parsed.move->Notation();
      }
    }
  }
  return "111";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "random";
  std::mt19937 random(7);
  kolmaret::Game game;
  std::string threads = "threads none";
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.starts_with("threads ")) {
      threads = line;
    } else if (line == "isready") {
      std::cout << "readyok" << std::endl;
    } else if (line.starts_with("position ")) {
      game = ReadPosition(line);
    } else if (line.starts_with("go ")) {
      if (mode == "crash") std::abort();
      if (mode == "hang") std::this_thread::sleep_for(std::chrono::hours(1));
      if (mode == "long") {
        std::cout << "info " << std::string(5000, 'x') << std::endl;
      } else if (mode == "chatter") {
        std::cout << "hello there" << std::endl;
      } else if (mode == "threads") {
        std::cout << threads << std::endl;
      } else if (mode == "illegal") {
        std::cout << "bestmove " << RefusedMove(game) << std::endl;
      } else {
        const auto legal = kolmaret::LegalMoves(game.State(), game.Settings());
        std::cout << "info depth 1" << std::endl;
        std::cout << "bestmove " << legal[random() % legal.size()].Notation() << std::endl;
      }
    } else if (line == "quit") {
      return 0;
    }
  }
  return 0;
}
