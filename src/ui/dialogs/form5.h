// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <array>

#include "game/players.h"
#include "ui/captions.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace kolmaret {

// The opponents dialog: for 先手 and 後手, a person or the computer at a
// level from 1 (弱い) to 5 (強い). Like the other option dialogs it shows the
// choice when it opens and changes it only on "OK"; the close box cancels.
class Form5 : public QDialog {
  Q_OBJECT

 public:
  Form5(const Players& players, QWidget* mainWindow);

  const Players& Chosen() const { return players_; }

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void NameLevels();

  Captions captions_{"kolmaret::Form5"};
  struct Side {
    QRadioButton* human = nullptr;
    QRadioButton* computer = nullptr;
    QComboBox* level = nullptr;
  };

  void CreateControls();
  void Form_Load(const QWidget* mainWindow);
  void Command1_Click();

  Players players_;
  std::array<Side, kPlayerCount> sides_{};
  QPushButton* command1_ = nullptr;
};

}  // namespace kolmaret
