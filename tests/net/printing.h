// SPDX-License-Identifier: MIT
// Short, stable names for the network tables' cases.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kolmaret::net::testing {

// Bytes as a short, one-line, stable name for a table's case: ctest lists
// every case by it.
inline std::string Shown(std::string_view bytes) {
  constexpr std::size_t kLongest = 40;
  std::string shown;
  for (const char c : bytes.substr(0, kLongest)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') {
      shown += '_';
    } else if (c == '\n') {
      shown += "\\n";
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.') {
      shown += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    }
  }
  if (bytes.size() > kLongest) shown += "..." + std::to_string(bytes.size()) + "bytes";
  return shown.empty() ? "empty" : shown;
}

}  // namespace kolmaret::net::testing
