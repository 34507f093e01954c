// SPDX-License-Identifier: MIT
// The discs as pictures made once at the size they are shown, so a repaint only copies them.
#pragma once

#include <QPixmap>
#include <list>
#include <map>

namespace kolmaret {

// The discs as pictures of the size they are shown at, made when first
// shown and kept. A few sizes are kept, not one: a window being resized
// steps through sizes and back, and a size left is often met again.
class DiscCache {
 public:
  static constexpr int kSizesKept = 4;

  // The disc of cell code `code`, `devicePixels` wide, for a screen of
  // `ratio`; `asDesigned` gives the design's own picture scaled down (see
  // discs::Picture).
  const QPixmap& Get(int code, int devicePixels, double ratio, bool asDesigned);
  // Sizes kept now, the most recently used first.
  int SizesKept() const { return static_cast<int>(sizes_.size()); }
  bool Has(int code, int devicePixels, double ratio, bool asDesigned) const;

 private:
  struct Size {
    int pixels;
    double ratio;
    bool asDesigned;
    friend bool operator==(const Size&, const Size&) = default;
  };
  struct Kept {
    Size size;
    std::map<int, QPixmap> byCode;
  };
  std::list<Kept> sizes_;  // the most recently used first
};

}  // namespace kolmaret
