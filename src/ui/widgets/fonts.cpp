// SPDX-License-Identifier: MIT
#include "ui/widgets/fonts.h"

#include <QGuiApplication>
#include <QStringList>
#include <cmath>

namespace kolmaret {

void RegisterFontSubstitutes() {
  QFont::insertSubstitutions(kGothicFamily, QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
  QFont::insertSubstitutions(kTitleFamily, QStringList{QStringLiteral("TeX Gyre Schola"), QStringLiteral("C059")});
  // Menus and buttons are Japanese too: a Western default font would send
  // every caption through fontconfig's fallback search.
  QFont standard = QGuiApplication::font();
  standard.setFamily(kGothicFamily);
  QGuiApplication::setFont(standard);
}

QFont DesignFont(const QString& family, double points, bool bold, bool italic) {
  constexpr double kDesignDpi = 96.0;
  QFont font(family);
  font.setPixelSize(static_cast<int>(std::lround(points * kDesignDpi / 72.0)));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace kolmaret
