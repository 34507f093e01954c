// SPDX-License-Identifier: MIT
// Where the player's choices are kept between runs.
#pragma once

#include <QSettings>

namespace kolmaret {

// The player's choices kept between runs: the language, how the board is
// drawn, the folder last opened. Named outright, as the application sets no
// organisation for QSettings() to use.
inline QSettings GameSettings() { return QSettings(QStringLiteral("kolmaret"), QStringLiteral("kolmaret")); }

}  // namespace kolmaret
