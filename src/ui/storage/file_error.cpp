// SPDX-License-Identifier: MIT
// The messages for a file that cannot be read or written, with where in it the fault lies.
#include "ui/storage/file_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <string_view>

#include "record/text_check.h"

namespace kolmaret {

namespace {

// The errno of a FileOpenRefusal that lives; 0 when none does.
std::atomic<int> refusedOpenError{0};

// Paths in messages use the platform's own separators, so a player on Windows sees backslashes
// even where Qt holds forward slashes.
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// "記録ファイルの5手目（6行目）": where a move stands, for the messages.
QString MovePlace(const char* fileWord, int move, int line) {
  // A line of 0 means the move has no line of its own, as in the game file, where every move sits
  // in one JSON array; then only the move number is named.
  QString place = FileErrorTexts::tr("%1の%2手目").arg(FileWord(fileWord)).arg(move);
  if (line > 0) place += FileErrorTexts::tr("（%1行目）").arg(line);
  return place;
}

// What the file says, cut to a length a message box can show.
QString Shown(QStringView text) {
  // Notation longer than twelve characters keeps its first twelve and gains an ellipsis, so a
  // 30-character line shows as 13 characters. Only BadMoveError cuts; IllegalMoveError shows its
  // notation whole.
  constexpr qsizetype kLongest = 12;
  return text.size() <= kLongest ? text.toString() : text.first(kLongest).toString() + u'…';
}

}  // namespace

// The two file words are only marked with QT_TR_NOOP, so they are translated here, when a message
// is made, in the same context as the messages.
QString FileWord(const char* fileWord) { return FileErrorTexts::tr(fileWord); }

namespace {

// Borrows the bytes without copying, so the record module's checks run on them; the view is good
// only while `text` lives.
std::string_view View(QByteArrayView text) { return {text.data(), static_cast<std::size_t>(text.size())}; }

}  // namespace

// A negative offset counts as 0, the first line, so the cast to size_t cannot turn it into a huge
// offset.
int LineAt(QByteArrayView text, qsizetype offset) {
  return kolmaret::LineAt(View(text), static_cast<std::size_t>(std::max<qsizetype>(offset, 0)));
}

std::optional<FileError> CheckIsText(QByteArrayView text) {
  const std::size_t at = FirstNonTextByte(View(text));
  if (at == std::string_view::npos) return std::nullopt;
  return BinaryError(kolmaret::LineAt(View(text), at));
}

FileError BinaryError(int line) {
  return {FileError::Kind::Binary, line, 0,
          FileErrorTexts::tr("このファイルの%1行目にはテキスト以外のデータが含まれているため、読み込めません。").arg(line)};
}

FileError TooLargeError(qint64 size) {
  // Sizes are shown in mebibytes to one decimal, so 3,145,728 bytes shows as 3.0 MB; the limit is
  // shown as a whole number from integer division.
  const double megabytes = static_cast<double>(size) / (1024.0 * 1024.0);
  return {FileError::Kind::TooLarge, 0, 0,
          FileErrorTexts::tr("このファイルは大きすぎるため（%1 MB）、読み込めません。読み込めるのは%2 MBまでです。")
              .arg(megabytes, 0, 'f', 1)
              .arg(kLargestReadableFile / (1024 * 1024))};
}

FileError CannotWriteError(const char* fileWord, const QString& path, const QString& reason) {
  return {FileError::Kind::CannotWrite, 0, 0,
          FileErrorTexts::tr("%1を保存できませんでした。\n%2\n理由：%3").arg(FileWord(fileWord), Native(path), reason)};
}

FileError NotOurFileError(const char* fileWord) {
  return {FileError::Kind::NotOurFile, 0, 0, FileErrorTexts::tr("このファイルはKOLMARETの%1ではありません。").arg(FileWord(fileWord))};
}

FileError TooManyMovesError(const char* fileWord, qsizetype moves) {
  return {FileError::Kind::TooManyMoves, 0, 0,
          FileErrorTexts::tr("この%1は手数が多すぎるため（%2手）、読み込めません。読み込めるのは%3手までです。")
              .arg(FileWord(fileWord))
              .arg(moves)
              .arg(kMostMovesInAFile)};
}

FileError CutShortError(const char* fileWord, int line) {
  return {FileError::Kind::CutShort, line, 0, FileErrorTexts::tr("%1が途中で切れています（%2行目まで）。").arg(FileWord(fileWord)).arg(line)};
}

FileError BadMoveError(const char* fileWord, int move, int line, QStringView notation) {
  return {FileError::Kind::BadMove, line, move,
          FileErrorTexts::tr("%1「%2」は、手の書き方として正しくありません。").arg(MovePlace(fileWord, move, line), Shown(notation))};
}

FileError IllegalMoveError(const char* fileWord, int move, int line, QStringView notation, bool afterTheWin) {
  const QString what = afterTheWin ? FileErrorTexts::tr("勝負がついた後の手です") : FileErrorTexts::tr("ルール上できない手です");
  return {FileError::Kind::IllegalMove, line, move,
          FileErrorTexts::tr("%1「%2」は、%3。").arg(MovePlace(fileWord, move, line), notation.toString(), what)};
}

FileBytes ReadWholeFile(const QString& path) {
  const QFileInfo info(path);
  // A missing file gets its own kind and message, apart from one the system refuses.
  if (!info.exists()) {
    return {{}, FileError{FileError::Kind::Missing, 0, 0, FileErrorTexts::tr("ファイルが見つかりません。\n%1").arg(Native(path))}};
  }
  const auto cannotRead = [&path](const QString& reason) {
    return FileBytes{{}, FileError{FileError::Kind::CannotRead, 0, 0,
                                   FileErrorTexts::tr("ファイルを読み込めませんでした。\n%1\n理由：%2").arg(Native(path), reason)}};
  };
  // A folder, a pipe or a device has no text to give, and a pipe would block.
  if (!info.isFile()) return cannotRead(FileErrorTexts::tr("通常のファイルではありません"));
  // The size the file system reports is checked before any byte is read, so a huge file never
  // reaches memory.
  if (info.size() > kLargestReadableFile) return {{}, TooLargeError(info.size())};

  QFile file(path);
  // While a FileOpenRefusal lives, the short-circuit means the file is never opened, and the
  // reason is the system's text for the errno it holds.
  const int refused = refusedOpenError.load();
  if (refused != 0 || !file.open(QIODevice::ReadOnly)) {
    return cannotRead(refused != 0 ? qt_error_string(refused) : file.errorString());
  }
  // One byte past the limit tells a file that grew meanwhile from one that fits.
  QByteArray bytes = file.read(kLargestReadableFile + 1);
  // A read error throws away whatever bytes had arrived, so the caller never sees part of a file.
  if (file.error() != QFileDevice::NoError) return cannotRead(file.errorString());
  // Here the count of bytes actually read is reported, since it can differ from the size checked
  // above.
  if (bytes.size() > kLargestReadableFile) return {{}, TooLargeError(bytes.size())};
  return {std::move(bytes), std::nullopt};
}

// The value sits in a global atomic, so the refusal covers reads on any thread while this object
// lives.
FileOpenRefusal::FileOpenRefusal(int error) { refusedOpenError = error; }

// 0 is what ReadWholeFile takes as no refusal.
FileOpenRefusal::~FileOpenRefusal() { refusedOpenError = 0; }

std::optional<FileError> WriteWholeFile(const QString& path, const QByteArray& bytes, const char* fileWord) {
  // QSaveFile writes to a temporary file and replaces `path` only on commit, which is how the old
  // file survives any failure below.
  QSaveFile file(path);
  const auto failed = [&](const QString& reason) { return CannotWriteError(fileWord, path, reason); };
  if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
  // A short write counts as a failure. Its reason is taken before cancelWriting, which marks the
  // save as failed so that nothing is committed.
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return failed(reason);
  }
  // Commit can still fail when the finished temporary cannot replace the old file; the old file
  // then stays.
  if (!file.commit()) return failed(file.errorString());
  return std::nullopt;
}

}  // namespace kolmaret
