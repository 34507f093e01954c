// SPDX-License-Identifier: MIT
// Starts a program again and again inside the current X server and times each
// start from exec until its window is on screen and painted (a pixel of the
// window's dark green shows at a point the window covers), then reads the
// process's peak memory. Prints the median of each program and their ratio.
//   startup_probe RUNS PROGRAM [PROGRAM...]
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
  long peakKilobytes = 0;
};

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

std::optional<Start> TimeOneStart(const QString& program, QScreen* screen) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  process.start(program, {});
  if (!process.waitForStarted()) return std::nullopt;
  while (!Painted(screen)) {
    if (clock.elapsed() > kTimeoutMs || process.state() == QProcess::NotRunning) return std::nullopt;
    QThread::usleep(500);
  }
  Start start{static_cast<double>(clock.nsecsElapsed()) / 1e6, 0};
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
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: startup_probe RUNS PROGRAM [PROGRAM...]\n");
    return 2;
  }
  const int runs = args[1].toInt();
  QScreen* screen = QGuiApplication::primaryScreen();
  std::vector<double> medians;
  for (const QString& program : args.mid(2)) {
    std::vector<double> times;
    std::vector<long> peaks;
    for (int run = 0; run < runs; ++run) {
      const auto start = TimeOneStart(program, screen);
      if (!start) {
        std::fprintf(stderr, "%s did not show its window\n", qPrintable(program));
        return 1;
      }
      times.push_back(start->milliseconds);
      peaks.push_back(start->peakKilobytes);
    }
    medians.push_back(Median(times));
    std::printf("%-40s median start %7.1f ms   peak memory %6.1f MB\n", qPrintable(program.section('/', -1)),
                medians.back(), static_cast<double>(Median(peaks)) / 1024.0);
  }
  if (medians.size() >= 2) std::printf("start-up ratio (first / last): %.2f\n", medians.front() / medians.back());
  return 0;
}
