// SPDX-License-Identifier: MIT
// The desktop's side effects on real files: DATA.txt, the fanfare's waves, the kept game.
#include "ui/platform/desktop_platform.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "support/controls.h"
#include "support/qtest_suites.h"

namespace kolmaret::testing {
namespace {

const QByteArray kRecord("3\r\n\"111\"\r\n\"2Um\"\r\n\"4Rr\"\r\n");

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under `root`, relative to it, so a stray temporary file shows.
QStringList FilesUnder(const QString& root) {
  QStringList files;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
  files.sort();
  return files;
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

QByteArray LittleEndian(quint32 value, int bytes) {
  QByteArray out;
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xff));
  return out;
}

// A RIFF chunk, padded to an even length, whose header may claim a size
// other than its payload's.
QByteArray Chunk(const char* id, const QByteArray& payload, qint64 claimedSize = -1) {
  const QByteArray pad(payload.size() % 2, '\0');
  return QByteArray(id, 4) + LittleEndian(claimedSize < 0 ? payload.size() : claimedSize, 4) + payload + pad;
}

QByteArray Riff(const QByteArray& chunks) { return "RIFF" + LittleEndian(4 + chunks.size(), 4) + "WAVE" + chunks; }

// 16-bit mono at 44.1 kHz; `audioFormat` 1 is PCM, the one kind Qt plays.
QByteArray FormatChunk(quint32 audioFormat = 1) {
  constexpr quint32 kSampleRate = 44100;
  return Chunk("fmt ", LittleEndian(audioFormat, 2) + LittleEndian(1, 2) + LittleEndian(kSampleRate, 4) +
                           LittleEndian(kSampleRate * 2, 4) + LittleEndian(2, 2) + LittleEndian(16, 2));
}

// A tenth of a second of silence.
QByteArray Silence() { return QByteArray(44100 / 10 * 2, '\0'); }

QByteArray ShortWave(quint32 audioFormat = 1) { return Riff(FormatChunk(audioFormat) + Chunk("data", Silence())); }

// Where the build put the sound module, beside the program.
const QStringList kModules{QStringLiteral(KOLMARET_SOUND_MODULE_DIRECTORY)};

}  // namespace

class DesktopPlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void recordReplacesDataTxtWithExactlyItsBytes_data();
  void recordReplacesDataTxtWithExactlyItsBytes();
  void unwritableProgramDirectoryFallsBack_data();
  void unwritableProgramDirectoryFallsBack();
  void nowhereWritableReportsNotSavedAndLeavesNoFile_data();
  void nowhereWritableReportsNotSavedAndLeavesNoFile();
  void myPathAppendsTheSeparatorOnlyWhenMissing_data();
  void myPathAppendsTheSeparatorOnlyWhenMissing();
  void locateFindsOnlyAPlainFileInTheSearchDirectories_data();
  void locateFindsOnlyAPlainFileInTheSearchDirectories();
  void theFanfareIsSyosyaFromTheFirstDirectoryHoldingIt();
  void isCompleteWaveNeedsTheWholeHeaderAndData_data();
  void isCompleteWaveNeedsTheWholeHeaderAndData();
  void playSurvivesMissingAndBrokenSounds();
  void autosaveIsKeptInItsOwnFolderAndSetAsideNotDeleted();
  void messageShowsMarkupAsTheCharactersSent();
};

void DesktopPlatformTest::recordReplacesDataTxtWithExactlyItsBytes_data() {
  QTest::addColumn<QString>("directoryName");
  QTest::addColumn<QByteArray>("older");  // an earlier game's DATA.txt; null: none
  QTest::newRow("new file") << QStringLiteral("game") << QByteArray();
  QTest::newRow("longer older file") << QStringLiteral("game")
                                     << QByteArray("9\r\n\"111\"\r\n\"211\"\r\n\"121\"\r\n\"221\"\r\n\"131\"\r\n");
  QTest::newRow("Japanese directory name") << QStringLiteral("コルマレ") << QByteArray("1\r\n\"111\"\r\n");
}

void DesktopPlatformTest::recordReplacesDataTxtWithExactlyItsBytes() {
  QFETCH(QString, directoryName);
  QFETCH(QByteArray, older);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QString program = root.filePath(directoryName);
  QVERIFY(QDir().mkpath(program));
  if (!older.isNull()) WriteFile(program + QStringLiteral("/DATA.txt"), older);

  RecordFileStore store(program, root.filePath(QStringLiteral("fallback")));
  const SaveReport report = store.Save(kRecord);

  QCOMPARE(report.place, SaveReport::Place::ProgramDirectory);
  QCOMPARE(report.path, Native(program + QStringLiteral("/DATA.txt")));
  QCOMPARE(ReadFile(program + QStringLiteral("/DATA.txt")), kRecord);
  QCOMPARE(FilesUnder(root.path()), QStringList{directoryName + QStringLiteral("/DATA.txt")});
}

void DesktopPlatformTest::unwritableProgramDirectoryFallsBack_data() {
  QTest::addColumn<bool>("programIsAFile");  // otherwise it does not exist
  QTest::newRow("program directory is a file") << true;
  QTest::newRow("program directory is missing") << false;
}

// Permissions do not stop root, so a program directory that cannot hold a
// file stands in for a read-only one.
void DesktopPlatformTest::unwritableProgramDirectoryFallsBack() {
  QFETCH(bool, programIsAFile);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QString program = root.filePath(QStringLiteral("program"));
  if (programIsAFile) WriteFile(program, "not a directory");
  const QString fallback = root.filePath(QStringLiteral("data/kolmaret"));  // created on demand

  RecordFileStore store(program, fallback);
  const SaveReport report = store.Save(kRecord);

  QCOMPARE(report.place, SaveReport::Place::FallbackDirectory);
  QCOMPARE(report.path, Native(fallback + QStringLiteral("/DATA.txt")));
  QVERIFY(!report.error.isEmpty());
  QCOMPARE(ReadFile(fallback + QStringLiteral("/DATA.txt")), kRecord);
  QVERIFY(!QFile::exists(program + QStringLiteral("/DATA.txt")));
}

void DesktopPlatformTest::nowhereWritableReportsNotSavedAndLeavesNoFile_data() {
  QTest::addColumn<QString>("fallback");  // relative to the temporary root; empty: none configured
  QTest::addColumn<QString>("reportedPath");
  QTest::newRow("fallback under a file") << QStringLiteral("blocker/kolmaret")
                                         << QStringLiteral("blocker/kolmaret/DATA.txt");
  QTest::newRow("fallback is a directory named DATA.txt")
      << QStringLiteral("fallback") << QStringLiteral("fallback/DATA.txt");
  QTest::newRow("no fallback") << QString() << QStringLiteral("program/DATA.txt");
}

void DesktopPlatformTest::nowhereWritableReportsNotSavedAndLeavesNoFile() {
  QFETCH(QString, fallback);
  QFETCH(QString, reportedPath);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  WriteFile(root.filePath(QStringLiteral("program")), "not a directory");
  WriteFile(root.filePath(QStringLiteral("blocker")), "not a directory");
  QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("fallback/DATA.txt"))));
  const QStringList filesBefore = FilesUnder(root.path());

  RecordFileStore store(root.filePath(QStringLiteral("program")),
                        fallback.isEmpty() ? QString() : root.filePath(fallback));
  const SaveReport report = store.Save(kRecord);

  QCOMPARE(report.place, SaveReport::Place::NotSaved);
  QCOMPARE(report.path, Native(root.filePath(reportedPath)));
  QVERIFY(!report.error.isEmpty());
  QCOMPARE(FilesUnder(root.path()), filesBefore);
}

void DesktopPlatformTest::myPathAppendsTheSeparatorOnlyWhenMissing_data() {
  QTest::addColumn<QString>("directory");
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<QString>("path");
  QTest::newRow("Windows folder") << QStringLiteral("C:\\Games\\KOLMARET") << QChar(u'\\')
                                  << QStringLiteral("C:\\Games\\KOLMARET\\");
  QTest::newRow("Windows drive") << QStringLiteral("C:\\") << QChar(u'\\') << QStringLiteral("C:\\");
  QTest::newRow("Unix folder") << QStringLiteral("/opt/kolmaret") << QChar(u'/') << QStringLiteral("/opt/kolmaret/");
  QTest::newRow("Unix folder with its separator") << QStringLiteral("/opt/kolmaret/") << QChar(u'/')
                                                  << QStringLiteral("/opt/kolmaret/");
  QTest::newRow("Unix root") << QStringLiteral("/") << QChar(u'/') << QStringLiteral("/");
  // Only the platform's own separator counts.
  QTest::newRow("the other separator") << QStringLiteral("/srv/share\\") << QChar(u'/')
                                       << QStringLiteral("/srv/share\\/");
}

void DesktopPlatformTest::myPathAppendsTheSeparatorOnlyWhenMissing() {
  QFETCH(QString, directory);
  QFETCH(QChar, separator);
  QFETCH(QString, path);
  QCOMPARE(MyPath(directory, separator), path);
}

void DesktopPlatformTest::locateFindsOnlyAPlainFileInTheSearchDirectories_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("files");  // made under the root; "first" and "second" are searched in that order
  QTest::addColumn<QString>("found");      // relative to the root; empty: nothing
  const QString first = QStringLiteral("first/SYOSYA.wav");
  const QString second = QStringLiteral("second/SYOSYA.wav");
  QTest::newRow("in both") << QStringLiteral("SYOSYA.wav") << QStringList{first, second} << first;
  QTest::newRow("in the second only") << QStringLiteral("SYOSYA.wav") << QStringList{second} << second;
  QTest::newRow("a directory of that name first")
      << QStringLiteral("SYOSYA.wav") << QStringList{QStringLiteral("first/SYOSYA.wav/x"), second} << second;
  QTest::newRow("missing") << QStringLiteral("SYOSYA.wav") << QStringList{QStringLiteral("first/OTHER.wav")}
                           << QString();
  QTest::newRow("parent directory") << QStringLiteral("../SYOSYA.wav") << QStringList{QStringLiteral("SYOSYA.wav")}
                                    << QString();
  QTest::newRow("subdirectory") << QStringLiteral("sub/SYOSYA.wav")
                                << QStringList{QStringLiteral("first/sub/SYOSYA.wav")} << QString();
  QTest::newRow("backslash path") << QStringLiteral("sub\\SYOSYA.wav")
                                  << QStringList{QStringLiteral("first/sub/SYOSYA.wav")} << QString();
  QTest::newRow("just dots") << QStringLiteral("..") << QStringList{first} << QString();
  QTest::newRow("no name") << QString() << QStringList{first} << QString();
}

namespace {

void MakeFiles(const QTemporaryDir& root, const QStringList& files) {
  for (const QString& file : files) {
    QVERIFY(QDir().mkpath(QFileInfo(root.filePath(file)).path()));
    WriteFile(root.filePath(file), "RIFF");
  }
}

}  // namespace

void DesktopPlatformTest::locateFindsOnlyAPlainFileInTheSearchDirectories() {
  QFETCH(QString, name);
  QFETCH(QStringList, files);
  QFETCH(QString, found);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  MakeFiles(root, files);

  const SoundFilePlayer player({root.filePath(QStringLiteral("first")), root.filePath(QStringLiteral("second"))}, {});
  const QString located = player.Locate(name);

  QCOMPARE(located, found.isEmpty() ? QString() : QFileInfo(root.filePath(found)).absoluteFilePath());
}

// The won game's sound is SYOSYA.wav, the copy beside the program first.
void DesktopPlatformTest::theFanfareIsSyosyaFromTheFirstDirectoryHoldingIt() {
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const SoundFilePlayer player({root.filePath(QStringLiteral("program")), root.filePath(QStringLiteral("data"))}, {});
  QCOMPARE(player.FanfareFile(), QString());
  MakeFiles(root, {QStringLiteral("data/SYOSYA.wav"), QStringLiteral("program/OTHER.wav")});
  QCOMPARE(player.FanfareFile(), QFileInfo(root.filePath(QStringLiteral("data/SYOSYA.wav"))).absoluteFilePath());
  MakeFiles(root, {QStringLiteral("program/SYOSYA.wav")});
  QCOMPARE(player.FanfareFile(), QFileInfo(root.filePath(QStringLiteral("program/SYOSYA.wav"))).absoluteFilePath());
}

void DesktopPlatformTest::isCompleteWaveNeedsTheWholeHeaderAndData_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("complete");
  QTest::newRow("PCM wave") << ShortWave() << true;
  QTest::newRow("unknown chunk before the format") << Riff(Chunk("LIST", "odd") + FormatChunk() + Chunk("data", Silence()))
                                                   << true;
  QTest::newRow("format Qt refuses, still whole") << ShortWave(3) << true;
  QTest::newRow("empty file") << QByteArray() << false;
  QTest::newRow("not RIFF") << QByteArray("ID3\x04 not a wave at all") << false;
  QTest::newRow("ends inside the first chunk header") << QByteArray("RIFF\x10\0\0\0WAVEjunk", 16) << false;
  QTest::newRow("ends inside the format chunk") << Riff(FormatChunk()).left(30) << false;
  QTest::newRow("no data chunk") << Riff(FormatChunk()) << false;
  QTest::newRow("data before the format") << Riff(Chunk("data", Silence()) + FormatChunk()) << false;
  QTest::newRow("data shorter than its header says")
      << Riff(FormatChunk() + Chunk("data", Silence(), Silence().size() + 2)) << false;
  QTest::newRow("empty data chunk") << Riff(FormatChunk() + Chunk("data", {})) << false;
}

void DesktopPlatformTest::isCompleteWaveNeedsTheWholeHeaderAndData() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, complete);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QString path = root.filePath(QStringLiteral("SYOSYA.wav"));
  WriteFile(path, bytes);

  QCOMPARE(IsCompleteWave(path), complete);
}

// The game end neither waits for the sound nor stops for it: a player may
// go while its sound loads, and a missing, cut-off or undecodable file is
// passed over. Both players go while their last sound may still be loading;
// the sanitizer build reports any load left running at exit.
// The order keeps clear of Qt 6.4's sample cache, which never loads a sound
// asked for while its loading thread winds down after another load. Releasing
// a sound waits for that thread to stop, and a QSoundEffect releases its
// sound on a new source or, once it is ready, on going; a failed sound it
// never lets go of. So each load here follows a release: the ready GOOD.wav
// of the first player, then FLOAT.wav, which Qt refuses, for the last one.
// The store makes its folder, replaces the kept game whole, forgets it, and
// moves a damaged one aside with its bytes intact.
void DesktopPlatformTest::autosaveIsKeptInItsOwnFolderAndSetAsideNotDeleted() {
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("data/kolmaret"));
  AutosaveFileStore store(folder);
  QVERIFY(!store.Load().bytes && store.Load().error.isEmpty());  // nothing kept yet
  QCOMPARE(store.Keep("first"), QString());
  QCOMPARE(store.Keep("second"), QString());
  QCOMPARE(store.Load().bytes, std::optional<QByteArray>("second"));
  QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("autosave.kolmaret")});
  store.Forget();
  QVERIFY(!store.Load().bytes);

  QCOMPARE(store.Keep("damaged"), QString());
  const QString aside = store.SetAside();
  QVERIFY(aside.startsWith(store.Path() + QStringLiteral(".damaged-")));
  QFile kept(aside);
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QCOMPARE(kept.readAll(), QByteArray("damaged"));
  QVERIFY(!store.Load().bytes);
}

void DesktopPlatformTest::playSurvivesMissingAndBrokenSounds() {
  QTemporaryDir root;
  QVERIFY(root.isValid());
  WriteFile(root.filePath(QStringLiteral("GOOD.wav")), ShortWave());
  WriteFile(root.filePath(QStringLiteral("FLOAT.wav")), ShortWave(3));
  WriteFile(root.filePath(QStringLiteral("SYOSYA.wav")), QByteArray("RIFF\x10\0\0\0WAVEjunk", 16));

  const auto url = [&root](const char* name) { return QUrl::fromLocalFile(root.filePath(QString::fromUtf8(name))); };
  {
    SoundFilePlayer player({root.path()}, kModules);
    player.Play(QStringLiteral("GOOD.wav"));
    QCOMPARE(player.Source(), url("GOOD.wav"));
  }
  {
    // Without its module the player stays silent, and says so.
    SoundFilePlayer player({root.path()}, {root.path(), QString()});
    player.Play(QStringLiteral("GOOD.wav"));
    QCOMPARE(player.Source(), QUrl());
  }
  SoundFilePlayer player({root.path()}, kModules);
  player.Play(QStringLiteral("MISSING.wav"));
  player.PlayFanfare();
  QCOMPARE(player.Source(), QUrl());  // neither reached Qt
  player.Play(QStringLiteral("FLOAT.wav"));
  QCOMPARE(player.Source(), url("FLOAT.wav"));
  player.Play(QStringLiteral("FLOAT.wav"));  // again, while the first attempt may still be loading
  player.Play(QStringLiteral("GOOD.wav"));
  QCOMPARE(player.Source(), url("GOOD.wav"));
}

// A message may carry a network peer's goodbye or a file's name: markup in
// it is shown as typed, never rendered.
void DesktopPlatformTest::messageShowsMarkupAsTheCharactersSent() {
  const QString text = QStringLiteral("相手が接続を切りました：<b>x</b><img src=y>");
  bool shown = false;
  WhenModalShows([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    shown = box != nullptr;
    [box, &text] {
      QVERIFY(box != nullptr);
      QCOMPARE(box->text(), text);
      QCOMPARE(box->textFormat(), Qt::PlainText);
      QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
    }();
    dialog->close();
  });
  MessageBoxNotifier().Inform(nullptr, text);
  QVERIFY(shown);
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::DesktopPlatformTest)
#include "desktop_platform_test.moc"
