// SPDX-License-Identifier: MIT
#include "ui/window_icon.h"

namespace kolmaret {

QIcon WindowIcon() {
  QIcon icon;
  // Each size is added separately, e.g. 48 gives ":/icon/kolmaret_48.png".
  for (int size : {32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icon/kolmaret_%1.png").arg(size));
  return icon;
}

}  // namespace kolmaret
