// SPDX-License-Identifier: MIT
// The yardstick for start-up: the least a Qt Widgets program can show, at the
// game window's size and colour.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("MINIMAL"));
  window.setFixedSize(1016, 714);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(0, 64, 0));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.show();
  return QApplication::exec();
}
