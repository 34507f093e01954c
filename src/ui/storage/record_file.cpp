// SPDX-License-Identifier: MIT
#include "ui/storage/record_file.h"

#include <QCoreApplication>
#include <algorithm>
#include <string_view>

#include "state/settings.h"
#include "ui/storage/replay.h"

namespace kolmaret {

namespace {

constexpr int kCountLine = 1;
constexpr int kFirstMoveLine = 2;

// A read that has no candidates, only the error.
RecordFileRead Fail(FileError error) { return {{}, std::move(error)}; }

// Line 1 as the game writes it: decimal digits, no sign, no leading zero.
bool IsCount(QByteArrayView line) {
  // For example, "0" and "12" pass, but "", "07" and "+3" do not. Because leading zeros are
  // refused, a textual comparison with a decimal number later is the same as a numeric one.
  if (line.isEmpty() || (line.size() > 1 && line.front() == '0')) return false;
  return std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

FileError BadLine(int line) {
  return {FileError::Kind::BadLine, line, 0,
          QCoreApplication::translate("kolmaret::FileError", "%1の%2行目は、手の記録として読めません。").arg(FileWord(kRecordFileWord)).arg(line)};
}

// The lines of `text` without their ends, up to the first that is no line
// of a record file, whose error comes with them.
struct Lines {
  std::vector<QByteArrayView> lines;
  std::optional<FileError> error;
};

Lines SplitLines(QByteArrayView text) {
  Lines result;
  qsizetype start = 0;
  while (start < text.size()) {
    // This is the 1-based number of the line about to be read.
    const int number = static_cast<int>(result.lines.size()) + 1;
    const qsizetype end = text.indexOf('\n', start);
    if (end < 0) {
      result.lines.push_back(text.sliced(start));
      result.error = CutShortError(kRecordFileWord, number);
      return result;
    }
    QByteArrayView line = text.sliced(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    // A CR left anywhere else in the line, such as a lone CR used as a line end, makes the whole
    // line bad.
    if (line.contains('\r')) {
      result.lines.push_back(line);
      result.error = BadLine(number);
      return result;
    }
    result.lines.push_back(line);
    start = end + 1;
  }
  // One empty line after the last, as an editor may leave it.
  if (result.lines.size() > 1 && result.lines.back().isEmpty()) result.lines.pop_back();
  // A text of just "\n" keeps its single empty line, which then fails IsCount and is reported as
  // not a record file.
  return result;
}

}  // namespace

RecordFileRead ReadRecordText(QByteArrayView text) {
  // The size and text checks come before any splitting. An empty text is some other file rather
  // than a cut-short record.
  if (text.size() > kLargestReadableFile) return Fail(TooLargeError(text.size()));
  if (auto binary = CheckIsText(text)) return Fail(*binary);
  if (text.isEmpty()) return Fail(NotOurFileError(kRecordFileWord));
  Lines split = SplitLines(text);
  // A first line that is no count says more than a cut: this is some other file.
  if (!split.lines.empty() && !IsCount(split.lines.front())) return Fail(NotOurFileError(kRecordFileWord));
  if (split.error) return Fail(*split.error);
  // The limit is checked before any line is parsed, so an oversized record is refused unread.
  if (std::ssize(split.lines) - kCountLine > kMostMovesInAFile) {
    return Fail(TooManyMovesError(kRecordFileWord, std::ssize(split.lines) - kCountLine));
  }

  std::vector<Move> moves;
  bool turns = false;
  for (std::size_t i = 1; i < split.lines.size(); ++i) {
    const QByteArrayView line = split.lines[i];
    // Line index i is file line i + 1, which is move i.
    const int number = static_cast<int>(i) + kCountLine;
    // Each move line is its notation in double quotes. A line holding one quote fails the size
    // test.
    if (line.size() < 2 || !line.startsWith('"') || !line.endsWith('"')) return Fail(BadLine(number));
    const QByteArrayView notation = line.sliced(1, line.size() - 2);
    const ParsedMove parsed = ParseMove(std::string_view(notation.data(), static_cast<std::size_t>(notation.size())));
    if (!parsed.move) {
      return Fail(BadMoveError(kRecordFileWord, number - kCountLine, number, QString::fromUtf8(notation)));
    }
    // A single rotation anywhere in the record is enough to replay it with rotation allowed.
    turns = turns || parsed.move->Kind() == Action::Rotation;
    moves.push_back(*parsed.move);
  }

  const QByteArrayView count = split.lines.front();
  // For example, a count of "3" over two move lines is a mismatch. The message shows the count as
  // written and the number actually found.
  if (count.toByteArray() != QByteArray::number(static_cast<qsizetype>(moves.size()))) {
    return Fail({FileError::Kind::CountMismatch, kCountLine, 0,
                 QCoreApplication::translate("kolmaret::FileError", "%1の1行目の手数（%2）と、記録されている手の数（%3）が合いません。")
                     .arg(FileWord(kRecordFileWord), QString::fromLatin1(count))
                     .arg(moves.size())});
  }

  // Each layout is tried in full; when neither fits, the one that came
  // further tells what is wrong.
  RecordFileRead result;
  std::optional<FileError> furthest;
  // An illegal move n ranks as n. NotWon ranks one past the last move, because every move was
  // accepted. Since the comparison is strict, on a tie the fig. A error is kept.
  const auto progress = [&moves](const FileError& error) {
    return error.kind == FileError::Kind::NotWon ? static_cast<int>(moves.size()) + 1 : error.move;
  };
  // Fig. A is tried first, so it is first among the candidates.
  for (const Layout layout : {Layout::FigA, Layout::FigB}) {
    GameSetup settings;
    settings.StartLayout = layout;
    settings.RotationRule = turns ? Rotation::Allowed : Rotation::NotAllowed;
    Game game;
    game.Start(settings);
    std::optional<FileError> error = ReplayFileMoves(game, moves, kRecordFileWord, kFirstMoveLine);
    // A Winner of 0 after every move has been accepted means the record never reached its win.
    if (!error && game.State().Winner == 0) {
      error = FileError{FileError::Kind::NotWon, 0, 0,
                        QCoreApplication::translate("kolmaret::FileError", "%1の手をすべて進めても、勝負がつきません。").arg(FileWord(kRecordFileWord))};
    }
    if (!error) {
      result.candidates.push_back(std::move(game));
    } else if (!furthest || progress(*error) > progress(*furthest)) {
      furthest = std::move(error);
    }
  }
  // Each layout either adds a candidate or sets an error, so `furthest` is set whenever no
  // candidate was found.
  if (result.candidates.empty()) return Fail(*furthest);
  return result;
}

RecordFileRead ReadRecordFile(const QString& path) {
  FileBytes file = ReadWholeFile(path);
  // The error from reading the file is passed on as it is. The bytes then go through every check
  // of ReadRecordText.
  if (file.error) return Fail(std::move(*file.error));
  return ReadRecordText(file.bytes);
}

}  // namespace kolmaret
