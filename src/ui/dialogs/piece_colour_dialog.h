// SPDX-License-Identifier: MIT
// The dialog for the pair of colours the players' pieces take.
#pragma once

#include <QDialog>
#include <array>

#include "state/game_setup.h"
#include "ui/language/captions.h"

class QPushButton;
class QRadioButton;

namespace kolmaret {

// The piece colour dialog: five fixed colour pairs, each an option button
// with the two discs beside it. It shows the current pair when it opens and
// writes the chosen one only on "OK"; the close box is the only way to cancel.
class PieceColourDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPairCount = 5;

  PieceColourDialog(const GameSetup& settings, QWidget* mainWindow);

  // The settings as the dialog leaves them: changed only by OK.
  const GameSetup& Settings() const { return setup_; }

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls();
  void MakeRoomForCaptions();
  void ShowChoices(const QWidget* mainWindow);
  void OnOk();

  Captions captions_{staticMetaObject.className()};
  GameSetup setup_;  // a copy: the owner takes it back on OK
  std::array<QRadioButton*, kPairCount> options_{};  // Option1 to Option5
  std::array<QWidget*, 2 * kPairCount> discs_{};     // Image1(0) to Image1(9)
  QPushButton* okButton_ = nullptr;
};

}  // namespace kolmaret
