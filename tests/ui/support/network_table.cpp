// SPDX-License-Identifier: MIT
// The network dialog driven as a player drives it, and the network kept on this machine.
#include "support/network_table.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

namespace kolmaret::testing {

void KeepAnnouncementsOnThisMachine() {
  if (qEnvironmentVariable("KOLMARET_PRIVATE_NETWORK") == QLatin1String("1") ||
      qEnvironmentVariableIsSet("KOLMARET_ANNOUNCE_ADDRESS")) {
    return;
  }
  qputenv("KOLMARET_ANNOUNCE_ADDRESS", "127.255.255.255");
  qInfo("not in a network namespace of its own: announcements go to 127.255.255.255, on this machine only");
}

std::unique_ptr<QTcpSocket> HoldUnusedPort() {
  auto socket = std::make_unique<QTcpSocket>();
  if (!socket->bind(QHostAddress::Any, 0, QAbstractSocket::DontShareAddress)) qFatal("no port to hold");
  return socket;
}

QDialog* OpenNetworkDialog(GameWindow& table) {
  table.Action("メニューネットワーク対戦")->trigger();
  // One closed before may not be deleted yet.
  for (auto* dialog : table.window.findChildren<QDialog*>(QStringLiteral("ネットワーク対戦"))) {
    if (dialog->isVisible()) return dialog;
  }
  qFatal("no network dialog");
}

HostedGame HostGame(GameWindow& table, const char* name, int first) {
  // The host listens on a port the system chooses, which its dialog then
  // shows: no other program can have it.
  qputenv("KOLMARET_LISTEN_PORT", "0");
  QDialog* dialog = OpenNetworkDialog(table);
  Field<QComboBox>(dialog, "先手")->setCurrentIndex(first);
  Field<QLineEdit>(dialog, "ホストの名前")->setText(QString::fromUtf8(name));
  QTest::mouseClick(Field<QPushButton>(dialog, "待機開始"), Qt::LeftButton);
  return {Field<QLineEdit>(dialog, "参加コード")->text(),
          static_cast<quint16>(Field<QSpinBox>(dialog, "ホストのポート")->value())};
}

QDialog* JoinGame(GameWindow& table, quint16 port, const QString& code, const char* name, const QString& address) {
  QDialog* dialog = OpenNetworkDialog(table);
  Field<QTabWidget>(dialog, "ホストか参加か")->setCurrentIndex(1);
  Field<QLineEdit>(dialog, "アドレス")->setText(address);
  Field<QSpinBox>(dialog, "参加先のポート")->setValue(port);
  Field<QLineEdit>(dialog, "入力した参加コード")->setText(code);
  Field<QLineEdit>(dialog, "参加者の名前")->setText(QString::fromUtf8(name));
  QTest::mouseClick(Field<QPushButton>(dialog, "参加する"), Qt::LeftButton);
  return dialog;
}

}  // namespace kolmaret::testing
