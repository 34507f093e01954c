// SPDX-License-Identifier: MIT
// The version message: the program's name, version and release date.
#pragma once

class QWidget;

namespace kolmaret {

// The version message: the program's name and version, an empty line and the
// release date, with one "OK" button. Returns once it has been dismissed.
void ShowVersionMessage(QWidget* parent);

}  // namespace kolmaret
