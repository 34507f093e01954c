// SPDX-License-Identifier: MIT
// kolmaret-engine: the engine behind a text protocol on standard input and output.
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/protocol.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto weights = kolmaret::engine::WeightsFromArguments(arguments);
  if (!weights) {
    std::cerr << kolmaret::engine::kUsage << '\n';
    return 2;
  }
  std::ios::sync_with_stdio(false);
  kolmaret::engine::RunProtocol(std::cin, std::cout, *weights);
  return 0;
}
