// SPDX-License-Identifier: MIT
// libFuzzer target for the DATA.txt reader: any bytes give one or two won
// games or an error, and each game's record is the bytes' moves again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "rules/game_end.h"
#include "ui/storage/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const kolmaret::RecordFileRead read = kolmaret::ReadRecordText(bytes);
  if (read.candidates.empty() == !read.error.has_value() || read.candidates.size() > 2) std::abort();
  for (const kolmaret::Game& game : read.candidates) {
    if (game.State().Winner == 0) std::abort();
    const std::string record = kolmaret::RecordFileText(game.Moves());
    const kolmaret::RecordFileRead again = kolmaret::ReadRecordText(QByteArrayView(record.data(), static_cast<qsizetype>(record.size())));
    if (again.error || again.candidates.size() != read.candidates.size()) std::abort();
  }
  return 0;
}
