// SPDX-License-Identifier: MIT
// The window that shows the rules, the pictures and how to play over the network.
#pragma once

#include <QDialog>
#include <array>
#include <string_view>

#include "ui/language/captions.h"

class QLabel;
class QTextEdit;

namespace kolmaret {

// The rules window: a title, the rules as text and two pictures, one of the
// main window and one of the game as a wooden set. A link under the rules
// (or Alt+N) shows how to play over the network in the pictures' place, and
// shows the pictures again. It reads and changes no game state, and each
// opening starts again from its design.
class RulesWindow : public QDialog {
  Q_OBJECT

 public:
  // The rules as the window shows them, UTF-8 with CR LF after every line.
  // The ideographic spaces indent the numbered moves and push the
  // optional-rule heading to the right. A translation keeps the seven lines.
  static constexpr const char* kRules = QT_TR_NOOP(
      "自分の番の時に次のいずれかのことを行う。\r\n"
      "自分の駒が５つ並べば勝ち。\r\n"
      "\u3000１．自分の駒をあいているマスに置く。\r\n"
      "\u3000２．いずれかの盤を上、下、右、左に動かす。（上の盤も動く）\r\n"
      "\u3000３．いずれかの盤を左、右に９０度回転させる。（上の盤も動く）\r\n"
      "\u3000\u3000\u3000\u3000\u3000"
      "\u3000\u3000\u3000\u3000\u3000"
      "\u3000\u3000\u3000\u3000\u3000"
      "\u3000\u3000\u3000\u3000\u3000"
      "\u3000\u3000\u3000\u3000\u3000"
      "［オプションルール］\r\n"
      "※相手が移動・回転させた盤を続けて移動・回転はできない。\r\n");

  explicit RulesWindow(QWidget* mainWindow);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Captions captions_{staticMetaObject.className()};
  QTextEdit* rulesText_ = nullptr;
  std::array<QLabel*, 2> pictures_{};
  QLabel* networkLink_ = nullptr;
  QLabel* networkText_ = nullptr;
  void CreateTitle();
  void CreateRulesText();
  void CreatePictures();
  void CreateKeysLine();
  void CreateNetworkPassage();
  void ShowRulesText();
  void ShowNetworkLink();
  void ToggleNetworkPassage();
};

inline constexpr std::string_view kRulesText = RulesWindow::kRules;

}  // namespace kolmaret
