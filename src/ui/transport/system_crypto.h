// SPDX-License-Identifier: MIT
// HMAC-SHA-256 and random bytes from the system, for the protocol and the join code.
#pragma once

#include <string>

#include "net/session.h"

namespace kolmaret {

// HMAC-SHA-256 from Qt and random bytes from the system's secure source.
net::Crypto SystemCrypto();

// A fresh join code from the system's secure source.
std::string NewJoinCode();

}  // namespace kolmaret
