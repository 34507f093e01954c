// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace kolmaret {

// The program's icon, shared by the main window and the dialogs.
QIcon WindowIcon();

}  // namespace kolmaret
