// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>

#include "support/game_window.h"

namespace kolmaret::testing {

// A port nobody listens on just now.
quint16 FreePort();

// The network dialog's control named `name`, or a fatal failure.
template <typename Widget>
Widget* Field(QWidget* dialog, const char* name) {
  auto* widget = dialog->findChild<Widget*>(QString::fromUtf8(name));
  if (widget == nullptr) qFatal("no control %s", name);
  return widget;
}

// ゲーム → ネットワーク対戦, and the dialog it opened.
QDialog* OpenNetworkDialog(GameWindow& table);

// Hosts on `port` as `name`; `first` is the 先手 choice (0: the host,
// 1: the guest, 2: at random). The code to join with.
QString HostGame(GameWindow& table, quint16 port, const char* name, int first = 0);

// Joins the game at `address`:`port` with `code` as `name`; the dialog.
QDialog* JoinGame(GameWindow& table, quint16 port, const QString& code, const char* name,
                  const QString& address = QStringLiteral("127.0.0.1"));

}  // namespace kolmaret::testing
