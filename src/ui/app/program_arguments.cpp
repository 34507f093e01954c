// SPDX-License-Identifier: MIT
// The command line read strictly: the thread count's digits and range, then a file.
#include "ui/app/program_arguments.h"

#include <QCoreApplication>
#include <algorithm>

#include "engine/search.h"

namespace kolmaret {

namespace {

// The module's one translation context.
struct ProgramArgumentsTexts {
  Q_DECLARE_TR_FUNCTIONS(kolmaret::ProgramArguments)
};

const QString kThreadsOption = QStringLiteral("--threads");

}  // namespace

std::variant<ProgramArguments, QString> ReadProgramArguments(const QStringList& arguments, int defaultThreads) {
  ProgramArguments read{.threads = defaultThreads, .file = std::nullopt};
  QStringList rest = arguments;
  if (!rest.isEmpty() && (rest.front() == kThreadsOption || rest.front().startsWith(kThreadsOption + u'='))) {
    const QString option = rest.takeFirst();
    QString count;
    if (option == kThreadsOption) {
      if (!rest.isEmpty()) count = rest.takeFirst();
    } else {
      count = option.mid(kThreadsOption.size() + 1);
    }
    // Digits only: toInt would also take a sign or spaces.
    const bool digits = !count.isEmpty() && count.size() <= 3 &&
                        std::all_of(count.begin(), count.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int threads = digits ? count.toInt() : 0;
    if (threads < 1 || threads > engine::kMostThreads) {
      return ProgramArgumentsTexts::tr("--threads には 1 から %1 までの数を指定してください。")
          .arg(engine::kMostThreads);
    }
    read.threads = threads;
  }
  // As before the option came, a second file is let be.
  if (!rest.isEmpty()) read.file = rest.front();
  return read;
}

}  // namespace kolmaret
