// SPDX-License-Identifier: MIT
// The version message box, its date written as the language writes dates.
#include "ui/dialogs/version_message.h"

#include <QCoreApplication>
#include <QDate>
#include <QMessageBox>
#include <QPushButton>

#include "version.h"

namespace kolmaret {

namespace {

// The module's one translation context.
struct VersionMessageTexts {
  Q_DECLARE_TR_FUNCTIONS(kolmaret::VersionMessage)
};

// The release date as the language writes dates; the Japanese is the
// date exactly as it is given.
QString ReleaseDate() {
  const QString japanese = QString::fromUtf8(kReleaseDate);
  const QDate date = QDate::fromString(japanese, QStringLiteral("yyyy年M月d日"));
  if (!date.isValid()) return japanese;
  return date.toString(VersionMessageTexts::tr("yyyy年M月d日", "date format"));
}

}  // namespace

void ShowVersionMessage(QWidget* parent) {
  QMessageBox box(parent);
  box.setWindowTitle(VersionMessageTexts::tr("バージョン情報"));
  box.setIcon(QMessageBox::NoIcon);
  box.setTextFormat(Qt::PlainText);
  box.setText(QStringLiteral("%1 Version %2\n\n%3")
                  .arg(QString::fromUtf8(kProgramName), QString::fromUtf8(kVersion), ReleaseDate()));
  // The button reads "OK" whatever translation of the standard buttons is loaded.
  box.setStandardButtons(QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.exec();
}

}  // namespace kolmaret
