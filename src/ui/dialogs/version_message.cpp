// SPDX-License-Identifier: MIT
#include "ui/dialogs/version_message.h"

#include <QMessageBox>
#include <QPushButton>

#include "version.h"

namespace kolmaret {

void ShowVersionMessage(QWidget* parent) {
  QMessageBox box(parent);
  box.setWindowTitle(QStringLiteral("バージョン情報"));
  box.setIcon(QMessageBox::NoIcon);
  box.setTextFormat(Qt::PlainText);
  box.setText(QStringLiteral("%1 Version %2\n\n%3")
                  .arg(QString::fromUtf8(kProgramName), QString::fromUtf8(kVersion), QString::fromUtf8(kReleaseDate)));
  // The button reads "OK" whatever translation of the standard buttons is loaded.
  box.setStandardButtons(QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.exec();
}

}  // namespace kolmaret
