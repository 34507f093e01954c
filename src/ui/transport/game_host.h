// SPDX-License-Identifier: MIT
// The host's listening socket: one guest at a time, the lockout, and the announcements while it waits.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

#include "net/discovery.h"
#include "net/gatekeeper.h"
#include "net/session.h"

class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

namespace kolmaret {

class PeerConnection;

// Where a waiting host announces itself: the program broadcasts to the
// discovery port; a test names an address and port of its own.
struct Announcing {
  QHostAddress address = QHostAddress(QHostAddress::Broadcast);
  quint16 port = net::kDiscoveryPort;

  // The program's: the broadcast, unless KOLMARET_ANNOUNCE_ADDRESS names a
  // loopback address to send to instead, which keeps a test's announcements
  // on its machine. Any other address there is ignored.
  static Announcing FromEnvironment();
};

// Listens for the guest while hosting, and only then. It lets one guest in
// at a time, turns away everyone after too many failed handshakes, and
// announces itself on the local network while nobody is connected.
class GameHost : public QObject {
  Q_OBJECT

 public:
  GameHost(std::string code, std::string name, QObject* parent = nullptr,
           Announcing announcing = Announcing::FromEnvironment());
  ~GameHost() override;

  // Starts listening on every address, IPv4 and IPv6; the reason when it
  // cannot. KOLMARET_LISTEN_PORT, when set to a port number (tests set 0, any
  // free port), is listened on instead of `port`.
  QString Listen(quint16 port);
  // The port listened on: the one the system chose, for port 0.
  quint16 Port() const;
  const std::string& Code() const { return code_; }
  bool LockedOut() const;

 signals:
  // A guest proved the code; the host's window takes the connection over.
  void guestArrived(kolmaret::PeerConnection* connection);
  void lockoutChanged(bool locked);
  // A connection that failed its handshake, and why.
  void turnedAway(const kolmaret::net::event::Ended& why);

 private:
  void Accept();
  void Refuse(QTcpSocket* socket, const char* reason);
  void Announce();
  void CheckLockout();
  static std::int64_t Now();

  std::string code_;
  std::string name_;
  Announcing announcing_;
  QTcpServer* server_;
  QUdpSocket* announcer_;
  QTimer* announceTimer_;
  net::Gatekeeper gate_;
  PeerConnection* guest_ = nullptr;  // the connection let in, until it ends
  bool lockedShown_ = false;
};

}  // namespace kolmaret
