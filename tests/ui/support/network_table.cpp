// SPDX-License-Identifier: MIT
#include "support/network_table.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QtTest>

namespace kolmaret::testing {

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::Any, 0);
  return probe.serverPort();
}

QDialog* OpenNetworkDialog(GameWindow& table) {
  table.Action("メニューネットワーク対戦")->trigger();
  // One closed before may not be deleted yet.
  for (auto* dialog : table.window.findChildren<QDialog*>(QStringLiteral("ネットワーク対戦"))) {
    if (dialog->isVisible()) return dialog;
  }
  qFatal("no network dialog");
}

QString HostGame(GameWindow& table, quint16 port, const char* name, int first) {
  QDialog* dialog = OpenNetworkDialog(table);
  Field<QSpinBox>(dialog, "ホストのポート")->setValue(port);
  Field<QComboBox>(dialog, "先手")->setCurrentIndex(first);
  Field<QLineEdit>(dialog, "ホストの名前")->setText(QString::fromUtf8(name));
  QTest::mouseClick(Field<QPushButton>(dialog, "待機開始"), Qt::LeftButton);
  return Field<QLineEdit>(dialog, "参加コード")->text();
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
