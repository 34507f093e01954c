// SPDX-License-Identifier: MIT
// The design's fonts mapped to fonts a Debian desktop has, without fontconfig's slow fallbacks.
#include "ui/design/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <array>
#include <cmath>

namespace kolmaret {

namespace {

struct DesignFamily {
  const QString& design;
  QStringList substitutes;
  // What DesignFont asks Qt for: the design's own font when the desktop has
  // it, else the first substitute it has.
  QString requested;
};

std::array<DesignFamily, 2>& DesignFamilies() {
  static std::array<DesignFamily, 2> families{
      DesignFamily{kGothicFamily, {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")}, {}},
      DesignFamily{kTitleFamily, {QStringLiteral("TeX Gyre Schola"), QStringLiteral("C059")}, {}}};
  return families;
}

// Asked for a family it lacks, Qt settles on its first installed substitute
// only after asking fontconfig for the missing family's fallbacks, once for
// each script the text holds: about an eighth of start-up's instructions.
// Asking for that substitute by name gives the same font, glyph for glyph,
// without the detour. A desktop that has the design's font, also under its
// English name, keeps asking for it as before.
QString Requested(const DesignFamily& family, const QStringList& installed) {
  if (installed.contains(family.design, Qt::CaseInsensitive)) return family.design;
  if (family.design == kGothicFamily && installed.contains(QStringLiteral("MS PGothic"), Qt::CaseInsensitive)) {
    return family.design;
  }
  for (const QString& substitute : family.substitutes) {
    if (installed.contains(substitute, Qt::CaseInsensitive)) return substitute;
  }
  return family.design;
}

QString RequestedFamily(const QString& design) {
  for (const DesignFamily& family : DesignFamilies()) {
    if (family.design == design && !family.requested.isEmpty()) return family.requested;
  }
  return design;
}

}  // namespace

void RegisterFontSubstitutes() {
  const QStringList installed = QFontDatabase::families();
  for (DesignFamily& family : DesignFamilies()) {
    QFont::insertSubstitutions(family.design, family.substitutes);
    family.requested = Requested(family, installed);
  }
  // Menus and buttons are Japanese too: a Western default font would send
  // every caption through fontconfig's fallback search.
  QFont standard = QGuiApplication::font();
  standard.setFamily(RequestedFamily(kGothicFamily));
  QGuiApplication::setFont(standard);
}

QFont DesignFont(const QString& family, double points, bool bold, bool italic) {
  constexpr double kDesignDpi = 96.0;
  QFont font(RequestedFamily(family));
  font.setPixelSize(static_cast<int>(std::lround(points * kDesignDpi / 72.0)));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace kolmaret
