// SPDX-License-Identifier: MIT
// kolmaret-engine: the engine behind a text protocol on standard input and output.
#include <iostream>

#include "engine/protocol.h"

int main() {
  std::ios::sync_with_stdio(false);
  kolmaret::engine::RunProtocol(std::cin, std::cout);
  return 0;
}
