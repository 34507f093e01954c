// SPDX-License-Identifier: MIT
// Lets several QtTest suites share one program, each run alone by its name.
#pragma once

#include <QtTest>

namespace kolmaret::testing {

using SuiteMain = int (*)(int argc, char* argv[]);

// Enters the suite of source file `file` (its name without folder or
// extension names the suite) for the program's main to run; always true.
bool RegisterSuite(const char* file, SuiteMain main);

}  // namespace kolmaret::testing

// As QTEST_MAIN_WRAPPER, QTEST_MAIN and QTEST_GUILESS_MAIN, but the suite
// runs when the program's first argument names it, in a process of its own
// with the same application object and settings as under QtTest's own main.
#define KOLMARET_QTEST_MAIN_WRAPPER(TestObject, ...)                           \
  static int KolmaretRunSuite(int argc, char* argv[]) {                        \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();         \
    __VA_ARGS__                                                                \
    TestObject tc;                                                             \
    QTEST_SET_MAIN_SOURCE_PATH                                                 \
    return QTest::qExec(&tc, argc, argv);                                      \
  }                                                                            \
  [[maybe_unused]] static const bool kolmaretSuiteRegistered =                 \
      ::kolmaret::testing::RegisterSuite(__FILE__, KolmaretRunSuite);
#define KOLMARET_QTEST_MAIN(TestObject) KOLMARET_QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define KOLMARET_QTEST_GUILESS_MAIN(TestObject) \
  KOLMARET_QTEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
