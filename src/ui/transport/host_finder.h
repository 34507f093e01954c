// SPDX-License-Identifier: MIT
// Hears the hosts announcing themselves on the local network.
#pragma once

#include <QObject>
#include <QString>

#include "net/discovery.h"

class QUdpSocket;

namespace kolmaret {

// Hears the hosts that announce themselves on the local network, while the
// join dialog is open. Where the port cannot be had, it hears nothing and
// the address is typed instead.
class HostFinder : public QObject {
  Q_OBJECT

 public:
  explicit HostFinder(QObject* parent = nullptr, quint16 port = net::kDiscoveryPort);
  bool Listening() const;

 signals:
  void heard(const QString& address, const kolmaret::net::Announcement& announcement);

 private:
  void Read();

  QUdpSocket* socket_;
};

}  // namespace kolmaret
