// SPDX-License-Identifier: MIT
#include "ui/main_window/picture_store.h"

#include <QString>
#include <cassert>

namespace kolmaret {

PictureStore::PictureStore() {
  for (int code = kEmptyCode; code <= kLastColourCode; ++code) {
    originals_[static_cast<std::size_t>(code)] = QPixmap(QStringLiteral(":/discs/disc_%1.png").arg(code, 2, 10, QChar(u'0')));
    assert(!originals_[static_cast<std::size_t>(code)].isNull());
  }
}

const QPixmap& PictureStore::Picture(int code) const {
  assert(code >= kEmptyCode && code <= kLastColourCode);
  return originals_[static_cast<std::size_t>(code)];
}

const QPixmap& PictureStore::Picture(int code, QSize size) {
  auto [it, added] = scaled_.try_emplace({code, {size.width(), size.height()}});
  if (added) it->second = Picture(code).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return it->second;
}

}  // namespace kolmaret
