// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "ui/fonts.h"
#include "ui/main_window/form1.h"
#include "ui/platform/desktop_platform.h"
#include "version.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kolmaret"));
  kolmaret::RegisterFontSubstitutes();

  const QString programDirectory = QApplication::applicationDirPath();
  kolmaret::SystemBeeper beeper;
  // A sound beside the program wins, so a player can swap in their own.
  // Declared after the application and before the window, so it goes after
  // the window and while the application still runs events: a sound still
  // loading at exit is let finish, which takes the event loop.
  kolmaret::SoundCommandPlayer player(
      {programDirectory, QDir(programDirectory).filePath(QString::fromUtf8(kolmaret::kDataDirectoryFromProgram)),
       QString::fromUtf8(kolmaret::kInstalledDataDirectory)});
  kolmaret::RecordFileStore records(programDirectory,
                                    QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  kolmaret::MessageBoxNotifier notifier;

  kolmaret::Form1 window({beeper, player, records, notifier});
  window.show();
  return QApplication::exec();
}
