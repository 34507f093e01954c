// SPDX-License-Identifier: MIT
#include "ui/dialogs/form4.h"

namespace kolmaret {

Form4::Form4(Module1&, QWidget* mainWindow) : QDialog(mainWindow) {}

}  // namespace kolmaret
