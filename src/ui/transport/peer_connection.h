// SPDX-License-Identifier: MIT
// One TCP connection to the other player, with the protocol's session on it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <cstdint>
#include <string>

#include "net/session.h"

class QTimer;

namespace kolmaret {

// One connection to the other player: the protocol's session over a TCP
// socket. It never blocks: it reads what has arrived, a bounded amount at a
// time so a flood leaves the window its turn, and writes without waiting.
// Everything the session reports comes out as `happened`, in order; after
// `Ended` the connection closes itself.
class PeerConnection : public QObject {
  Q_OBJECT

 public:
  // Most read in one go before the window gets its turn again.
  static constexpr qint64 kReadSliceBytes = 16 * 1024;
  // A peer that lets this much of what is sent to it pile up is not reading.
  static constexpr qint64 kMaxUnsentBytes = 256 * 1024;

  // A socket the host accepted; this connection takes it over.
  PeerConnection(QTcpSocket* socket, std::string code, std::string name, QObject* parent = nullptr);
  // A guest's connection to `host`:`port`, made at once.
  PeerConnection(const QString& host, quint16 port, std::string code, std::string name, QObject* parent = nullptr);
  ~PeerConnection() override;

  net::Session& Session() { return session_; }
  const net::Session& Session() const { return session_; }
  // Sends what the session has to say after a call into it, and reports its
  // events; every caller that changed the session calls it.
  void Flush();
  // The address of the other end, as the window may show it.
  QString PeerAddress() const;
  // Whether the connection was ever made, and the system's words for what
  // went wrong with it last, for a guest who could not reach the host.
  bool EverConnected() const { return everConnected_; }
  const QString& SocketError() const { return socketError_; }

 signals:
  void happened(const kolmaret::net::Event& event);

 private:
  PeerConnection(QTcpSocket* socket, net::Role role, std::string code, std::string name, QObject* parent);
  void ReadSlice();
  void Tick();
  void Lost();
  static std::int64_t Now();

  QPointer<QTcpSocket> socket_;  // this connection's until it closes, then its own
  net::Session session_;
  QTimer* ticker_;
  bool readScheduled_ = false;
  bool everConnected_ = false;
  QString socketError_;
  bool closing_ = false;
};

}  // namespace kolmaret
