// SPDX-License-Identifier: MIT
// Why a file could not be read or written, and the message the player is shown for it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "record/file_limits.h"

namespace kolmaret {

// Why a file could not be read or written, with the polite message for the
// player. A reader returns one of these instead of a value; nothing of the
// file has been applied by then.
struct FileError {
  enum class Kind {
    Missing,        // no file by that name
    CannotRead,     // the system refused it (permission, a folder, ...)
    TooLarge,
    Binary,         // bytes no text file holds
    NotOurFile,     // not a KOLMARET game file, or not a record file
    NewerVersion,   // a game file of a format this program does not know yet
    CutShort,
    Damaged,        // a game file's field holds a value it cannot hold
    BadLine,        // a record line that is no quoted move
    BadMove,        // a move written in no notation the game knows
    IllegalMove,    // a move the rules refuse where it stands
    CountMismatch,  // a record whose first line disagrees with its moves
    NotWon,         // a record whose last move wins under no layout
    TooManyMoves,
    CannotWrite,
  };

  Kind kind;
  int line = 0;  // 1-based, 0 where none applies
  int move = 0;  // 1-based, 0 where none applies
  QString message;
};

// The messages' one translation context: tr() for each message, and the
// words for the two kinds of file, before translation.
struct FileErrorTexts {
  Q_DECLARE_TR_FUNCTIONS(kolmaret::FileError)

 public:
  static constexpr const char* kGameFile = QT_TR_NOOP("ゲームファイル");
  static constexpr const char* kRecordFile = QT_TR_NOOP("記録ファイル");
};
inline constexpr const char* kGameFileWord = FileErrorTexts::kGameFile;
inline constexpr const char* kRecordFileWord = FileErrorTexts::kRecordFile;

// A file word in the installed language.
QString FileWord(const char* fileWord);

struct FileBytes {
  QByteArray bytes;
  std::optional<FileError> error;
};

// The whole file at `path`, refused before reading when it is larger than
// kLargestReadableFile or no regular file.
FileBytes ReadWholeFile(const QString& path);

// While one lives, the system refuses ReadWholeFile every file it opens, in
// its own words for `error` (an errno value), as it refuses a player a file
// they may not read. Tests need it: the superuser may read any file, so no
// file's permissions can show that refusal everywhere. One at a time.
class FileOpenRefusal {
 public:
  explicit FileOpenRefusal(int error);
  ~FileOpenRefusal();
  FileOpenRefusal(const FileOpenRefusal&) = delete;
  FileOpenRefusal& operator=(const FileOpenRefusal&) = delete;
};

// Writes all of `bytes` to `path` or nothing: the old file stays as it was
// when any step fails.
std::optional<FileError> WriteWholeFile(const QString& path, const QByteArray& bytes, const char* fileWord);

// The 1-based line of the byte at `offset`.
int LineAt(QByteArrayView text, qsizetype offset);

// A FileError of kind Binary, naming the line, when `text` holds a control
// character other than tab, CR or LF, or is no valid UTF-8.
std::optional<FileError> CheckIsText(QByteArrayView text);

FileError BinaryError(int line);
FileError TooLargeError(qint64 size);
FileError CannotWriteError(const char* fileWord, const QString& path, const QString& reason);
FileError NotOurFileError(const char* fileWord);
FileError TooManyMovesError(const char* fileWord, qsizetype moves);
FileError CutShortError(const char* fileWord, int line);
// `line` is 0 for a file whose moves have no lines of their own.
FileError BadMoveError(const char* fileWord, int move, int line, QStringView notation);
FileError IllegalMoveError(const char* fileWord, int move, int line, QStringView notation, bool afterTheWin);

}  // namespace kolmaret
