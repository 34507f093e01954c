// SPDX-License-Identifier: MIT
// The side effects on a Linux desktop: beep, fanfare, DATA.txt, the kept game, file dialogs.
#include "ui/platform/desktop_platform.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSaveFile>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <optional>

#include "record/record_file.h"
#include "ui/storage/kept_settings.h"
#include "ui/storage/file_error.h"

namespace kolmaret {

namespace {

// The module's one translation context.
struct PlatformTexts {
  Q_DECLARE_TR_FUNCTIONS(kolmaret::Platform)
};

// A RIFF chunk's four-byte id and the count of bytes that follow its eight-byte header.
struct ChunkHeader {
  QByteArray id;
  quint32 size = 0;
};

// Returns nullopt when fewer than eight bytes remain, which is how the chunk walk below learns it
// reached the file's end; the size sits at offset 4, read big-endian for a RIFX file and
// little-endian for RIFF.
std::optional<ChunkHeader> ReadChunkHeader(QFile& file, bool bigEndian) {
  constexpr qint64 kHeaderBytes = 8;
  const QByteArray header = file.read(kHeaderBytes);
  if (header.size() != kHeaderBytes) return std::nullopt;
  const auto* size = reinterpret_cast<const uchar*>(header.constData() + 4);
  return ChunkHeader{header.left(4), bigEndian ? qFromBigEndian<quint32>(size) : qFromLittleEndian<quint32>(size)};
}

// The module is never unloaded: its player lives until the program ends, and
// Qt Multimedia keeps threads of its own.
std::unique_ptr<WavePlayer> LoadWavePlayer(const QStringList& moduleDirectories) {
  // Null when no module directory yields the factory symbol; otherwise the factory fills `player`
  // through its reference, which may still leave it null.
  const auto make = reinterpret_cast<MakeWavePlayerFunction>(
      ModuleFunction(moduleDirectories, kSoundModuleName, kMakeWavePlayerSymbol));
  if (!make) return nullptr;
  std::unique_ptr<WavePlayer> player;
  make(player);
  return player;
}

}  // namespace

// Directories are tried in order and the first whose module resolves `symbol` wins; a module that
// loads but lacks the symbol is passed over.
QFunctionPointer ModuleFunction(const QStringList& directories, const char* name, const char* symbol) {
  for (const QString& directory : directories) {
    // A bare name would send the loader through the system's library path.
    if (directory.isEmpty()) continue;
    QLibrary module(QDir(directory).absoluteFilePath(QString::fromLatin1(name)));
    if (const QFunctionPointer function = module.resolve(symbol)) return function;
  }
  return nullptr;
}

// True only for a RIFF or RIFX file tagged WAVE whose format chunk of at least 16 bytes comes
// before a non-empty data chunk, every chunk up to that one fitting within the file.
bool IsCompleteWave(const QString& path) {
  constexpr qint64 kRiffBytes = 12;
  constexpr quint32 kPcmFormatBytes = 16;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray riff = file.read(kRiffBytes);
  if (riff.size() != kRiffBytes || riff.mid(8, 4) != "WAVE") return false;
  const bool bigEndian = riff.startsWith("RIFX");
  if (!bigEndian && !riff.startsWith("RIFF")) return false;

  // Qt looks for the format chunk first and the data chunk after it,
  // stepping over every other chunk, so a data chunk before the format
  // counts for nothing.
  bool haveFormat = false;
  while (const auto chunk = ReadChunkHeader(file, bigEndian)) {
    const qint64 left = file.size() - file.pos();
    // A chunk claiming more bytes than the file still holds marks the file as cut short.
    if (chunk->size > left) return false;
    if (haveFormat && chunk->id == "data") return chunk->size > 0;
    if (chunk->id == "fmt ") {
      if (chunk->size < kPcmFormatBytes) return false;
      haveFormat = true;
    }
    // For example, a chunk of 17 bytes is followed by one pad byte, so the next header starts 18
    // bytes on; capping at `left` lets a last chunk without its pad byte land exactly on the
    // file's end.
    const qint64 padded = qint64{chunk->size} + (chunk->size & 1);  // chunks keep an even length
    if (!file.seek(file.pos() + std::min(padded, left))) return false;
  }
  // Reached when the headers ran out before a data chunk followed the format chunk.
  return false;
}

void SystemBeeper::Beep() { QApplication::beep(); }

// Adds a trailing separator unless one is there: "/opt/k" gives "/opt/k/", and an empty directory
// gives just the separator.
QString MyPath(const QString& programDirectory, QChar separator) {
  QString path = programDirectory;
  if (path.isEmpty() || path.back() != separator) path += separator;
  return path;
}

SoundFilePlayer::SoundFilePlayer(QStringList searchDirectories, QStringList moduleDirectories)
    : searchDirectories_(std::move(searchDirectories)), moduleDirectories_(std::move(moduleDirectories)) {}

// The player's own destructor, in the module, waits for a sound still loading.
SoundFilePlayer::~SoundFilePlayer() = default;

// The first search directory holding a readable regular file of that name gives the absolute path;
// empty means none does.
QString SoundFilePlayer::Locate(const QString& fileName) const {
  // A file, never a path: nothing outside the search directories is reached.
  if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName == u"..") return {};
  for (const QString& directory : searchDirectories_) {
    const QFileInfo file(QDir(directory), fileName);
    if (file.isFile() && file.isReadable()) return file.absoluteFilePath();
  }
  return {};
}

void SoundFilePlayer::PlayFanfare() { Play(QString::fromLatin1(kFanfareFileName)); }

// A missing or incomplete file is dropped silently; the module is loaded only on the first sound
// worth playing, and `moduleTried_` keeps a failed load from being attempted at every later sound.
void SoundFilePlayer::Play(const QString& fileName) {
  const QString file = Locate(fileName);
  if (file.isEmpty() || !IsCompleteWave(file)) return;
  if (!wave_ && !moduleTried_) {
    moduleTried_ = true;
    wave_ = LoadWavePlayer(moduleDirectories_);
  }
  if (wave_) wave_->Play(QUrl::fromLocalFile(file));
}

namespace {

// Nullopt on success, otherwise the error's text; QSaveFile writes aside and replaces the target
// only on commit, so a failed write leaves any earlier file as it was, and cancelWriting makes
// sure the partial write is discarded.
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
  return MyPath(QDir::toNativeSeparators(directory), QDir::separator()) + QString::fromUtf8(kRecordFileName);
}

}  // namespace

RecordFileStore::RecordFileStore(QString programDirectory, QString fallbackDirectory)
    : programDirectory_(std::move(programDirectory)), fallbackDirectory_(std::move(fallbackDirectory)) {}

// The program's directory is tried first; when only the fallback succeeds, the report still
// carries the first error so the caller can say why the record went elsewhere.
SaveReport RecordFileStore::Save(const QByteArray& bytes) {
  const QString first = RecordPath(programDirectory_);
  const auto firstError = WriteWhole(first, bytes);
  if (!firstError) return {SaveReport::Place::ProgramDirectory, first, {}};
  // With no fallback directory the first failure is final.
  if (fallbackDirectory_.isEmpty()) return {SaveReport::Place::NotSaved, first, *firstError};

  const QString second = RecordPath(fallbackDirectory_);
  if (!QDir().mkpath(fallbackDirectory_)) {
    return {SaveReport::Place::NotSaved, second, PlatformTexts::tr("フォルダーを作成できません")};
  }
  if (const auto secondError = WriteWhole(second, bytes)) {
    return {SaveReport::Place::NotSaved, second, *secondError};
  }
  return {SaveReport::Place::FallbackDirectory, second, *firstError};
}

AutosaveFileStore::AutosaveFileStore(QString directory) : directory_(std::move(directory)) {}

QString AutosaveFileStore::Path() const { return QDir(directory_).filePath(QStringLiteral("autosave.kolmaret")); }

// A missing file is not an error: the result then holds only its path, with neither bytes nor
// message.
KeptGame AutosaveFileStore::Load() {
  KeptGame kept;
  kept.path = Path();
  if (!QFileInfo::exists(kept.path)) return kept;
  FileBytes read = ReadWholeFile(kept.path);
  if (read.error) {
    kept.error = read.error->message;
  } else {
    kept.bytes = std::move(read.bytes);
  }
  return kept;
}

// An empty string means the game was kept; otherwise it is the message to show.
QString AutosaveFileStore::Keep(const QByteArray& bytes) {
  if (!QDir().mkpath(directory_)) return PlatformTexts::tr("フォルダー %1 を作れません。").arg(QDir::toNativeSeparators(directory_));
  const std::optional<FileError> error = WriteWholeFile(Path(), bytes, kGameFileWord);
  return error ? error->message : QString();
}

void AutosaveFileStore::Forget() { QFile::remove(Path()); }

// Renames the kept game to its own name plus a UTC time stamp such as ".damaged-20240101-120000",
// so a later Keep starts fresh; empty when the rename fails.
QString AutosaveFileStore::SetAside() {
  const QString aside =
      Path() + QStringLiteral(".damaged-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  return QFile::rename(Path(), aside) ? aside : QString();
}

namespace {

constexpr QStringView kLastFolderKey = u"files/lastFolder";


// The remembered folder only while it still is a directory; otherwise the user's documents folder.
QString LastFolder() {
  const QString folder = GameSettings().value(kLastFolderKey).toString();
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Records the chosen file's folder and hands the path back unchanged; a cancelled dialog's empty
// path leaves the setting alone.
QString Remember(const QString& path) {
  if (!path.isEmpty()) {
    GameSettings().setValue(kLastFolderKey, QFileInfo(path).absolutePath());
  }
  return path;
}

}  // namespace

QString DialogFileChooser::ChooseOpen(QWidget* parent) {
  return Remember(QFileDialog::getOpenFileName(
      parent, PlatformTexts::tr("開く"), LastFolder(),
      PlatformTexts::tr("KOLMARETのゲーム (*.kolmaret *.txt);;ゲームファイル (*.kolmaret);;記録ファイル (*.txt);;すべてのファイル (*)")));
}

QString DialogFileChooser::ChooseSave(QWidget* parent) {
  QString path = QFileDialog::getSaveFileName(parent, PlatformTexts::tr("保存"), LastFolder(),
                                              PlatformTexts::tr("ゲームファイル (*.kolmaret)"));
  // A name without a suffix gets ".kolmaret": "game" becomes "game.kolmaret", while "game.txt" is
  // kept as typed.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kolmaret");
  return Remember(path);
}

// Plain text always: a message may quote a file's name or a network peer's
// words, which must never be read as markup.
void MessageBoxNotifier::Inform(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("KOLMARET"), text, QMessageBox::Ok, parent);
  box.setDefaultButton(QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  // Modal: returns only once the box is closed.
  box.exec();
}

}  // namespace kolmaret
