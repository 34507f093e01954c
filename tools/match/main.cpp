// SPDX-License-Identifier: MIT
// kolmaret-match: plays two engine programs against each other.
#include <iostream>
#include <string_view>
#include <vector>

#include "match.h"

int main(int argc, char** argv) {
  // The program's name is skipped; the rest are the words ParseArguments reads.
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  const kolmaret::match::ParsedArguments parsed = kolmaret::match::ParseArguments(words);
  if (parsed.help) {
    std::cout << kolmaret::match::kUsage;
    return 0;
  }
  // Exit status 2 for bad arguments, 1 when the match stops with an error, 0 after help or a
  // finished match.
  if (!parsed.options) {
    std::cerr << "kolmaret-match: " << parsed.error << '\n' << kolmaret::match::kUsage;
    return 2;
  }
  const kolmaret::match::MatchResult result = kolmaret::match::RunMatch(*parsed.options, std::cout);
  if (!result.error.empty()) {
    std::cerr << "kolmaret-match: " << result.error << '\n';
    return 1;
  }
  return 0;
}
