// SPDX-License-Identifier: MIT
// The desktop program's start: arguments, language, sound and the main window.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <variant>

#include "ui/design/fonts.h"
#include "ui/language/language.h"
#include "engine/search.h"
#include "ui/app/main_window.h"
#include "ui/app/program_arguments.h"
#include "ui/platform/desktop_platform.h"
#include "version.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kolmaret"));
  kolmaret::RegisterFontSubstitutes();
  kolmaret::InstallLanguage(kolmaret::StoredLanguage());
  const auto read = kolmaret::ReadProgramArguments(QApplication::arguments().mid(1), kolmaret::engine::DefaultThreads());
  if (const QString* wrong = std::get_if<QString>(&read)) {
    std::fprintf(stderr, "kolmaret: %s\n", qUtf8Printable(*wrong));
    return 2;
  }
  const auto& arguments = std::get<kolmaret::ProgramArguments>(read);

  const QString programDirectory = QApplication::applicationDirPath();
  kolmaret::SystemBeeper beeper;
  // A sound beside the program wins, so a player can swap in their own.
  // Declared after the application and before the window, so it goes after
  // the window and while the application still runs events: a sound still
  // loading at exit is let finish, which takes the event loop.
  const QStringList moduleDirectories{
      programDirectory, QDir(programDirectory).filePath(QString::fromUtf8(kolmaret::kModuleDirectoryFromProgram))};
  kolmaret::SoundFilePlayer player(
      {programDirectory, QDir(programDirectory).filePath(QString::fromUtf8(kolmaret::kDataDirectoryFromProgram)),
       QString::fromUtf8(kolmaret::kInstalledDataDirectory)},
      moduleDirectories);
  const QString dataDirectory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  kolmaret::RecordFileStore records(programDirectory, dataDirectory);
  kolmaret::MessageBoxNotifier notifier;
  kolmaret::AutosaveFileStore games(dataDirectory);
  kolmaret::DialogFileChooser files;

  kolmaret::MainWindow window({beeper, player, records, notifier, games, files, moduleDirectories, arguments.threads});
  window.show();
  // A file given to the program (as the desktop does for a double-clicked
  // game) is opened at once; one that cannot be read leaves the design.
  if (arguments.file) window.OpenFile(*arguments.file);
  return QApplication::exec();
}
