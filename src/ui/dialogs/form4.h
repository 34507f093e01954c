// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "state/settings.h"

namespace kolmaret {

// A Qt dialog whose only public member is the constructor below.
class Form4 : public QDialog {
  Q_OBJECT

 public:
  Form4(Module1& settings, QWidget* mainWindow);
};

}  // namespace kolmaret
