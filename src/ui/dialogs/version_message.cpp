// SPDX-License-Identifier: MIT
#include "ui/dialogs/version_message.h"

namespace kolmaret {

void ShowVersionMessage(QWidget*) {}

}  // namespace kolmaret
