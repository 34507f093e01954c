// SPDX-License-Identifier: MIT
// The disc pictures kept by size, the most recently used size first.
#include "ui/board/disc_cache.h"

#include <algorithm>

#include "ui/design/disc_painting.h"

namespace kolmaret {

// Looks the size up among at most kSizesKept entries, moves it to the front or adds it there, and
// paints the code's picture only the first time. The reference stays valid while that size remains
// in the list.
const QPixmap& DiscCache::Get(int code, int devicePixels, double ratio, bool asDesigned) {
  const Size size{devicePixels, ratio, asDesigned};
  auto kept = std::find_if(sizes_.begin(), sizes_.end(), [&](const Kept& k) { return k.size == size; });
  if (kept == sizes_.end()) {
    // Dropping the back entry, the one used longest ago, before adding keeps the list at
    // kSizesKept; a fifth size drops the oldest of four.
    if (static_cast<int>(sizes_.size()) >= kSizesKept) sizes_.pop_back();
    sizes_.push_front({size, {}});
  } else if (kept != sizes_.begin()) {
    sizes_.splice(sizes_.begin(), sizes_, kept);
  }
  // try_emplace adds an empty pixmap only for a code not yet kept, and `added` says it still needs
  // painting.
  auto [it, added] = sizes_.front().byCode.try_emplace(code);
  if (added) {
    it->second = QPixmap::fromImage(discs::Picture(discs::Body(code), devicePixels, asDesigned));
    it->second.setDevicePixelRatio(ratio);
  }
  return it->second;
}

// Leaves the order alone, so asking does not count as a use.
bool DiscCache::Has(int code, int devicePixels, double ratio, bool asDesigned) const {
  const Size size{devicePixels, ratio, asDesigned};
  return std::any_of(sizes_.begin(), sizes_.end(),
                     [&](const Kept& k) { return k.size == size && k.byCode.count(code) > 0; });
}

}  // namespace kolmaret
