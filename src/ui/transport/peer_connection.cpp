// SPDX-License-Identifier: MIT
// The session over a socket: bounded reads, the clock's ticks, the last words before closing.
#include "ui/transport/peer_connection.h"

#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <utility>

#include "ui/transport/system_crypto.h"

namespace kolmaret {

PeerConnection::PeerConnection(QTcpSocket* socket, std::string code, std::string name, QObject* parent)
    : PeerConnection(socket, net::Role::Host, std::move(code), std::move(name), parent) {
  everConnected_ = true;
}

PeerConnection::PeerConnection(const QString& host, quint16 port, std::string code, std::string name,
                               QObject* parent)
    : PeerConnection(new QTcpSocket(), net::Role::Guest, std::move(code), std::move(name), parent) {
  connect(socket_, &QTcpSocket::connected, this, [this] {
    everConnected_ = true;
    session_.Begin(Now());
    Flush();
  });
  socket_->connectToHost(host, port);
}

PeerConnection::PeerConnection(QTcpSocket* socket, net::Role role, std::string code, std::string name,
                               QObject* parent)
    : QObject(parent),
      socket_(socket),
      session_(role, std::move(code), std::move(name), SystemCrypto(), Now()),
      ticker_(new QTimer(this)) {
  socket_->setParent(this);
  // Qt would otherwise keep reading into memory without bound while the
  // window works through what it already has.
  socket_->setReadBufferSize(kReadSliceBytes * 4);
  connect(socket_, &QTcpSocket::readyRead, this, [this] {
    if (readScheduled_) return;
    readScheduled_ = true;
    QTimer::singleShot(0, this, &PeerConnection::ReadSlice);
  });
  // A loss is reported from the event loop, never from inside the socket's
  // own notification: a slot down the line may open a modal box, and the
  // socket, re-entered beneath it, would free what its caller still uses.
  connect(socket_, &QTcpSocket::disconnected, this, &PeerConnection::Lost, Qt::QueuedConnection);
  connect(socket_, &QTcpSocket::errorOccurred, this, [this] {
    socketError_ = socket_->errorString();
    QMetaObject::invokeMethod(this, &PeerConnection::Lost, Qt::QueuedConnection);
  });
  connect(ticker_, &QTimer::timeout, this, &PeerConnection::Tick);
  ticker_->start(1000);
}

PeerConnection::~PeerConnection() {
  if (!socket_ || socket_->parent() != this) return;  // it lives on until its last words are out
  socket_->disconnect(this);
  socket_->abort();
}

std::int64_t PeerConnection::Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

QString PeerConnection::PeerAddress() const { return socket_ ? socket_->peerAddress().toString() : QString(); }

// One slice, then back to the event loop: a peer that floods gets its lines
// read between repaints, never instead of them.
void PeerConnection::ReadSlice() {
  readScheduled_ = false;
  if (session_.Over()) return;
  const QByteArray bytes = socket_->read(kReadSliceBytes);
  if (!bytes.isEmpty()) {
    session_.Receive(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), Now());
    Flush();
  }
  if (!session_.Over() && socket_->bytesAvailable() > 0) {
    readScheduled_ = true;
    QTimer::singleShot(0, this, &PeerConnection::ReadSlice);
  }
}

void PeerConnection::Tick() {
  session_.Tick(Now());
  Flush();
}

// What the peer said before it closed (a BYE with its reason) is read
// before the loss is reported; the read buffer bounds how much that is.
void PeerConnection::Lost() {
  if (session_.Over()) return;
  const QByteArray last = socket_ && socket_->isOpen() ? socket_->readAll() : QByteArray();
  if (!last.isEmpty()) {
    session_.Receive(std::string_view(last.constData(), static_cast<std::size_t>(last.size())), Now());
    Flush();
    if (session_.Over()) return;
  }
  session_.Disconnected();
  Flush();
}

void PeerConnection::Flush() {
  const std::string output = session_.TakeOutput();
  if (!output.empty() && socket_ && socket_->state() == QAbstractSocket::ConnectedState) {
    socket_->write(output.data(), static_cast<qint64>(output.size()));
    if (socket_->bytesToWrite() > kMaxUnsentBytes) {
      socket_->abort();
      if (!session_.Over()) session_.Disconnected();
    }
  }
  for (const net::Event& event : session_.TakeEvents()) {
    emit happened(event);
  }
  if (session_.Over() && !closing_) {
    closing_ = true;
    ticker_->stop();
    // What was said last (a BYE) still goes out before the close, even when
    // this connection is gone by then: the socket sees to itself, for two
    // seconds at most.
    socket_->disconnect(this);
    QTcpSocket* socket = socket_.data();
    if (socket->state() != QAbstractSocket::ConnectedState) {
      socket->abort();
      return;  // nothing to say to nobody: it goes with this connection
    }
    socket->setParent(nullptr);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(2000, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    socket->disconnectFromHost();
  }
}

}  // namespace kolmaret
