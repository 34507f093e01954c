// SPDX-License-Identifier: MIT
// Every kind of bad file, read by every reader, gets its own message for the player.
#include "ui/storage/file_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

#include "support/qtest_suites.h"
#include "ui/storage/game_file.h"
#include "ui/storage/record_reader.h"

namespace kolmaret::testing {

// Picks the reader that ErrorOf calls: GameFile goes to ReadGameFile, RecordFile to
// ReadRecordFile.
enum class Reader { GameFile, RecordFile };
// What stands at the path instead of a file with the row's bytes.
// Refused: a file the system will not open, as it will not open one the player may not read.
enum class Setup { Bytes, Nothing, Folder, LargerThanTheLimit, Refused, Device };

}  // namespace kolmaret::testing

// These declarations let QTest::addColumn and QFETCH carry the enums as column types in the
// data-driven rows below.
Q_DECLARE_METATYPE(kolmaret::FileError::Kind)
Q_DECLARE_METATYPE(kolmaret::testing::Reader)
Q_DECLARE_METATYPE(kolmaret::testing::Setup)

namespace kolmaret::testing {
namespace {

// Line by line: 1 {, 2 format, 3 version, 4 layout, 5 rotation, 6 colours,
// 7 players, 8 moves, 9 played, 10 }.
QByteArray GameText(const QByteArray& moves, int version = 1) {
  // %V and %M are replaced only after the whole text is built, so `moves` lands inside the
  // brackets verbatim and the caller supplies its own quotes and commas; GameText("", 3) gives an
  // empty move list with version 3.
  return QByteArray(
             "{\n"
             " \"format\": \"KOLMARET game\",\n"
             " \"version\": %V,\n"
             " \"layout\": \"fig.A\",\n"
             " \"rotation\": \"not allowed\",\n"
             " \"colours\": [2, 3],\n"
             " \"players\": [{\"kind\": \"human\"}, {\"kind\": \"human\"}],\n"
             " \"moves\": [%M],\n"
             " \"played\": 0\n"
             "}\n")
      .replace("%V", QByteArray::number(version))
      .replace("%M", moves);
}

// Reduces either reader's result to its optional error, so one test body serves both readers.
std::optional<FileError> ErrorOf(Reader reader, const QString& path) {
  if (reader == Reader::GameFile) {
    GameFileRead read = ReadGameFile(path);
    // A read that yields both a game and an error becomes a Damaged error with its own marker
    // text, so the row's message comparison fails instead of passing.
    if (read.saved && read.error) return FileError{FileError::Kind::Damaged, 0, 0, "both a game and an error"};
    return read.error;
  }
  RecordFileRead read = ReadRecordFile(path);
  // For records, any non-empty candidate list counts as a game having been read.
  if (!read.candidates.empty() && read.error) return FileError{FileError::Kind::Damaged, 0, 0, "both a game and an error"};
  return read.error;
}

class BadFilesTest : public QObject {
  Q_OBJECT

 private slots:
  // Each bad file gives no game and one message that says what is wrong.
  void EachBadFileGetsItsMessage_data() {
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FileError::Kind>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("message");  // %1: the file's path
    using Kind = FileError::Kind;
    // Game and record rows write `bytes` to the file; path rows leave the bytes empty and get the
    // fault from the setup instead, so their line and move are always 0.
    const auto game = [](const char* name, const QByteArray& bytes, Kind kind, int line, int move, const char* message) {
      QTest::newRow(name) << Reader::GameFile << Setup::Bytes << bytes << kind << line << move << QString::fromUtf8(message);
    };
    const auto record = [](const char* name, const QByteArray& bytes, Kind kind, int line, int move, const char* message) {
      QTest::newRow(name) << Reader::RecordFile << Setup::Bytes << bytes << kind << line << move << QString::fromUtf8(message);
    };
    const auto path = [](const char* name, Reader reader, Setup setup, Kind kind, const char* message) {
      QTest::newRow(name) << reader << setup << QByteArray() << kind << 0 << 0 << QString::fromUtf8(message);
    };

    game("game: plain text", "hello\n", Kind::NotOurFile, 0, 0, "このファイルはKOLMARETのゲームファイルではありません。");
    game("game: empty", "", Kind::NotOurFile, 0, 0, "このファイルはKOLMARETのゲームファイルではありません。");
    game("game: JSON of another program", "{\"format\": \"other\", \"version\": 1}", Kind::NotOurFile, 0, 0,
         "このファイルはKOLMARETのゲームファイルではありません。");
    game("game: a record file", "1\r\n\"111\"\r\n", Kind::NotOurFile, 0, 0,
         "このファイルはKOLMARETのゲームファイルではありません。");
    // Version 3 is refused, and the message quotes the format number taken from the file.
    game("game: newer format", GameText("", 3), Kind::NewerVersion, 0, 0,
         "このゲームファイルは新しい版のKOLMARETで保存されたもの（形式 3）のため、読み込めません。");
    game("game: cut short", GameText("\"111\"").left(GameText("\"111\"").indexOf("\"played\"")), Kind::CutShort, 8, 0,
         "ゲームファイルが途中で切れています（8行目まで）。");
    game("game: cut inside a move", GameText("\"111\", \"16").left(GameText("\"111\", \"16").indexOf("16") + 2),
         Kind::CutShort, 8, 0, "ゲームファイルが途中で切れています（8行目まで）。");
    game("game: a comma missing", GameText("\"111\" \"121\""), Kind::Damaged, 8, 0,
         "ゲームファイルの8行目が正しく書かれていません。");
    // The third move repeats the first move's 111. Game files report moves by number, so line
    // stays 0.
    game("game: illegal move", GameText("\"111\", \"121\", \"111\""), Kind::IllegalMove, 0, 3,
         "ゲームファイルの3手目「111」は、ルール上できない手です。");
    // The ninth move, 151, decides the game, so the tenth, 166, is refused as coming after the
    // win.
    game("game: a move after the win",
         GameText("\"111\", \"162\", \"121\", \"163\", \"131\", \"164\", \"141\", \"165\", \"151\", \"166\""),
         Kind::IllegalMove, 0, 10, "ゲームファイルの10手目「166」は、勝負がついた後の手です。");
    game("game: no such move", GameText("\"111\", \"1Um\""), Kind::BadMove, 0, 2,
         "ゲームファイルの2手目「1Um」は、手の書き方として正しくありません。");
    // A move written as a JSON number is reported with an empty move text.
    game("game: a move as a number", GameText("\"111\", 121"), Kind::BadMove, 0, 2,
         "ゲームファイルの2手目「」は、手の書き方として正しくありません。");
    // kMostMovesInAFile copies of 111 plus 121 make 20001 moves, one past the limit. The kind is
    // TooManyMoves although 111 would be illegal at move 2, so the count is checked before the
    // moves are played.
    game("game: too many moves", GameText(QByteArray("\"111\", ").repeated(kMostMovesInAFile) + "\"121\""), Kind::TooManyMoves,
         0, 0, "このゲームファイルは手数が多すぎるため（20001手）、読み込めません。読み込めるのは20000手までです。");
    game("game: binary", QByteArray("{\n\"format\"\0", 11), Kind::Binary, 2, 0,
         "このファイルの2行目にはテキスト以外のデータが含まれているため、読み込めません。");
    game("game: broken UTF-8", "{\n\n\"\xe3\x81\"", Kind::Binary, 3, 0,
         "このファイルの3行目にはテキスト以外のデータが含まれているため、読み込めません。");

    record("record: plain text", "hello\r\n", Kind::NotOurFile, 0, 0, "このファイルはKOLMARETの記録ファイルではありません。");
    record("record: a game file", GameText("\"111\""), Kind::NotOurFile, 0, 0,
           "このファイルはKOLMARETの記録ファイルではありません。");
    record("record: empty", "", Kind::NotOurFile, 0, 0, "このファイルはKOLMARETの記録ファイルではありません。");
    // A leading plus sign keeps the first line from reading as a count, so the file is not taken
    // as a record at all.
    record("record: count with a sign", "+1\r\n\"111\"\r\n", Kind::NotOurFile, 0, 0,
           "このファイルはKOLMARETの記録ファイルではありません。");
    record("record: cut short", "9\r\n\"111\"\r\n\"16", Kind::CutShort, 3, 0, "記録ファイルが途中で切れています（3行目まで）。");
    record("record: last line end cut off", "1\r\n\"111\"", Kind::CutShort, 2, 0, "記録ファイルが途中で切れています（2行目まで）。");
    record("record: fewer moves than counted", "3\r\n\"111\"\r\n\"112\"\r\n", Kind::CountMismatch, 1, 0,
           "記録ファイルの1行目の手数（3）と、記録されている手の数（2）が合いません。");
    record("record: more moves than counted", "1\r\n\"111\"\r\n\"112\"\r\n", Kind::CountMismatch, 1, 0,
           "記録ファイルの1行目の手数（1）と、記録されている手の数（2）が合いません。");
    // Fig. A refuses move 2 already, fig. B only move 3: fig. B came further.
    record("record: illegal move", "3\r\n\"111\"\r\n\"112\"\r\n\"111\"\r\n", Kind::IllegalMove, 4, 3,
           "記録ファイルの3手目（4行目）「111」は、ルール上できない手です。");
    record("record: unquoted move", "2\r\n\"111\"\r\n112\r\n", Kind::BadLine, 3, 0,
           "記録ファイルの3行目は、手の記録として読めません。");
    record("record: two empty lines at the end", "1\r\n\"111\"\r\n\r\n\r\n", Kind::BadLine, 3, 0,
           "記録ファイルの3行目は、手の記録として読めません。");
    record("record: a lone CR", "1\r\n\"111\"\r\"112\"\r\n", Kind::BadLine, 2, 0,
           "記録ファイルの2行目は、手の記録として読めません。");
    record("record: no such move", "2\r\n\"111\"\r\n\"9Um\"\r\n", Kind::BadMove, 3, 2,
           "記録ファイルの2手目（3行目）「9Um」は、手の書き方として正しくありません。");
    // Two legal moves that decide nothing give NotWon, with neither a line nor a move.
    record("record: not won", "2\r\n\"111\"\r\n\"121\"\r\n", Kind::NotWon, 0, 0,
           "記録ファイルの手をすべて進めても、勝負がつきません。");
    // Here the count 20001 matches the 20001 move lines, so the only fault is the number of moves.
    record("record: too many moves", "20001\r\n" + QByteArray("\"111\"\r\n").repeated(kMostMovesInAFile + 1),
           Kind::TooManyMoves, 0, 0,
           "この記録ファイルは手数が多すぎるため（20001手）、読み込めません。読み込めるのは20000手までです。");
    record("record: binary", QByteArray("1\r\n\"1\x01" "1\"\r\n"), Kind::Binary, 2, 0,
           "このファイルの2行目にはテキスト以外のデータが含まれているため、読み込めません。");

    // The file is one byte past the limit, and the message shows its size rounded to one decimal:
    // 10.0 MB.
    path("game: larger than 10 MB", Reader::GameFile, Setup::LargerThanTheLimit, Kind::TooLarge,
         "このファイルは大きすぎるため（10.0 MB）、読み込めません。読み込めるのは10 MBまでです。");
    path("record: larger than 10 MB", Reader::RecordFile, Setup::LargerThanTheLimit, Kind::TooLarge,
         "このファイルは大きすぎるため（10.0 MB）、読み込めません。読み込めるのは10 MBまでです。");
    path("game: no such file", Reader::GameFile, Setup::Nothing, Kind::Missing, "ファイルが見つかりません。\n%1");
    path("record: no such file", Reader::RecordFile, Setup::Nothing, Kind::Missing, "ファイルが見つかりません。\n%1");
    path("game: a folder", Reader::GameFile, Setup::Folder, Kind::CannotRead,
         "ファイルを読み込めませんでした。\n%1\n理由：通常のファイルではありません");
    // /dev/zero is a character device, not a regular file, so this row needs a Unix-like system.
    path("record: a device without end", Reader::RecordFile, Setup::Device, Kind::CannotRead,
         "ファイルを読み込めませんでした。\n%1\n理由：通常のファイルではありません");
    // The reason is the system's text for EACCES, as given by the refusal set up below.
    path("game: no permission", Reader::GameFile, Setup::Refused, Kind::CannotRead,
         "ファイルを読み込めませんでした。\n%1\n理由：Permission denied");
    path("record: no permission", Reader::RecordFile, Setup::Refused, Kind::CannotRead,
         "ファイルを読み込めませんでした。\n%1\n理由：Permission denied");
  }

  void EachBadFileGetsItsMessage() {
    QFETCH(Reader, reader);
    QFETCH(Setup, setup);
    QFETCH(QByteArray, bytes);
    QFETCH(FileError::Kind, kind);
    QFETCH(int, line);
    QFETCH(int, move);
    QFETCH(QString, message);

    QTemporaryDir folder;
    // Not const, because the Device setup replaces the path.
    QString path = folder.filePath("file");
    QFile file(path);
    // Only the Refused setup fills this, with EACCES, and it stays alive through the ErrorOf call
    // below.
    std::optional<FileOpenRefusal> refusal;
    switch (setup) {
      case Setup::Bytes:
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Comparing the count written checks that every byte reached the file, including when
        // there are none.
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        break;
      case Setup::Nothing: break;
      case Setup::Folder: QVERIFY(QDir(folder.path()).mkdir("file")); break;
      case Setup::LargerThanTheLimit:
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kLargestReadableFile + 1));  // sparse: costs no disk
        file.close();
        break;
      case Setup::Refused:
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The refused file holds a valid game, so the refusal is the only possible fault.
        QCOMPARE(file.write(GameText("\"111\"")), GameText("\"111\"").size());
        file.close();
        refusal.emplace(EACCES);
        break;
      case Setup::Device: path = "/dev/zero"; break;
    }

    const std::optional<FileError> error = ErrorOf(reader, path);
    QVERIFY(error);
    // Rows whose message has %1 expect the native form of the path in its place, as the Missing
    // and CannotRead messages show.
    QCOMPARE(error->message, message.contains("%1") ? message.arg(QDir::toNativeSeparators(path)) : message);
    QCOMPARE(error->kind, kind);
    QCOMPARE(error->line, line);
    QCOMPARE(error->move, move);
  }
};

}  // namespace
}  // namespace kolmaret::testing

// The main function runs without widgets, since these readers only touch files.
KOLMARET_QTEST_GUILESS_MAIN(kolmaret::testing::BadFilesTest)
#include "file_error_test.moc"
