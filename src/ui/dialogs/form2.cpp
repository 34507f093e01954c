// SPDX-License-Identifier: MIT
#include "ui/dialogs/form2.h"

namespace kolmaret {

Form2::Form2(Module1&, QWidget* mainWindow) : QDialog(mainWindow) {}

}  // namespace kolmaret
