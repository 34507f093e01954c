// SPDX-License-Identifier: MIT
// The host's door, tried with raw sockets as a stranger would try it, and its announcements heard on loopback.
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>
#include <memory>

#include "net/session.h"
#include "support/qtest_suites.h"
#include "support/time_scale.h"
#include "ui/transport/game_host.h"
#include "ui/transport/peer_connection.h"

namespace kolmaret {
namespace {

constexpr int kTimeoutMs = 10000;
const QByteArray kHello = "KOLMARET-NET 1 0123456789abcdef0123456789abcdef\n";

// Connects, says `lines`, and returns everything the host said until it closed.
QByteArray Try(quint16 port, const QByteArray& lines) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, kTimeoutMs)) return "no connection";
  socket.write(lines);
  QByteArray heard;
  (void)QTest::qWaitFor(
      [&] {
        heard += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
      },
      kTimeoutMs);
  return heard + socket.readAll();
}

// The datagrams sent to one loopback port, each with when it came.
class Listener {
 public:
  Listener() {
    if (!socket_.bind(QHostAddress::LocalHost, 0)) qFatal("no loopback port to listen on");
    QObject::connect(&socket_, &QUdpSocket::readyRead, [this] { Read(); });
    clock_.start();
  }
  Announcing Target() const { return {QHostAddress(QHostAddress::LocalHost), socket_.localPort()}; }
  // What arrived so far, the datagrams still waiting included.
  struct Heard {
    QByteArray bytes;
    qint64 atMs;
  };
  const std::vector<Heard>& All() {
    Read();
    return heard_;
  }
  std::vector<Heard> From(const QByteArray& start) {
    std::vector<Heard> found;
    for (const Heard& heard : All()) {
      if (heard.bytes.startsWith(start)) found.push_back(heard);
    }
    return found;
  }

 private:
  void Read() {
    while (socket_.hasPendingDatagrams()) heard_.push_back({socket_.receiveDatagram().data(), clock_.elapsed()});
  }

  QUdpSocket socket_;
  QElapsedTimer clock_;
  std::vector<Heard> heard_;
};

}  // namespace

class GameHostTest : public QObject {
  Q_OBJECT

 private slots:
  void wrongProofsLeadToALockoutThatIsShown();
  void aSecondGuestIsTurnedAwayPolitely();
  void listensOnlyWhileItLives();
  void announcesItselfOnceASecondWhileNobodyIsIn();

 private:
  // Every host of these tests announces itself here, never beyond loopback.
  Listener sink_;
};

void GameHostTest::wrongProofsLeadToALockoutThatIsShown() {
  GameHost host("ABCDEFGH", "Hana", nullptr, sink_.Target());
  QVERIFY(host.Listen(0).isEmpty());
  const quint16 port = host.Port();
  QSignalSpy lockout(&host, &GameHost::lockoutChanged);
  QSignalSpy turnedAway(&host, &GameHost::turnedAway);
  const QByteArray wrongProof = kHello + "AUTH " + QByteArray(64, '0') + "\n";
  for (int attempt = 1; attempt <= 5; ++attempt) {
    const QByteArray heard = Try(port, wrongProof);
    QVERIFY2(heard.endsWith("BYE code\n"), heard.constData());
  }
  QTRY_COMPARE_WITH_TIMEOUT(lockout.size(), 1, kTimeoutMs);
  QCOMPARE(turnedAway.size(), 5);
  QCOMPARE(turnedAway.front().at(0).value<net::event::Ended>().why, net::End::WrongCode);
  QCOMPARE(lockout.front().at(0).toBool(), true);
  QVERIFY(host.LockedOut());
  QCOMPARE(Try(port, kHello), QByteArray("BYE locked\n"));
}

void GameHostTest::aSecondGuestIsTurnedAwayPolitely() {
  GameHost host("ABCDEFGH", "Hana", nullptr, sink_.Target());
  QVERIFY(host.Listen(0).isEmpty());
  QTcpSocket first;
  first.connectToHost(QHostAddress::LocalHost, host.Port());
  QVERIFY(first.waitForConnected(kTimeoutMs));
  // The host's hello shows that the first was let in.
  first.write(kHello);
  QTRY_VERIFY_WITH_TIMEOUT(first.canReadLine(), kTimeoutMs);
  QVERIFY(first.readLine().startsWith("KOLMARET-NET 1 "));
  QCOMPARE(Try(host.Port(), kHello), QByteArray("BYE busy\n"));
  QVERIFY(!host.LockedOut());  // being turned away is not a failure
}

void GameHostTest::listensOnlyWhileItLives() {
  quint16 port = 0;
  {
    GameHost host("ABCDEFGH", "Hana", nullptr, sink_.Target());
    QVERIFY(host.Listen(0).isEmpty());
    port = host.Port();
    QVERIFY(port != 0);
    QTcpServer other;
    QVERIFY(!other.listen(QHostAddress::Any, port));
  }
  QTcpServer other;
  QVERIFY(other.listen(QHostAddress::Any, port));
}

// The datagram says the host's port and its name, cut and cleaned; it goes
// out at once and then once a second, but not while a connection is let in.
// A second host announcing beside it keeps time for the pause.
void GameHostTest::announcesItselfOnceASecondWhileNobodyIsIn() {
  Listener listener;
  GameHost host("ABCDEFGH", "Hana\tHanako Yamada-Suzuki", nullptr, listener.Target());
  GameHost clock("ABCDEFGH", "Clock", nullptr, listener.Target());
  QVERIFY(host.Listen(0).isEmpty());
  QVERIFY(clock.Listen(0).isEmpty());
  const QByteArray expected = "KOLMARET-NET 1 HOST " + QByteArray::number(host.Port()) + " Hana Hanako Yamada-S";
  const QByteArray fromHost = "KOLMARET-NET 1 HOST " + QByteArray::number(host.Port()) + ' ';
  QTRY_VERIFY_WITH_TIMEOUT(listener.From(fromHost).size() >= 3, kTimeoutMs);
  const std::vector<Listener::Heard> heard = listener.From(fromHost);
  for (const Listener::Heard& datagram : heard) QCOMPARE(datagram.bytes, expected);
  const qint64 twoPeriods = heard[2].atMs - heard[0].atMs;
  QVERIFY2(twoPeriods >= 1800, qPrintable(QStringLiteral("%1 ms").arg(twoPeriods)));
  QVERIFY2(twoPeriods <= Scaled(std::chrono::milliseconds(4000)).count(),
           qPrintable(QStringLiteral("%1 ms").arg(twoPeriods)));

  // A stranger is let in: the host says its hello, and is quiet on the
  // network while the clock announces itself twice more.
  QTcpSocket stranger;
  stranger.connectToHost(QHostAddress::LocalHost, host.Port());
  QVERIFY(stranger.waitForConnected(kTimeoutMs));
  stranger.write(kHello);
  QTRY_VERIFY_WITH_TIMEOUT(stranger.canReadLine(), kTimeoutMs);
  const std::size_t before = listener.From(fromHost).size();
  const QByteArray fromClock = "KOLMARET-NET 1 HOST " + QByteArray::number(clock.Port()) + ' ';
  const std::size_t ticks = listener.From(fromClock).size();
  QTRY_VERIFY_WITH_TIMEOUT(listener.From(fromClock).size() >= ticks + 2, kTimeoutMs);
  QCOMPARE(listener.From(fromHost).size(), before);

  // Once the stranger has failed, the host announces itself again.
  stranger.write("AUTH " + QByteArray(64, '0') + "\n");
  QTRY_VERIFY_WITH_TIMEOUT(listener.From(fromHost).size() > before, kTimeoutMs);
  QCOMPARE(listener.From(fromHost).back().bytes, expected);
}

}  // namespace kolmaret

KOLMARET_QTEST_GUILESS_MAIN(kolmaret::GameHostTest)
#include "game_host_test.moc"
