// SPDX-License-Identifier: MIT
// The program's icon, loaded only at the sizes a title bar shows.
#include "ui/design/window_icon.h"

namespace kolmaret {

// The design's 32-pixel icon and one size up for larger title bars; the big
// sizes are for the desktop's menu, and decoding them would slow every start.
QIcon WindowIcon() {
  QIcon icon;
  for (int size : {32, 48}) icon.addFile(QStringLiteral(":/icon/kolmaret_%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace kolmaret
