// SPDX-License-Identifier: MIT
// The dialog for the start layout and the rotation rule.
#pragma once

#include <QDialog>

#include "state/game_setup.h"
#include "ui/language/captions.h"

class QPushButton;
class QRadioButton;

namespace kolmaret {

// The board settings dialog: the start layout and whether tiers may turn.
// It shows the settings when it opens and writes them only on "OK"; the
// close box is the only way to cancel.
class BoardSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  BoardSettingsDialog(const GameSetup& settings, QWidget* mainWindow);

  // The settings as the dialog leaves them: changed only by OK.
  const GameSetup& Settings() const { return setup_; }

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Captions captions_{staticMetaObject.className()};
  void CreateControls();
  void ShowChoices(const QWidget* mainWindow);
  void OnOk();

  GameSetup setup_;  // a copy: the owner takes it back on OK
  QRadioButton* figA_ = nullptr;  // fig. A
  QRadioButton* figB_ = nullptr;  // fig. B
  QRadioButton* rotationAllowed_ = nullptr;  // rotation allowed
  QRadioButton* rotationNotAllowed_ = nullptr;  // rotation not allowed
  QPushButton* okButton_ = nullptr;
};

}  // namespace kolmaret
