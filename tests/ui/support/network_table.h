// SPDX-License-Identifier: MIT
// The network dialog driven as a player drives it, and the network kept on this machine.
#pragma once

#include <QDialog>
#include <QString>
#include <QTcpSocket>
#include <memory>

#include "support/game_window.h"

namespace kolmaret::testing {

// Outside a network namespace of its own (support/private_network.sh), a
// hosting window's announcements go to loopback's broadcast address instead,
// and the test's output says so. Call it before the first game is hosted.
void KeepAnnouncementsOnThisMachine();

// A port nobody listens on, held by a socket bound to it and never listening,
// so that nothing else can take it while the socket lives.
std::unique_ptr<QTcpSocket> HoldUnusedPort();

// The network dialog's control named `name`, or a fatal failure.
template <typename Widget>
Widget* Field(QWidget* dialog, const char* name) {
  auto* widget = dialog->findChild<Widget*>(QString::fromUtf8(name));
  if (widget == nullptr) qFatal("no control %s", name);
  return widget;
}

// ゲーム → ネットワーク対戦, and the dialog it opened.
QDialog* OpenNetworkDialog(GameWindow& table);

struct HostedGame {
  QString code;  // the code to join with
  quint16 port;  // the port the host listens on, as its dialog shows it
};

// Hosts as `name` on a port the system chooses; `first` is the 先手 choice
// (0: the host, 1: the guest, 2: at random).
HostedGame HostGame(GameWindow& table, const char* name, int first = 0);

// Joins the game at `address`:`port` with `code` as `name`; the dialog.
QDialog* JoinGame(GameWindow& table, quint16 port, const QString& code, const char* name,
                  const QString& address = QStringLiteral("127.0.0.1"));

}  // namespace kolmaret::testing
