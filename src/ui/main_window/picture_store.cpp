// SPDX-License-Identifier: MIT
#include "ui/main_window/picture_store.h"

#include <QString>
#include <cassert>

namespace kolmaret {

// A disc's picture is loaded on its first request and kept; the name pads the code to two digits,
// so code 3 loads disc_03.png.
const QPixmap& PictureStore::Picture(int code) {
  assert(code >= kEmptyCode && code <= kLastColourCode);
  QPixmap& picture = originals_[static_cast<std::size_t>(code)];
  if (picture.isNull()) {
    picture = QPixmap(QStringLiteral(":/discs/disc_%1.png").arg(code, 2, 10, QChar(u'0')));
    assert(!picture.isNull());
  }
  return picture;
}

// One scaled copy is built for each code and size on first request; later requests for the same
// pair return that copy.
const QPixmap& PictureStore::Picture(int code, QSize size) {
  auto [it, added] = scaled_.try_emplace({code, {size.width(), size.height()}});
  if (added) it->second = Picture(code).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return it->second;
}

}  // namespace kolmaret
