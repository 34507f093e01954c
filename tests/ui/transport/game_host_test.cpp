// SPDX-License-Identifier: MIT
// The host's door, tried with raw sockets as a stranger would try it.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

#include "net/session.h"
#include "ui/transport/game_host.h"
#include "ui/transport/peer_connection.h"

namespace kolmaret {
namespace {

constexpr int kTimeoutMs = 10000;
const QByteArray kHello = "KOLMARET-NET 1 0123456789abcdef0123456789abcdef\n";

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::Any, 0);
  return probe.serverPort();
}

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

}  // namespace

class GameHostTest : public QObject {
  Q_OBJECT

 private slots:
  void wrongProofsLeadToALockoutThatIsShown();
  void aSecondGuestIsTurnedAwayPolitely();
  void listensOnlyWhileItLives();
};

void GameHostTest::wrongProofsLeadToALockoutThatIsShown() {
  GameHost host("ABCDEFGH", "Hana");
  const quint16 port = FreePort();
  QVERIFY(host.Listen(port).isEmpty());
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
  GameHost host("ABCDEFGH", "Hana");
  const quint16 port = FreePort();
  QVERIFY(host.Listen(port).isEmpty());
  QTcpSocket first;
  first.connectToHost(QHostAddress::LocalHost, port);
  QVERIFY(first.waitForConnected(kTimeoutMs));
  QTest::qWait(50);
  QCOMPARE(Try(port, kHello), QByteArray("BYE busy\n"));
  QVERIFY(!host.LockedOut());  // being turned away is not a failure
}

void GameHostTest::listensOnlyWhileItLives() {
  const quint16 port = FreePort();
  {
    GameHost host("ABCDEFGH", "Hana");
    QVERIFY(host.Listen(port).isEmpty());
    QTcpServer other;
    QVERIFY(!other.listen(QHostAddress::Any, port));
  }
  QTcpServer other;
  QVERIFY(other.listen(QHostAddress::Any, port));
}

}  // namespace kolmaret

QTEST_GUILESS_MAIN(kolmaret::GameHostTest)
#include "game_host_test.moc"
