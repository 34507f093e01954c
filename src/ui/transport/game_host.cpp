// SPDX-License-Identifier: MIT
// The host's door: who is let in, who is turned away and why, and the announcements while it waits.
#include "ui/transport/game_host.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <chrono>
#include <optional>
#include <utility>
#include <variant>

#include "net/discovery.h"
#include "ui/transport/peer_connection.h"

namespace kolmaret {

namespace {

// This is also the interval at which announcements resume after a connection ends.
constexpr int kAnnounceEveryMs = 1000;

// A port number from the environment, read strictly; nothing when unset or
// not one.
std::optional<quint16> PortFromEnvironment(const char* variable) {
  // For example, "abc" or "70000" gives nothing, while "0" gives port 0.
  if (!qEnvironmentVariableIsSet(variable)) return std::nullopt;
  bool ok = false;
  const uint port = qEnvironmentVariable(variable).toUInt(&ok);
  if (!ok || port > 65535) return std::nullopt;
  return static_cast<quint16>(port);
}

}  // namespace

Announcing Announcing::FromEnvironment() {
  Announcing announcing;
  // An unset or unreadable variable gives a null address, which is not loopback, so the broadcast
  // default stays.
  const QHostAddress address(qEnvironmentVariable("KOLMARET_ANNOUNCE_ADDRESS"));
  if (address.isLoopback()) announcing.address = address;
  return announcing;
}

GameHost::GameHost(std::string code, std::string name, QObject* parent, Announcing announcing)
    : QObject(parent),
      code_(std::move(code)),
      name_(std::move(name)),
      announcing_(std::move(announcing)),
      server_(new QTcpServer(this)),
      announcer_(new QUdpSocket(this)),
      announceTimer_(new QTimer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &GameHost::Accept);
  connect(announceTimer_, &QTimer::timeout, this, &GameHost::Announce);
}

GameHost::~GameHost() = default;

std::int64_t GameHost::Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// On failure the error text is returned and nothing is announced. An empty string means the host
// is listening.
QString GameHost::Listen(quint16 port) {
  if (!server_->listen(QHostAddress::Any, PortFromEnvironment("KOLMARET_LISTEN_PORT").value_or(port))) {
    return server_->errorString();
  }
  announceTimer_->start(kAnnounceEveryMs);
  // The first announcement goes out at once instead of a second later.
  Announce();
  return {};
}

quint16 GameHost::Port() const { return server_->serverPort(); }

bool GameHost::LockedOut() const { return gate_.LockedOut(Now()); }

void GameHost::Accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    // Every pending connection is put to the gate. A busy or locked-out host answers with a BYE
    // line and moves on to the next one.
    switch (gate_.Admit(Now())) {
      case net::Gatekeeper::Admission::Busy:
        Refuse(socket, "BYE busy\n");
        continue;
      case net::Gatekeeper::Admission::Locked:
        Refuse(socket, "BYE locked\n");
        continue;
      case net::Gatekeeper::Admission::Welcome:
        break;
    }
    auto* connection = new PeerConnection(socket, code_, name_, this);
    guest_ = connection;
    // While a guest holds the slot, the host stops announcing itself.
    announceTimer_->stop();
    connect(connection, &PeerConnection::happened, this, [this, connection](const net::Event& event) {
      if (std::holds_alternative<net::event::Authenticated>(event)) {
        emit guestArrived(connection);
        return;
      }
      if (!std::holds_alternative<net::event::Ended>(event)) return;
      // A guest that proved the code frees the slot when it leaves. A failed handshake counts
      // toward the lockout and is reported as turned away.
      if (connection->Session().Authenticated()) {
        gate_.Left();
      } else {
        gate_.Failed(Now());
        emit turnedAway(std::get<net::event::Ended>(event));
      }
      // Deletion is deferred because this runs inside the connection's own signal.
      connection->deleteLater();
      // `guest_` is cleared only if it still points to this connection.
      if (guest_ == connection) guest_ = nullptr;
      announceTimer_->start(kAnnounceEveryMs);
      CheckLockout();
    });
  }
}

// A polite word before the door closes; no reply is awaited.
void GameHost::Refuse(QTcpSocket* socket, const char* reason) {
  // The host owns the socket, and the single shot aborts it if the peer has not closed within two
  // seconds.
  socket->setParent(this);
  socket->write(reason);
  socket->disconnectFromHost();
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QTimer::singleShot(2000, socket, [socket] { socket->abort(); socket->deleteLater(); });
  CheckLockout();
}

// lockoutChanged is emitted only when the state flips. While locked, the check reruns 50 ms after
// LockedUntil, so the unlock is seen without a new connection. For example, locked until now +
// 30000 means a check in 30050 ms.
void GameHost::CheckLockout() {
  const bool locked = gate_.LockedOut(Now());
  if (locked != lockedShown_) {
    lockedShown_ = locked;
    emit lockoutChanged(locked);
  }
  if (locked) QTimer::singleShot(static_cast<int>(gate_.LockedUntil() - Now()) + 50, this, &GameHost::CheckLockout);
}

// Broadcast may be impossible (no network, a firewall); typing the address
// still works, so a failure here is not the player's concern.
void GameHost::Announce() {
  if (guest_) return;
  // The announcement carries the port actually listened on and the host's name.
  const std::string datagram = net::AnnouncementDatagram({Port(), name_});
  announcer_->writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()), announcing_.address,
                            announcing_.port);
}

}  // namespace kolmaret
