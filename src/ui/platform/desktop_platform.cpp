// SPDX-License-Identifier: MIT
#include "ui/platform/desktop_platform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QUrl>
#include <optional>

#include "rules/game_end.h"

namespace kolmaret {

void SystemBeeper::Beep() { QApplication::beep(); }

SoundCommandPlayer::SoundCommandPlayer(QStringList searchDirectories)
    : searchDirectories_(std::move(searchDirectories)) {}

QString SoundCommandPlayer::Locate(std::string_view command) const {
  constexpr std::string_view kPlay = "play ";
  if (!command.starts_with(kPlay)) return {};
  const QString name = QString::fromUtf8(command.substr(kPlay.size())).trimmed();
  // The command names a file, never a path: nothing outside the search
  // directories can be reached through it.
  if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u".." ) return {};
  for (const QString& directory : searchDirectories_) {
    const QFileInfo file(QDir(directory), name);
    if (file.isFile() && file.isReadable()) return file.absoluteFilePath();
  }
  return {};
}

void SoundCommandPlayer::Execute(std::string_view command) {
  const QString file = Locate(command);
  if (file.isEmpty()) return;
  if (!effect_) effect_ = std::make_unique<QSoundEffect>();
  effect_->stop();
  effect_->setSource(QUrl::fromLocalFile(file));
  effect_->play();
}

namespace {

std::optional<QString> WriteWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    const QString error = file.errorString();
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

QString RecordPath(const QString& directory) {
  const auto path = MyPath(QDir::toNativeSeparators(directory).toStdString(), QDir::separator().toLatin1());
  return QString::fromStdString(path) + QString::fromUtf8(kRecordFileName);
}

}  // namespace

RecordFileStore::RecordFileStore(QString programDirectory, QString fallbackDirectory)
    : programDirectory_(std::move(programDirectory)), fallbackDirectory_(std::move(fallbackDirectory)) {}

SaveReport RecordFileStore::Save(const QByteArray& bytes) {
  const QString first = RecordPath(programDirectory_);
  const auto firstError = WriteWhole(first, bytes);
  if (!firstError) return {SaveReport::Place::ProgramDirectory, first, {}};
  if (fallbackDirectory_.isEmpty()) return {SaveReport::Place::NotSaved, first, *firstError};

  const QString second = RecordPath(fallbackDirectory_);
  if (!QDir().mkpath(fallbackDirectory_)) {
    return {SaveReport::Place::NotSaved, second, QStringLiteral("フォルダーを作成できません")};
  }
  if (const auto secondError = WriteWhole(second, bytes)) {
    return {SaveReport::Place::NotSaved, second, *secondError};
  }
  return {SaveReport::Place::FallbackDirectory, second, *firstError};
}

void MessageBoxNotifier::Inform(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("KOLMARET"), text);
}

}  // namespace kolmaret
