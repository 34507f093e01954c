// SPDX-License-Identifier: MIT
// Network play as a player feels it, on the offscreen platform with the
// moves drawn at once: a move from the click on one window until the other
// window has painted it, over TCP on loopback (two windows of this process,
// then the guest in a child process); and a click on the host's board until
// it has painted while a hostile client floods the host.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "net/session.h"
#include "rules/play.h"
#include "support/game_window.h"
#include "ui/board/board_view.h"
#include "ui/control/network_match.h"
#include "support/network_table.h"
#include "ui/transport/system_crypto.h"

namespace kolmaret {
namespace {

using testing::GameWindow;
using testing::HostedGame;
using testing::HostGame;
using testing::JoinGame;

constexpr int kNetworkTimeoutMs = 10000;
// A game is restarted after this many moves, or sooner when the mover has
// nothing left but a winning move.
constexpr std::size_t kMovesPerGame = 60;

enum Flood { kNoFlood, kStrangers, kPings };

std::int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// This thread's CPU time: what the window itself spent, waits for a core
// on a shared machine left out.
std::int64_t ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

int EnvCount(const char* name, int fallback) {
  const int value = qEnvironmentVariableIntValue(name);
  return value > 0 ? value : fallback;
}

// A move for the side to move that does not win: mostly placements, every
// fourth move a shift when one is legal, spread over the board so the game
// lasts. None when every legal move would end the game.
std::optional<Move> NextMove(const GameState& state, const GameSetup& setup, std::size_t played) {
  std::vector<Move> placements;
  std::vector<Move> shifts;
  for (const Move move : LegalMoves(state, setup)) {
    GameState after = state;
    Play(after, setup, move);
    if (after.Winner != 0) continue;
    if (move.Kind() == Action::Placement) placements.push_back(move);
    if (move.Kind() == Action::Shift) shifts.push_back(move);
  }
  const std::vector<Move>& first = (played % 4 == 3 && !shifts.empty()) || placements.empty() ? shifts : placements;
  if (first.empty()) return std::nullopt;
  return first[(played * 7) % first.size()];
}

std::optional<Move> NextMove(GameWindow& table) {
  const Game& game = table.window.Model().History();
  return NextMove(game.State(), game.Settings(), game.Played());
}

std::size_t Played(GameWindow& table) { return table.window.Model().History().Played(); }

bool Playing(GameWindow& table) {
  return table.window.Match() != nullptr && table.window.Match()->CurrentStage() == NetworkMatch::Stage::Playing;
}

bool OnTurn(GameWindow& table) {
  return Playing(table) && table.window.State().CurrentPlayer == table.window.Match()->LocalSeat();
}

// Notes the moment a board has finished painting a position with `played`
// moves: the paint is run from here so the time includes it.
class ShownClock : public QObject {
 public:
  ShownClock(GameWindow& table, std::size_t played) : table_(table), played_(played) {
    table_.Board()->installEventFilter(this);
  }
  ~ShownClock() override { table_.Board()->removeEventFilter(this); }
  std::int64_t shownNs = -1;
  std::int64_t shownCpuNs = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || shownNs >= 0 || Played(table_) != played_) return false;
    watched->event(event);
    shownNs = MonotonicNs();
    shownCpuNs = ThreadCpuNs();
    return true;
  }

 private:
  GameWindow& table_;
  std::size_t played_;
};

// Runs the event loop, sleeping in it as an idle window does, until `done`
// or the time limit.
template <typename Done>
bool RunUntil(Done done, int limitMs = kNetworkTimeoutMs) {
  bool late = false;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&late] { late = true; });
  limit.start(limitMs);
  while (!done() && !late) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

// Milliseconds of the steady clock and of this thread's CPU time.
struct Timed {
  double wall = 0;
  double cpu = 0;
};

// Clicks `move` on `mover` and times it until `watcher`'s board has painted
// it; nothing when it never did.
std::optional<Timed> TimedMove(GameWindow& mover, GameWindow& watcher, Move move) {
  ShownClock shown(watcher, Played(watcher) + 1);
  const std::int64_t start = MonotonicNs();
  const std::int64_t startCpu = ThreadCpuNs();
  mover.ClickMove(move);
  if (!RunUntil([&] { return shown.shownNs >= 0; })) return std::nullopt;
  return Timed{static_cast<double>(shown.shownNs - start) / 1e6, static_cast<double>(shown.shownCpuNs - startCpu) / 1e6};
}

// Prints the spread of `times` and returns their median.
double Summary(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const auto at = [&](double share) {
    return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
  };
  qInfo("%s: %zu moves, median %.3f ms, 90%% %.3f ms, 99%% %.3f ms, worst %.3f ms", what, times.size(), at(0.5),
        at(0.9), at(0.99), times.back());
  return at(0.5);
}

// The same for moves timed in this process, with the main thread's CPU time:
// a slow move with little of it waited for a core.
double Summary(const char* what, const std::vector<Timed>& timed) {
  std::vector<double> walls;
  std::vector<double> cpus;
  for (const Timed& one : timed) {
    walls.push_back(one.wall);
    cpus.push_back(one.cpu);
  }
  const double median = Summary(what, walls);
  const auto slowest = std::max_element(timed.begin(), timed.end(), [](Timed a, Timed b) { return a.wall < b.wall; });
  std::sort(cpus.begin(), cpus.end());
  qInfo("  the main thread's CPU time: median %.3f ms, worst %.3f ms; the slowest move %.3f ms of it", cpus[cpus.size() / 2],
        cpus.back(), slowest->cpu);
  return median;
}

double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A host window and a guest window of this process, in a network game on
// loopback.
struct LocalMatch {
  std::unique_ptr<GameWindow> host = std::make_unique<GameWindow>();
  std::unique_ptr<GameWindow> guest = std::make_unique<GameWindow>();

  bool Connect() {
    const HostedGame hosted = HostGame(*host, "Host");
    JoinGame(*guest, hosted.port, hosted.code, "Guest");
    return RunUntil([&] { return Playing(*host) && Playing(*guest) && !host->window.Match()->PeerName().isEmpty(); });
  }
};

// --- Hostile clients, on threads of their own with plain sockets.

int ConnectTo(quint16 port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Closes with a reset, so thousands of connections a second leave no
// TIME_WAIT behind to run the ports out.
void Reset(int fd) {
  const linger hard{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  ::close(fd);
}

struct FloodCount {
  std::atomic<long> connections{0};
  std::atomic<long> bytes{0};
  std::atomic<long> answers{0};  // the host's BYE to a stranger, or its PONG to the guest
};

// Connects again and again without the code, each time writing either one
// endless line or lines of garbage until the host drops it (or 20 ms pass).
void StrangerFlood(quint16 port, const std::atomic<bool>& stop, FloodCount& count) {
  std::string endless(64 * 1024, 'x');
  std::string garbage;
  while (garbage.size() < 64 * 1024) garbage += "KOLMARET-NET 9 zz \xff\xfe AUTH 0123\n";
  const timeval brief{0, 20'000};
  for (long round = 0; !stop.load(); ++round) {
    const int fd = ConnectTo(port);
    if (fd < 0) continue;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &brief, sizeof brief);
    ++count.connections;
    const std::string& bytes = round % 2 == 0 ? endless : garbage;
    for (int chunk = 0; chunk < 64 && !stop.load(); ++chunk) {
      const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) break;
      count.bytes += sent;
    }
    char answer[16];
    if (::recv(fd, answer, sizeof answer, MSG_DONTWAIT) >= 3 && std::string_view(answer, 3) == "BYE") ++count.answers;
    Reset(fd);
  }
}

// The guest of the game, with the code: it plays a move whenever its turn
// comes and otherwise sends PING as fast as the host takes them, reading
// (and dropping) the PONGs so the host never sees it as a peer that does
// not read.
void PingFlood(quint16 port, std::string code, const std::atomic<bool>& stop, std::atomic<bool>& ready,
               FloodCount& count) {
  const int fd = ConnectTo(port);
  if (fd < 0) return;
  net::Session session(net::Role::Guest, std::move(code), "Flood", SystemCrypto(), MonotonicNs() / 1'000'000);
  session.Begin(MonotonicNs() / 1'000'000);
  std::string out = session.TakeOutput();
  std::string in;
  std::string pings;
  for (int i = 0; i < 4096; ++i) pings += "PING\n";
  const timeval brief{0, 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &brief, sizeof brief);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &brief, sizeof brief);
  char buffer[64 * 1024];
  while (!stop.load() && !session.Over()) {
    if (ready.load() && out.size() < pings.size()) out += pings;
    if (!out.empty()) {
      const ssize_t sent = ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
      if (sent > 0) {
        count.bytes += sent;
        out.erase(0, static_cast<std::size_t>(sent));
      } else if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        break;
      }
    }
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) break;
    if (got < 0) continue;
    in.append(buffer, static_cast<std::size_t>(got));
    // Whole lines to the session, but not the PONGs it never asked for.
    std::size_t start = 0;
    for (std::size_t end; (end = in.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string_view line(in.data() + start, end + 1 - start);
      if (line == "PONG\n") {
        ++count.answers;
        continue;
      }
      session.Receive(line, MonotonicNs() / 1'000'000);
    }
    in.erase(0, start);
    for (const net::Event& event : session.TakeEvents()) {
      if (std::holds_alternative<net::event::GameReceived>(event)) ready = true;
      if (!std::holds_alternative<net::event::PeerMoved>(event)) continue;
      const Game& game = session.CurrentGame();
      if (const std::optional<Move> move = NextMove(game.State(), game.Settings(), game.Played())) {
        session.PlayLocal(*move);
      }
    }
    // The session's own lines go before the next batch of pings, whole.
    out += session.TakeOutput();
  }
  Reset(fd);
}

// --- The guest in a child process: it joins, and reports on standard output
// when its board has painted the host's move ("shown N T") and when it
// clicked its own ("click N T"), N the moves then played, T nanoseconds of
// the machine's steady clock.

class GuestReporter : public QObject {
 public:
  explicit GuestReporter(GameWindow& table) : table_(table) { table_.Board()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !OnTurn(table_) || Played(table_) <= reported_) return false;
    watched->event(event);
    const std::int64_t shown = MonotonicNs();
    reported_ = Played(table_);
    std::printf("shown %zu %lld\n", reported_, static_cast<long long>(shown));
    std::fflush(stdout);
    // Its own move a little later, as a player would, once this paint is out.
    QTimer::singleShot(20, this, &GuestReporter::Answer);
    return true;
  }

 private:
  void Answer() {
    if (!OnTurn(table_)) return;
    const std::optional<Move> move = NextMove(table_);
    if (!move) return;
    const std::int64_t clicked = MonotonicNs();
    table_.ClickMove(*move);
    std::printf("click %zu %lld\n", Played(table_), static_cast<long long>(clicked));
    std::fflush(stdout);
  }

  GameWindow& table_;
  std::size_t reported_ = 0;
};

// Ends when standard input closes, so its settings folder is cleaned away.
int RunChildGuest(quint16 port, const QString& code) {
  GameWindow guest;
  GuestReporter reporter(guest);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&input] {
    char byte;
    if (::read(STDIN_FILENO, &byte, 1) <= 0) {
      input.setEnabled(false);
      QCoreApplication::exit(0);  // quit() would ask the window, which asks the player
    }
  });
  JoinGame(guest, port, code, "Guest");
  return QApplication::exec();
}

}  // namespace

class NetBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qInfo("load average at the start: %.2f", LoadAverage()); }
  void cleanupTestCase() { qInfo("load average at the end: %.2f", LoadAverage()); }

  // Both windows in this process: the network path is real TCP on loopback,
  // but one event loop serves both ends.
  void MoveToOtherWindow() {
    const int moves = EnvCount("KOLMARET_NET_MOVES", 200);
    std::vector<Timed> times;
    int shifts = 0;
    while (static_cast<int>(times.size()) < moves) {
      LocalMatch match;
      QVERIFY(match.Connect());
      while (static_cast<int>(times.size()) < moves && Played(*match.host) < kMovesPerGame) {
        GameWindow& mover = OnTurn(*match.host) ? *match.host : *match.guest;
        GameWindow& watcher = &mover == match.host.get() ? *match.guest : *match.host;
        const std::optional<Move> move = NextMove(mover);
        if (!move) break;
        const std::optional<Timed> timed = TimedMove(mover, watcher, *move);
        QVERIFY2(timed, "the move never showed on the other window");
        times.push_back(*timed);
        if (move->Kind() == Action::Shift) ++shifts;
      }
    }
    qInfo("%d of the moves were shifts", shifts);
    const double median = Summary("move until the other window has painted it (one process)", times);
    QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
  }

  // The guest in a child process of its own: its clicks and paints are timed
  // on the machine's steady clock, which both processes read.
  void MoveToOtherProcess() {
    const int moves = EnvCount("KOLMARET_NET_MOVES", 200);
    std::vector<double> hostToGuest;
    std::vector<double> guestToHost;
    while (static_cast<int>(hostToGuest.size() + guestToHost.size()) < moves) {
      GameWindow host;
      const auto [code, port] = HostGame(host, "Host");
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      std::map<std::size_t, std::int64_t> shownAt;   // by moves played: when the guest painted the host's move
      std::map<std::size_t, std::int64_t> clickAt;   // when the guest clicked the move that made it so many
      QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
        while (child.canReadLine()) {
          const QList<QByteArray> words = child.readLine().trimmed().split(' ');
          if (words.size() != 3) continue;
          (words[0] == "shown" ? shownAt : clickAt)[words[1].toULongLong()] = words[2].toLongLong();
        }
      });
      child.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--guest"), QString::number(port), code});
      QVERIFY(RunUntil([&] { return Playing(host) && !host.window.Match()->PeerName().isEmpty(); }));
      while (static_cast<int>(hostToGuest.size() + guestToHost.size()) < moves && Played(host) < kMovesPerGame) {
        const std::optional<Move> move = NextMove(host);
        if (!move) break;
        const std::size_t after = Played(host) + 1;
        // The guest answers on its own, a little later; the host's board is
        // watched for that from now, however late this process hears why.
        ShownClock answer(host, after + 1);
        const std::int64_t clicked = MonotonicNs();
        host.ClickMove(*move);
        QVERIFY(RunUntil([&] { return shownAt.contains(after); }));
        hostToGuest.push_back(static_cast<double>(shownAt[after] - clicked) / 1e6);
        if (!NextMove(host)) break;
        QVERIFY(RunUntil([&] { return answer.shownNs >= 0 && clickAt.contains(after + 1); }));
        guestToHost.push_back(static_cast<double>(answer.shownNs - clickAt[after + 1]) / 1e6);
      }
      child.closeWriteChannel();
      if (!child.waitForFinished(kNetworkTimeoutMs)) child.kill();
    }
    Summary("host's move until the guest process has painted it", hostToGuest);
    Summary("guest process's move until the host has painted it", guestToHost);
    std::vector<double> both = hostToGuest;
    both.insert(both.end(), guestToHost.begin(), guestToHost.end());
    const double median = Summary("move until the other process has painted it, both ways", both);
    QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
  }

  void HostClickUnderFlood_data() {
    QTest::addColumn<int>("flood");
    QTest::newRow("no flood") << int{kNoFlood};
    QTest::newRow("strangers connecting and writing garbage") << int{kStrangers};
    QTest::newRow("the guest sending PING") << int{kPings};
  }

  // A click on the host's board, on its turn in a network game, until the
  // board has painted it. Strangers are turned away at the door (the host
  // has its guest); a guest that knows the code is read a slice at a time.
  void HostClickUnderFlood() {
    QFETCH(int, flood);
    const int clicks = EnvCount("KOLMARET_NET_CLICKS", 200);
    std::vector<Timed> times;
    FloodCount count;
    std::int64_t floodedNs = 0;
    while (static_cast<int>(times.size()) < clicks) {
      GameWindow host;
      std::unique_ptr<GameWindow> guest;
      std::atomic<bool> stop{false};
      std::atomic<bool> ready{false};
      std::thread flooder;
      const auto [code, port] = HostGame(host, "Host");
      if (flood == kPings) {
        flooder = std::thread(PingFlood, port, code.toStdString(), std::cref(stop), std::ref(ready), std::ref(count));
      } else {
        guest = std::make_unique<GameWindow>();
        JoinGame(*guest, port, code, "Guest");
      }
      const bool connected = RunUntil([&] {
        return OnTurn(host) && !host.window.Match()->PeerName().isEmpty() && (!guest || Playing(*guest));
      });
      if (flood == kStrangers) flooder = std::thread(StrangerFlood, port, std::cref(stop), std::ref(count));
      const std::int64_t floodStart = MonotonicNs();
      RunUntil([] { return false; }, 300);  // the flood under way before the first click
      while (connected && static_cast<int>(times.size()) < clicks && Played(host) < kMovesPerGame && OnTurn(host)) {
        const std::optional<Move> move = NextMove(host);
        if (!move) break;
        const std::size_t after = Played(host) + 1;
        ShownClock shown(host, after);
        const std::int64_t clicked = MonotonicNs();
        const std::int64_t clickedCpu = ThreadCpuNs();
        host.ClickMove(*move);
        if (!RunUntil([&] { return shown.shownNs >= 0; })) break;
        times.push_back({static_cast<double>(shown.shownNs - clicked) / 1e6,
                         static_cast<double>(shown.shownCpuNs - clickedCpu) / 1e6});
        // The guest's answer, untimed.
        if (!NextMove(host)) break;
        if (guest) {
          if (!RunUntil([&] { return Played(*guest) == after; })) break;
          guest->ClickMove(*NextMove(*guest));
        }
        if (!RunUntil([&] { return Played(host) == after + 1; })) break;
      }
      floodedNs += MonotonicNs() - floodStart;
      stop = true;
      if (flooder.joinable()) flooder.join();
      QVERIFY2(connected, "the game never started");
    }
    const double seconds = static_cast<double>(floodedNs) / 1e9;
    qInfo("flood: %.0f connections/s, %.1f MB/s written to the host, %.0f answers/s (BYE or PONG); peak memory %ld MB",
          count.connections / seconds, static_cast<double>(count.bytes) / 1e6 / seconds, count.answers / seconds,
          PeakMemoryKb() / 1024);
    const double median = Summary("host's click until its board has painted it", times);
    QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
  }
};

}  // namespace kolmaret

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--guest") {
    return kolmaret::RunChildGuest(static_cast<quint16>(std::stoi(argv[2])), QString::fromLatin1(argv[3]));
  }
  kolmaret::testing::KeepAnnouncementsOnThisMachine();
  kolmaret::NetBench bench;
  return QTest::qExec(&bench, argc, argv);
}

#include "net_bench.moc"
