// SPDX-License-Identifier: MIT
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
