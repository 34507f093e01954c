// SPDX-License-Identifier: MIT
// The main of a program of QtTest suites: runs the suite its first argument names.
#include "support/qtest_suites.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace kolmaret::testing {
namespace {

// Filled before main by the suites' static registrations, so built on first use.
std::map<std::string, SuiteMain>& Suites() {
  static std::map<std::string, SuiteMain> suites;
  return suites;
}

}  // namespace

bool RegisterSuite(const char* file, SuiteMain main) {
  std::string name(file);
  if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  // Two suites of one name would leave one of them unreachable.
  if (!Suites().emplace(name, main).second) {
    std::fprintf(stderr, "Two suites are named %s\n", name.c_str());
    std::abort();
  }
  return true;
}

}  // namespace kolmaret::testing

// `program SUITE [QtTest arguments...]` runs SUITE as its own QtTest main
// would, with the arguments that follow; any other first argument lists the suites.
int main(int argc, char* argv[]) {
  const auto& suites = kolmaret::testing::Suites();
  const auto suite = argc > 1 ? suites.find(argv[1]) : suites.end();
  if (suite == suites.end()) {
    std::fprintf(stderr, "Usage: %s SUITE [QtTest arguments...], where SUITE is one of:\n", argc > 0 ? argv[0] : "");
    for (const auto& [name, main] : suites) std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
  }
  // The suite sees the program's name and the arguments after its own.
  argv[1] = argv[0];
  return suite->second(argc - 1, argv + 1);
}
