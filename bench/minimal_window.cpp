// SPDX-License-Identifier: MIT
// The yardsticks for start-up: the least a Qt Widgets program can show, at
// the game window's client size and colour. With --menus it also carries a
// menu bar of four menus with Japanese titles and items, as the game's
// window does, so it pays for the same fonts: a fair floor for the game.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>
#include <initializer_list>

namespace {

constexpr QSize kClientSize{1016, 714};

void MakeGreen(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, QColor(0, 64, 0));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

void AddMenus(QMenuBar* bar) {
  struct Menu {
    const char* title;
    std::initializer_list<const char*> items;
  };
  const Menu menus[] = {
      {"ゲーム(&G)", {"開始(&S)", "中断(&P)", "棋譜を開く(&O)...", "終了(&X)"}},
      {"オプション(&O)", {"対局者(&P)...", "回転ルール(&R)", "先手と後手(&F)"}},
      {"表示(&V)", {"アニメーション(&A)", "印を表示(&M)"}},
      {"ヘルプ(&H)", {"遊び方(&H)", "バージョン情報(&V)"}},
  };
  for (const Menu& entry : menus) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(entry.title));
    for (const char* item : entry.items) menu->addAction(QString::fromUtf8(item));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (QApplication::arguments().contains(QStringLiteral("--menus"))) {
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("MINIMAL MENUS"));
    auto* client = new QWidget(&window);
    client->setFixedSize(kClientSize);
    MakeGreen(*client);
    window.setCentralWidget(client);
    AddMenus(window.menuBar());
    window.show();
    return QApplication::exec();
  }
  QWidget window;
  window.setWindowTitle(QStringLiteral("MINIMAL"));
  window.setFixedSize(kClientSize);
  MakeGreen(window);
  window.show();
  return QApplication::exec();
}
