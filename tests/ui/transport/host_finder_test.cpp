// SPDX-License-Identifier: MIT
// The finder hears announcements on a loopback port, and nothing else.
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

#include "support/qtest_suites.h"
#include "ui/transport/host_finder.h"

namespace kolmaret {

class HostFinderTest : public QObject {
  Q_OBJECT

 private slots:
  void hearsAnnouncementsAndNothingElse();
};

void HostFinderTest::hearsAnnouncementsAndNothingElse() {
  // The probe borrows a loopback port the system picks and closes it at once, leaving that port
  // free for the finder to bind.
  QUdpSocket probe;
  QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
  const quint16 port = probe.localPort();
  probe.close();
  HostFinder finder(nullptr, port);
  QVERIFY(finder.Listening());
  QSignalSpy heard(&finder, &HostFinder::heard);
  QUdpSocket sender;
  // Only the last of these four should be reported: an announcement of port 0, text that is no
  // announcement, and 600 bytes are each passed over without a signal.
  for (const QByteArray& datagram : {QByteArray("KOLMARET-NET 1 HOST 0 Eve"), QByteArray("hello"),
                                     QByteArray(600, 'x'), QByteArray("KOLMARET-NET 1 HOST 47286 Hana")}) {
    sender.writeDatagram(datagram, QHostAddress::LocalHost, port);
  }
  QTRY_COMPARE(heard.size(), 1);
  // The signal's arguments are the sender's address, here loopback, and the parsed announcement.
  QCOMPARE(heard.front().at(0).toString(), QStringLiteral("127.0.0.1"));
  const auto announcement = heard.front().at(1).value<net::Announcement>();
  QCOMPARE(announcement.port, quint16{47286});
  QCOMPARE(announcement.name, std::string("Hana"));
}

}  // namespace kolmaret

KOLMARET_QTEST_GUILESS_MAIN(kolmaret::HostFinderTest)
#include "host_finder_test.moc"
