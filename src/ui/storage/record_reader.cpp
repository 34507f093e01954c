// SPDX-License-Identifier: MIT
// The record reader's errors told in the player's language, and the file read within its limit.
#include "ui/storage/record_reader.h"

#include <QCoreApplication>
#include <cassert>
#include <string_view>

namespace kolmaret {

// Each RecordError kind becomes the FileError shown to the player. The shared builders are used
// where they exist, and the other messages are built here with the record's file word.
FileError RecordFileError(const RecordError& error) {
  using Kind = RecordError::Kind;
  switch (error.kind) {
    // For TooLarge and TooManyMoves the `count` field carries the size or the number of moves.
    case Kind::TooLarge: return TooLargeError(error.count);
    case Kind::Binary: return BinaryError(error.line);
    case Kind::NotOurFile: return NotOurFileError(kRecordFileWord);
    case Kind::CutShort: return CutShortError(kRecordFileWord, error.line);
    case Kind::BadLine:
      return {FileError::Kind::BadLine, error.line, 0,
              FileErrorTexts::tr("%1の%2行目は、手の記録として読めません。").arg(FileWord(kRecordFileWord)).arg(error.line)};
    case Kind::TooManyMoves: return TooManyMovesError(kRecordFileWord, error.count);
    case Kind::BadMove:
      // `text` carries the notation that was refused.
      return BadMoveError(kRecordFileWord, error.move, error.line, QString::fromStdString(error.text));
    case Kind::CountMismatch:
      return {FileError::Kind::CountMismatch, error.line, 0,
              FileErrorTexts::tr("%1の1行目の手数（%2）と、記録されている手の数（%3）が合いません。")
                  .arg(FileWord(kRecordFileWord), QString::fromStdString(error.text))
                  .arg(error.count)};
    case Kind::IllegalMove:
    case Kind::MoveAfterTheWin:
      // Both kinds share one builder. The last argument tells it whether the move came after the
      // win.
      return IllegalMoveError(kRecordFileWord, error.move, error.line, QString::fromStdString(error.text),
                              error.kind == Kind::MoveAfterTheWin);
    case Kind::NotWon:
      return {FileError::Kind::NotWon, 0, 0, FileErrorTexts::tr("%1の手をすべて進めても、勝負がつきません。").arg(FileWord(kRecordFileWord))};
  }
  // This point is reached only when `kind` holds no enumerator. Release builds then fall back to
  // not-our-file.
  assert(false);
  return NotOurFileError(kRecordFileWord);
}

RecordFileRead ReadRecordText(QByteArrayView text) {
  // `record` is read only when ReadRecord gave no error.
  RecordRead read = ReadRecord(std::string_view(text.data(), static_cast<std::size_t>(text.size())));
  if (read.error) return {{}, RecordFileError(*read.error)};
  RecordFileRead result;
  for (const RecordFit& fit : read.record->fits) {
    Game game;
    game.Start(fit.settings);
    // The moves are replayed without checking their outcomes. The assert holds each replayed
    // position to the end position that ReadRecord found for that fit.
    for (const Move move : read.record->moves) game.Play(move);
    assert(game.State() == fit.end);
    result.candidates.push_back(std::move(game));
  }
  return result;
}

RecordFileRead ReadRecordFile(const QString& path) {
  FileBytes file = ReadWholeFile(path);
  if (file.error) return {{}, std::move(*file.error)};
  return ReadRecordText(file.bytes);
}

}  // namespace kolmaret
