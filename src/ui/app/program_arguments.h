// SPDX-License-Identifier: MIT
// What the command line may say: the search's threads and a game to open.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace kolmaret {

// `kolmaret [--threads N] [FILE]`: how many threads the strongest computer
// player and the hint search on (the machine's cores unless told), and a
// game to open at start-up.
struct ProgramArguments {
  int threads = 0;
  std::optional<QString> file;
};

// The arguments after the program's name, read strictly; or why they cannot
// be, in the player's language. A second file is let be, as it always was.
std::variant<ProgramArguments, QString> ReadProgramArguments(const QStringList& arguments, int defaultThreads);

}  // namespace kolmaret
