// SPDX-License-Identifier: MIT
// The languages installed, the player's choice kept, and the colours' names.
#include "ui/language/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <cassert>
#include <memory>

#include "state/board.h"
#include "ui/storage/kept_settings.h"

namespace kolmaret {

namespace {

const QString kLanguageKey = QStringLiteral("language");

QString Code(Language language) { return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja"); }

// The colours' names, written here alone (the core has no use for them),
// and the texts made of them.
struct Colours {
  Q_DECLARE_TR_FUNCTIONS(kolmaret::Colour)

 public:
  static constexpr std::array<const char*, kCodeCount> kNames{
      "",
      "",
      QT_TR_NOOP("赤"),
      QT_TR_NOOP("青"),
      QT_TR_NOOP("黄"),
      QT_TR_NOOP("緑"),
      QT_TR_NOOP("空"),
      QT_TR_NOOP("桃"),
      QT_TR_NOOP("黄緑"),
      QT_TR_NOOP("茶"),
      QT_TR_NOOP("黒"),
      QT_TR_NOOP("白"),
  };
};

struct Installed {
  Language language = Language::Japanese;
  std::unique_ptr<QTranslator> game;
  std::unique_ptr<QTranslator> qt;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

std::unique_ptr<QTranslator> Load(const QString& file, const QString& directory) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, directory)) return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

}  // namespace

Language StoredLanguage() {
  const QString code = GameSettings().value(kLanguageKey).toString();
  return code == Code(Language::English) ? Language::English : Language::Japanese;
}

void StoreLanguage(Language language) {
  GameSettings().setValue(kLanguageKey, Code(language));
}

void InstallLanguage(Language language) {
  Installed& installed = Current();
  // Removing a translator sends a LanguageChange of its own; the windows
  // retranslate once more, which costs nothing a player could see.
  for (auto* translator : {&installed.game, &installed.qt}) {
    if (*translator) QCoreApplication::removeTranslator(translator->get());
    translator->reset();
  }
  installed.language = language;
  if (language == Language::English) installed.game = Load(QStringLiteral("kolmaret_en"), QStringLiteral(":/i18n"));
  installed.qt = Load(QStringLiteral("qt_") + Code(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Language InstalledLanguage() { return Current().language; }

QString ColourName(int code) {
  assert(code > kEmptyCode && code <= kLastColourCode);
  return Colours::tr(Colours::kNames[static_cast<std::size_t>(code)]);
}

QString WinnerText(int colourCode) {
  return Colours::tr("%1の勝ち！").arg(ColourName(colourCode));
}

}  // namespace kolmaret
