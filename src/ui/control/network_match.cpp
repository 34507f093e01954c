// SPDX-License-Identifier: MIT
// The window's side of a network match: the driver from the module, told to report here.
#include "ui/control/network_match.h"

#include <utility>

namespace kolmaret {

NetworkMatch::NetworkMatch(std::unique_ptr<MatchDriver> driver, QObject* parent)
    : QObject(parent), driver_(std::move(driver)) {
  driver_->Report(*this);
}

NetworkMatch::~NetworkMatch() = default;

}  // namespace kolmaret
