// SPDX-License-Identifier: MIT
#include "ui/dialogs/form3.h"

namespace kolmaret {

Form3::Form3(QWidget* mainWindow) : QDialog(mainWindow) {}

}  // namespace kolmaret
