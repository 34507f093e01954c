// SPDX-License-Identifier: MIT
// The languages the game speaks, the player's kept choice, and the colours' names in it.
#pragma once

#include <QString>

namespace kolmaret {

// The languages the game speaks. Its texts are written in Japanese, so
// Japanese needs no translation of the game's own.
enum class Language { Japanese, English };

// The language the player chose last, Japanese until they choose one; kept
// with the game's other settings.
Language StoredLanguage();
void StoreLanguage(Language language);

// Makes the application speak `language`: the game's texts and Qt's own
// (standard buttons, the text boxes' menus). Every widget then receives
// QEvent::LanguageChange. Qt's translations that the system lacks are passed
// over; the game's own are built in.
void InstallLanguage(Language language);
Language InstalledLanguage();

// The name of colour code 2 to 11 in the installed language, as the winner
// message and the move list say it.
QString ColourName(int code);

// "赤の勝ち！" and the like: the line that names the winner by colour code.
QString WinnerText(int colourCode);

}  // namespace kolmaret
