// SPDX-License-Identifier: MIT
// libFuzzer target for the game file reader: any bytes give a game or an
// error, and a game read back saves to a file that reads to the same game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/storage/game_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const kolmaret::GameFileRead read = kolmaret::ReadGameText(bytes);
  if (read.saved.has_value() == read.error.has_value()) std::abort();
  if (read.saved) {
    const kolmaret::GameFileRead again = kolmaret::ReadGameText(kolmaret::SaveGameText(read.saved->game, read.saved->players));
    if (!again.saved || !(again.saved->game == read.saved->game) || !(again.saved->players == read.saved->players)) std::abort();
  }
  return 0;
}
