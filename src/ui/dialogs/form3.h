// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "state/settings.h"

namespace kolmaret {

// A plain dialog, parented to the main window, with only a constructor.
class Form3 : public QDialog {
  Q_OBJECT

 public:
  Form3(QWidget* mainWindow);
};

}  // namespace kolmaret
