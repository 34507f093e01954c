// SPDX-License-Identifier: MIT
// The test process's own settings folder, so no test touches the player's.
#include "support/fake_platform.h"

#include <QSettings>
#include <QTemporaryDir>

namespace kolmaret::testing {

void UseTestSettings() {
  static QTemporaryDir folder;
  static const bool set = [] {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    return true;
  }();
  (void)set;
}

}  // namespace kolmaret::testing
