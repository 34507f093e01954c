// SPDX-License-Identifier: MIT
// libFuzzer target for the engine's command reader: any bytes, one session.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/protocol.h"

namespace {

// A deep perft is a legitimate command that runs for minutes; the fuzzer
// would report it as a hang, so such inputs are left out.
bool AsksForDeepPerft(std::string_view input) {
  for (std::size_t at = input.find("perft"); at != std::string_view::npos; at = input.find("perft", at + 1)) {
    for (std::size_t i = at + 5; i < input.size() && input[i] != '\n'; ++i) {
      if (input[i] >= '4' && input[i] <= '9') return true;
      if (input[i] >= '0' && input[i] <= '3' && i + 1 < input.size() && input[i + 1] >= '0' && input[i + 1] <= '9') {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (AsksForDeepPerft(input)) return -1;
  std::istringstream in(input);
  std::ostringstream out;
  kolmaret::engine::RunProtocol(in, out);
  return 0;
}
