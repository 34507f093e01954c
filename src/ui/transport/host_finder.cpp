// SPDX-License-Identifier: MIT
// The announcements heard on the discovery port, each read strictly with its sender.
#include "ui/transport/host_finder.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace kolmaret {

HostFinder::HostFinder(QObject* parent, quint16 port) : QObject(parent), socket_(new QUdpSocket(this)) {
  connect(socket_, &QUdpSocket::readyRead, this, &HostFinder::Read);
  socket_->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
}

bool HostFinder::Listening() const { return socket_->state() == QAbstractSocket::BoundState; }

void HostFinder::Read() {
  while (socket_->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket_->receiveDatagram(net::kMaxDatagramBytes + 1);
    const QByteArray& data = datagram.data();
    if (data.size() > static_cast<qsizetype>(net::kMaxDatagramBytes)) continue;
    const auto announcement =
        net::ReadAnnouncement(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    if (!announcement) continue;
    QHostAddress sender = datagram.senderAddress();
    // An IPv4 sender on a dual-stack socket reads as ::ffff:a.b.c.d.
    bool isV4 = false;
    const quint32 v4 = sender.toIPv4Address(&isV4);
    if (isV4) sender = QHostAddress(v4);
    emit heard(sender.toString(), *announcement);
  }
}

}  // namespace kolmaret
