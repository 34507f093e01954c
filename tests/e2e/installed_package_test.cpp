// SPDX-License-Identifier: MIT
// The Debian package made from the build tree, unpacked into a scratch root
// and played from there as an installed copy is: by a player who cannot
// write to the program's directory, whoever runs the test.
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <optional>
#include <utility>

#include "screen_driver.h"
#include "version.h"

using namespace kolmaret::e2e;

namespace {

// cpack and lintian take most of a minute on a busy machine.
constexpr int kToolTimeoutMs = 180000;
// Whether this build took Debian's hardening (release builds; see
// cmake/DebianHardening.cmake).
constexpr bool kHardenedBuild = KOLMARET_HARDENED_BUILD;
constexpr auto kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto kOpen = kPrivate | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Runs a tool to completion: its output, or nothing, with the reason logged.
std::optional<QByteArray> Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  const bool finished = process.waitForFinished(kToolTimeoutMs);
  if (!finished) {
    process.kill();
    process.waitForFinished();
  }
  const QByteArray output = process.readAll();
  if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    qWarning("%s %s failed:\n%s", qPrintable(program), qPrintable(arguments.join(u' ')), output.constData());
    return std::nullopt;
  }
  return output;
}

// A directory that only `owner` may enter.
bool MakePrivateDirectory(const QString& path, const passwd& owner) {
  return QDir().mkpath(path) && ::chown(QFile::encodeName(path).constData(), owner.pw_uid, owner.pw_gid) == 0 &&
         QFile::setPermissions(path, kPrivate);
}

// Who plays the installed copy. The superuser may write anywhere, so when the
// test runs as the superuser the player is `nobody`; otherwise the player is
// the test's own user, whom the closed program directory keeps out as well.
passwd Player() {
  const passwd* found = ::geteuid() == 0 ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
  return found != nullptr ? *found : passwd{};
}

// setpriv's arguments that start a program as `player` in a session of its
// own: no variables of the test's but those the program is given.
QStringList AsPlayer(const passwd& player) {
  QStringList arguments;
  if (player.pw_uid != ::geteuid()) {
    arguments << QStringLiteral("--reuid=%1").arg(player.pw_uid) << QStringLiteral("--regid=%1").arg(player.pw_gid)
              << QStringLiteral("--clear-groups");
  }
  return arguments << QStringLiteral("--reset-env") << QStringLiteral("env");
}

// Sanitizer options name their suppressions file by path, which may lie
// where the player cannot read it; they get a copy in the player's home.
QString WithReadableSuppressions(QString options, const QString& home) {
  static const QRegularExpression kFile(QStringLiteral("suppressions=([^:]+)"));
  const QRegularExpressionMatch match = kFile.match(options);
  if (!match.hasMatch()) return options;
  const QString copy = QDir(home).filePath(QFileInfo(match.captured(1)).fileName());
  if (QFile::exists(copy) || QFile::copy(match.captured(1), copy)) {
    options.replace(match.capturedStart(1), match.capturedLength(1), copy);
  }
  return options;
}

}  // namespace

class InstalledPackageTest : public QObject {
  Q_OBJECT

 public:
  InstalledPackageTest(QString cpack, QString buildDirectory)
      : cpack_(std::move(cpack)), buildDirectory_(std::move(buildDirectory)) {}

 private slots:
  void initTestCase();
  void cleanup();
  void cleanupTestCase();

  void packagePassesLintian();
  void installedCopyHasItsFilesAndStarts();
  void playerWithoutWriteAccessGetsRecordInOwnDataDirectory();

 private:
  QString Scratch(const QString& name) const { return scratch_->filePath(name); }
  QString Installed(const QString& path) const { return QDir(Scratch(QStringLiteral("root"))).filePath(path); }
  bool Start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
             const QProcessEnvironment& environment);

  QString cpack_;
  QString buildDirectory_;
  QString package_;
  std::optional<QTemporaryDir> scratch_;
  std::optional<QProcess> process_;
  GameScreen screen_;
};

// Makes the package as a release would and unpacks it as dpkg installs it.
void InstalledPackageTest::initTestCase() {
  scratch_.emplace();
  QVERIFY2(scratch_->isValid(), qPrintable(scratch_->errorString()));
  // Other users must reach the unpacked tree, as they reach /usr.
  QVERIFY(QFile::setPermissions(scratch_->path(), kOpen));

  const QString packages = Scratch(QStringLiteral("package"));
  QVERIFY(Run(cpack_, {"-G", "DEB", "--config", QDir(buildDirectory_).filePath(QStringLiteral("CPackConfig.cmake")),
                       "-B", packages}));
  const QStringList debs = QDir(packages).entryList({QStringLiteral("*.deb")}, QDir::Files);
  QCOMPARE(debs.size(), 1);
  package_ = QDir(packages).filePath(debs.first());
  QVERIFY(Run(QStringLiteral("dpkg"), {"-x", package_, Scratch(QStringLiteral("root"))}));
}

void InstalledPackageTest::cleanup() { EndCase(process_, screen_, *scratch_, Scratch(QStringLiteral("output.txt"))); }

void InstalledPackageTest::cleanupTestCase() {
  // A directory closed to its owner keeps its files from being removed.
  QFile::setPermissions(Installed(QStringLiteral("usr/games")), kOpen);
  scratch_.reset();
}

bool InstalledPackageTest::Start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                                 const QProcessEnvironment& environment) {
  process_.emplace();
  process_->setProcessEnvironment(environment);
  process_->setWorkingDirectory(workingDirectory);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardOutputFile(Scratch(QStringLiteral("output.txt")));
  process_->start(program, arguments);
  return process_->waitForStarted(kTimeoutMs) && screen_.Attach();
}

// Debian's own checks: a game in its place, stripped, with its copyright,
// changelog and manual page. Informational notes are allowed, except, for a
// release build, the hardening ones: a program that will talk to the network
// is built hardened. The sanitizer and thread-sanitizer builds are built for
// their checks, not hardened.
void InstalledPackageTest::packagePassesLintian() {
  // Run logs what lintian said when it fails.
  const auto report = Run(QStringLiteral("lintian"), {"-I", "--fail-on", "error,warning", package_});
  QVERIFY(report);
  if (!kHardenedBuild) return;
  for (const QByteArray& line : report->split('\n')) {
    QVERIFY2(!line.contains(": hardening-"), line.constData());
  }
}

void InstalledPackageTest::installedCopyHasItsFilesAndStarts() {
  for (const char* path :
       {"usr/games/kolmaret", "usr/share/games/kolmaret/SYOSYA.wav", "usr/share/games/kolmaret/puzzles.txt",
        "usr/share/applications/kolmaret.desktop",
        "usr/share/metainfo/io.github.kolmaret.Kolmaret.metainfo.xml", "usr/share/mime/packages/kolmaret.xml",
        "usr/share/icons/hicolor/256x256/apps/kolmaret.png", "usr/share/doc/kolmaret/copyright",
        "usr/share/doc/kolmaret/changelog.gz", "usr/share/man/man6/kolmaret.6.gz", "usr/games/kolmaret-engine",
        "usr/share/man/man6/kolmaret-engine.6.gz", "usr/games/kolmaret-match", "usr/share/man/man6/kolmaret-match.6.gz"}) {
    QVERIFY2(QFileInfo(Installed(QString::fromLatin1(path))).isFile(), path);
  }
  QVERIFY(!QFileInfo::exists(Installed(QStringLiteral("usr/bin"))));

  // The engine program answers from the installed place.
  QProcess engine;
  engine.start(Installed(QStringLiteral("usr/games/kolmaret-engine")), {});
  QVERIFY(engine.waitForStarted());
  engine.write("isready\nposition a norotation moves 111\nlegal\nquit\n");
  engine.closeWriteChannel();
  QVERIFY(engine.waitForFinished(kTimeoutMs));
  const QByteArray answers = engine.readAllStandardOutput();
  QVERIFY2(answers.startsWith("readyok\nlegal "), answers.constData());
  QCOMPARE(engine.exitCode(), 0);

  // The program finds its data relative to its own directory.
  const QDir data(
      QDir(Installed(QStringLiteral("usr/games"))).filePath(QString::fromUtf8(kolmaret::kDataDirectoryFromProgram)));
  QVERIFY2(QFileInfo(data, QStringLiteral("SYOSYA.wav")).isFile(), qPrintable(data.path()));
  // And its modules, which it loads at the first fanfare and the first
  // network game, never at start-up.
  const QDir modules(
      QDir(Installed(QStringLiteral("usr/games"))).filePath(QString::fromUtf8(kolmaret::kModuleDirectoryFromProgram)));
  for (const char* module : {"kolmaret_sound.so", "kolmaret_network.so"}) {
    QVERIFY2(QFileInfo(modules, QString::fromLatin1(module)).isFile(), qPrintable(modules.filePath(QString::fromLatin1(module))));
  }

  // The menu launches the program where the package put it.
  const QString entry = Installed(QStringLiteral("usr/share/applications/kolmaret.desktop"));
  QVERIFY(Run(QStringLiteral("desktop-file-validate"), {entry}));
  QFile entryFile(entry);
  QVERIFY(entryFile.open(QIODevice::ReadOnly));
  QVERIFY2(entryFile.readAll().split('\n').contains("Exec=/usr/games/kolmaret %f"), qPrintable(entry));

  // Qt comes from the system's library directories; a search path baked into
  // the program would point into the build tree or be refused by Debian.
  const auto dynamic = Run(QStringLiteral("readelf"), {"-d", Installed(QStringLiteral("usr/games/kolmaret"))});
  QVERIFY(dynamic);
  QVERIFY2(dynamic->contains("(NEEDED)"), dynamic->constData());
  QVERIFY2(!dynamic->contains("(RPATH)") && !dynamic->contains("(RUNPATH)"), dynamic->constData());
  QVERIFY2(!dynamic->contains("libQt6Multimedia"), dynamic->constData());

  const QString runtime = Scratch(QStringLiteral("runtime"));
  QVERIFY(QDir().mkpath(runtime) && QFile::setPermissions(runtime, kPrivate));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), Scratch(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  QVERIFY2(Start(Installed(QStringLiteral("usr/games/kolmaret")), {}, scratch_->path(), environment),
           "the installed program did not come up");
  QCOMPARE(screen_.Client().size(), kClientSize);
}

void InstalledPackageTest::playerWithoutWriteAccessGetsRecordInOwnDataDirectory() {
  const passwd player = Player();
  QVERIFY2(player.pw_name != nullptr, "no user to play as");

  // As /usr/games is installed: open to all, written by none but the
  // superuser, whom the player is not.
  const QString programDirectory = Installed(QStringLiteral("usr/games"));
  QVERIFY(QFile::setPermissions(programDirectory, kOpen & ~QFile::WriteOwner));
  QProcess probe;
  probe.start(QStringLiteral("setpriv"), AsPlayer(player) << QStringLiteral("test") << QStringLiteral("-w") << programDirectory);
  QVERIFY(probe.waitForFinished(kToolTimeoutMs));
  QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 1,
           qPrintable(QStringLiteral("%1 may write to the program's directory, or the check failed: %2")
                          .arg(QString::fromLocal8Bit(player.pw_name), QString::fromLocal8Bit(probe.readAll()))));

  const QString home = Scratch(QStringLiteral("home"));
  const QString runtime = QDir(home).filePath(QStringLiteral("runtime"));
  QVERIFY(MakePrivateDirectory(home, player) && MakePrivateDirectory(runtime, player));

  // The player's session has none of the test's variables: it gets its own
  // variables, and a copy of the X server's cookie to be let in with.
  QStringList session{"HOME=" + home, "XDG_RUNTIME_DIR=" + runtime, QStringLiteral("QT_QPA_PLATFORM=xcb")};
  const QProcessEnvironment outer = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "LANG", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (outer.contains(QString::fromLatin1(name))) {
      session << QString::fromLatin1(name) + u'=' + WithReadableSuppressions(outer.value(name), home);
    }
  }
  if (const QString cookie = outer.value(QStringLiteral("XAUTHORITY")); !cookie.isEmpty()) {
    const QString copy = QDir(home).filePath(QStringLiteral(".Xauthority"));
    QVERIFY(QFile::copy(cookie, copy));
    QVERIFY(::chown(QFile::encodeName(copy).constData(), player.pw_uid, player.pw_gid) == 0);
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    session << "XAUTHORITY=" + copy;
  }
  const QStringList arguments = AsPlayer(player) + session + QStringList{Installed(QStringLiteral("usr/games/kolmaret"))};
  QVERIFY2(Start(QStringLiteral("setpriv"), arguments, home, QProcessEnvironment::systemEnvironment()),
           "the installed program did not come up for the player");

  QVERIFY(screen_.StartGame());
  PlayWinningGame(screen_);
  if (QTest::currentTestFailed()) return;

  // The program's directory refused the record, so a message box says
  // where it went instead.
  const QString programTitle = QStringLiteral("KOLMARET");
  const auto message = WaitForWindow(programTitle, screen_.Id());
  QVERIFY2(message, "no message told where the record went");
  QFile record(QDir(home).filePath(QStringLiteral(".local/share/kolmaret/DATA.txt")));
  QVERIFY2(record.open(QIODevice::ReadOnly), qPrintable(record.fileName()));
  QCOMPARE(record.readAll(), QByteArray(kWinningRecord));
  QVERIFY(!QFile::exists(Installed(QStringLiteral("usr/games/DATA.txt"))));

  QVERIFY(Focus(*message));
  QVERIFY(Keys(QStringLiteral("Return")));
  QVERIFY2(WaitUntilClosed(*message, programTitle), "Return did not dismiss the message");
  QVERIFY(screen_.WinnerMessageShown());
}

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  const qsizetype cpack = arguments.indexOf(QStringLiteral("--cpack"));
  const qsizetype build = arguments.indexOf(QStringLiteral("--build-dir"));
  if (cpack < 0 || cpack + 1 >= arguments.size() || build < 0 || build + 1 >= arguments.size()) {
    qCritical("usage: %s --cpack PATH/TO/cpack --build-dir BUILD [QtTest arguments]", argv[0]);
    return 2;
  }
  InstalledPackageTest test(arguments.at(cpack + 1), arguments.at(build + 1));
  // Removed from the back first, so the other option's index stays right.
  for (const qsizetype at : {std::max(cpack, build), std::min(cpack, build)}) arguments.remove(at, 2);
  return QTest::qExec(&test, arguments);
}

#include "installed_package_test.moc"
