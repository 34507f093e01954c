// SPDX-License-Identifier: MIT
#include "support/fake_platform.h"
