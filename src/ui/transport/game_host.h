// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

#include "net/gatekeeper.h"
#include "net/session.h"

class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

namespace kolmaret {

class PeerConnection;

// Listens for the guest while hosting, and only then. It lets one guest in
// at a time, turns away everyone after too many failed handshakes, and
// announces itself on the local network while nobody is connected.
class GameHost : public QObject {
  Q_OBJECT

 public:
  GameHost(std::string code, std::string name, QObject* parent = nullptr);
  ~GameHost() override;

  // Starts listening on every address, IPv4 and IPv6; the reason when it
  // cannot.
  QString Listen(quint16 port);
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
  QTcpServer* server_;
  QUdpSocket* announcer_;
  QTimer* announceTimer_;
  net::Gatekeeper gate_;
  PeerConnection* guest_ = nullptr;  // the connection let in, until it ends
  bool lockedShown_ = false;
};

}  // namespace kolmaret
