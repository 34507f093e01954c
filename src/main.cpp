// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QStandardPaths>

#include "ui/fonts.h"
#include "ui/main_window/form1.h"
#include "ui/platform/desktop_platform.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kolmaret"));
  kolmaret::RegisterFontSubstitutes();

  const QString programDirectory = QApplication::applicationDirPath();
  kolmaret::SystemBeeper beeper;
  kolmaret::SoundCommandPlayer player({programDirectory});
  kolmaret::RecordFileStore records(programDirectory,
                                    QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  kolmaret::MessageBoxNotifier notifier;

  kolmaret::Form1 window({beeper, player, records, notifier});
  window.show();
  return QApplication::exec();
}
