// SPDX-License-Identifier: MIT
// The program's icon for every window.
#pragma once

#include <QIcon>

namespace kolmaret {

// The program's icon, shared by the main window and the dialogs.
QIcon WindowIcon();

}  // namespace kolmaret
