// SPDX-License-Identifier: MIT
// The controls the option dialogs share, in the design's font.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace kolmaret {

// The frames and option buttons of the option dialogs, in their font.
QFont ControlFont();
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, QRect geometry);
QRadioButton* MakeOption(QGroupBox* frame, QButtonGroup* group, const char* name, const QString& caption,
                         QRect geometry);

}  // namespace kolmaret
