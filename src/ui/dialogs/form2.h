// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "state/settings.h"
#include "ui/captions.h"

class QPushButton;
class QRadioButton;

namespace kolmaret {

// The board settings dialog: the start layout and whether tiers may turn.
// It shows the settings when it opens and writes them only on "OK"; the
// close box is the only way to cancel.
class Form2 : public QDialog {
  Q_OBJECT

 public:
  Form2(const Module1& settings, QWidget* mainWindow);

  // The settings as the dialog leaves them: changed only by OK.
  const Module1& Settings() const { return module1_; }

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Captions captions_{"kolmaret::Form2"};
  void CreateControls();
  void Form_Load(const QWidget* mainWindow);
  void Command1_Click();

  Module1 module1_;  // a copy: the owner takes it back on OK
  QRadioButton* option1_ = nullptr;  // fig. A
  QRadioButton* option2_ = nullptr;  // fig. B
  QRadioButton* option3_ = nullptr;  // rotation allowed
  QRadioButton* option4_ = nullptr;  // rotation not allowed
  QPushButton* command1_ = nullptr;
};

}  // namespace kolmaret
