// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace kolmaret {

void ShowVersionMessage(QWidget* parent);

}  // namespace kolmaret
