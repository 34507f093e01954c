// SPDX-License-Identifier: MIT
// Starts programs again and again inside the current X server and times each
// start from exec until its window is on screen and painted (a pixel of the
// window's dark green shows at a point the window covers), then reads the
// process's peak memory and the CPU time it had used by then. The programs take turns, one start each per round,
// so a load that comes and goes on a shared machine hits them alike; an
// uncounted first round fills the file cache. Prints each program's median,
// and for every pair the ratio of the medians and the median of the rounds'
// own ratios.
//   startup_probe RUNS PROGRAM [PROGRAM...]
// A PROGRAM may carry arguments, quoted as one: "minimal_window --menus".
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <optional>
#include <cstdio>
#include <vector>

namespace {

constexpr QRgb kWindowGreen = qRgb(0, 64, 0);
constexpr QPoint kProbePoint{950, 700};  // inside both windows, clear of any control
constexpr qint64 kTimeoutMs = 20000;

struct Start {
  double milliseconds = 0;
  double cpuMilliseconds = 0;
  long peakKilobytes = 0;
};

// The CPU time the process's threads have run so far, to the nanosecond: the
// first field of each thread's schedstat. A thread that has already ended is
// not counted. Unlike the wall time, it leaves out waiting for a core.
double CpuMilliseconds(qint64 pid) {
  double total = 0;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
    if (schedstat.open(QIODevice::ReadOnly)) total += schedstat.readAll().split(' ').first().toDouble() / 1e6;
  }
  return total;
}

long PeakKilobytes(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return 0;
}

bool Painted(QScreen* screen) {
  const QImage pixel = screen->grabWindow(0, kProbePoint.x(), kProbePoint.y(), 1, 1).toImage();
  return !pixel.isNull() && (pixel.pixel(0, 0) & 0xFFFFFF) == (kWindowGreen & 0xFFFFFF);
}

bool Cleared(QScreen* screen) { return !Painted(screen); }

std::optional<Start> TimeOneStart(const QStringList& command, QScreen* screen) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  process.start(command.first(), command.mid(1));
  if (!process.waitForStarted()) return std::nullopt;
  while (!Painted(screen)) {
    if (clock.elapsed() > kTimeoutMs || process.state() == QProcess::NotRunning) return std::nullopt;
    QThread::usleep(500);
  }
  Start start{static_cast<double>(clock.nsecsElapsed()) / 1e6, CpuMilliseconds(process.processId()), 0};
  QThread::msleep(200);  // let it settle, so the peak includes the idle window
  start.peakKilobytes = PeakKilobytes(process.processId());
  process.kill();
  process.waitForFinished();
  while (!Cleared(screen)) QThread::msleep(5);
  return start;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  const int runs = args.size() >= 3 ? args[1].toInt() : 0;
  if (runs < 1) {
    std::fprintf(stderr, "usage: startup_probe RUNS PROGRAM [PROGRAM...]\n");
    return 2;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  const QStringList programs = args.mid(2);
  std::vector<std::vector<double>> times(programs.size());
  std::vector<std::vector<double>> cpus(programs.size());
  std::vector<std::vector<long>> peaks(programs.size());
  for (int round = -1; round < runs; ++round) {
    for (qsizetype index = 0; index < programs.size(); ++index) {
      const QStringList command = QProcess::splitCommand(programs[index]);
      const auto start = command.isEmpty() ? std::nullopt : TimeOneStart(command, screen);
      if (!start) {
        std::fprintf(stderr, "%s did not show its window\n", qPrintable(programs[index]));
        return 1;
      }
      if (round < 0) continue;
      times[index].push_back(start->milliseconds);
      cpus[index].push_back(start->cpuMilliseconds);
      peaks[index].push_back(start->peakKilobytes);
    }
  }
  std::printf("%d rounds, the programs in turn (one uncounted round first)\n", runs);
  std::vector<double> medians;
  std::vector<double> cpuMedians;
  for (qsizetype index = 0; index < programs.size(); ++index) {
    medians.push_back(Median(times[index]));
    cpuMedians.push_back(Median(cpus[index]));
    const auto [fastest, slowest] = std::minmax_element(times[index].begin(), times[index].end());
    std::printf("[%lld] %s\n    median start %7.1f ms (%.1f to %.1f)   CPU by then %6.1f ms   peak memory %6.1f MB\n",
                static_cast<long long>(index + 1), qPrintable(programs[index]), medians.back(), *fastest, *slowest,
                cpuMedians.back(), static_cast<double>(Median(peaks[index])) / 1024.0);
  }
  for (qsizetype first = 0; first < programs.size(); ++first) {
    for (qsizetype second = first + 1; second < programs.size(); ++second) {
      std::vector<double> ratios;
      for (int round = 0; round < runs; ++round) ratios.push_back(times[first][round] / times[second][round]);
      const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
      std::printf("ratio [%lld]/[%lld]: of medians %.2f, median of rounds %.2f (%.2f to %.2f); of CPU medians %.2f\n",
                  static_cast<long long>(first + 1), static_cast<long long>(second + 1),
                  medians[first] / medians[second], Median(ratios), *lowest, *highest,
                  cpuMedians[first] / cpuMedians[second]);
    }
  }
  return 0;
}
