// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "state/settings.h"

namespace kolmaret {

class Form2 : public QDialog {
  Q_OBJECT

 public:
  Form2(Module1& settings, QWidget* mainWindow);
};

}  // namespace kolmaret
