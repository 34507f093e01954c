// SPDX-License-Identifier: MIT
// The dialog that chooses who plays each side: a person or the computer at a level.
#pragma once

#include <QDialog>
#include <array>

#include "game/players.h"
#include "ui/language/captions.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace kolmaret {

// The opponents dialog: for 先手 and 後手, a person or the computer at a
// level from 1 (弱い) to 5 (強い). Like the other option dialogs it shows the
// choice when it opens and changes it only on "OK"; the close box cancels.
class PlayersDialog : public QDialog {
  Q_OBJECT

 public:
  PlayersDialog(const Players& players, QWidget* mainWindow);

  const Players& Chosen() const { return players_; }

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void NameLevels();

  Captions captions_{staticMetaObject.className()};
  struct Side {
    QRadioButton* human = nullptr;
    QRadioButton* computer = nullptr;
    QComboBox* level = nullptr;
  };

  void CreateControls();
  void ShowChoices(const QWidget* mainWindow);
  void OnOk();

  Players players_;
  std::array<Side, kPlayerCount> sides_{};
  QPushButton* okButton_ = nullptr;
};

}  // namespace kolmaret
