// SPDX-License-Identifier: MIT
// The design's fonts and the stand-ins a Debian desktop offers for them.
#pragma once

#include <QFont>
#include <QString>

namespace kolmaret {

// The design's font names; RegisterFontSubstitutes maps them to fonts a
// Debian desktop has.
inline const QString kGothicFamily = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kTitleFamily = QStringLiteral("CenturyOldst");

// Also makes the design's Japanese font the application's standard font.
void RegisterFontSubstitutes();

// A font of the design, sized in points at the design's 96 dots per inch so
// text fits its control on any screen.
QFont DesignFont(const QString& family, double points, bool bold, bool italic = false);

}  // namespace kolmaret
