// SPDX-License-Identifier: MIT
// libFuzzer target for the player's puzzle record: any bytes give a record
// or an error naming why, never both; a record read is within its bounds and
// writes back to text that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "learn/puzzle_picker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kolmaret::learn;
  const PuzzleRecordRead read = ReadPuzzleRecord(std::string_view(reinterpret_cast<const char*>(data), size));
  if (read.record.has_value() == !read.error.empty()) std::abort();
  if (!read.record) return 0;
  const PuzzleRecord& record = *read.record;
  if (record.history.size() > kMostRatingHistory || record.solved.size() + record.failed.size() > kMostRecordPuzzles ||
      record.puzzleRatings.size() > kMostRecordPuzzles) {
    std::abort();
  }
  const std::string text = WritePuzzleRecord(record);
  if (text.size() > kMostRecordBytes) std::abort();
  const PuzzleRecordRead again = ReadPuzzleRecord(text);
  if (!again.record || !(*again.record == record)) std::abort();
  return 0;
}
