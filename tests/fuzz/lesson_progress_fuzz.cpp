// SPDX-License-Identifier: MIT
// libFuzzer target for the lessons' progress file: any bytes give the course
// fresh with a reason, or progress whose file is exactly those bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "learn/lesson_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kolmaret::learn::ProgressRead read = kolmaret::learn::ReadProgress(text);
  if (read.error) {
    if (read.error->empty() || !(read.progress == kolmaret::learn::CourseProgress())) std::abort();
    return 0;
  }
  // The format has one spelling for each progress, so what was read writes back byte for byte.
  if (kolmaret::learn::ProgressText(read.progress) != text) std::abort();
  return 0;
}
