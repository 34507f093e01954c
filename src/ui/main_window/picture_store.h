// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QSize>
#include <array>
#include <map>
#include <utility>

#include "state/board.h"

namespace kolmaret {

// The disc pictures, one for each cell code from 1 (empty) to 11. Each is
// decoded the first time it is shown, so start-up pays only for the empty
// disc, and kept ready at every size it is shown at so a repaint never
// rescales.
class PictureStore {
 public:
  // The picture of `code` at its natural 124 × 124 pixels.
  const QPixmap& Picture(int code);
  // The same picture stretched to `size`.
  const QPixmap& Picture(int code, QSize size);

 private:
  std::array<QPixmap, kCodeCount> originals_;
  std::map<std::pair<int, std::pair<int, int>>, QPixmap> scaled_;
};

}  // namespace kolmaret
