// SPDX-License-Identifier: MIT
// The main window's menu bar as one table, and the builder that reads it.
#pragma once

#include <QKeySequence>
#include <QList>
#include <utility>
#include <vector>

#include "ui/language/captions.h"
#include "ui/language/language.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace kolmaret {

class GameController;
class MainWindow;

// One entry of the menu bar, as the table writes it.
struct MenuEntry {
  enum class Kind {
    Menu,       // a menu of the bar, or a submenu, with its `entries`
    Command,    // calls `command`
    Check,      // a choice of how the board is drawn, kept for the next run
    Language,   // one of the languages to choose from
    Separator,  // a line
  };
  using Enabled = bool (*)(const GameController& controller);

  Kind kind;
  const char* name;  // the objectName, which tests find it by
  const char* caption = "";  // marked in the main window's context
  QList<QKeySequence> keys = {};
  Enabled enabled = nullptr;  // null: always
  void (MainWindow::*command)() = nullptr;
  void (MainWindow::*toggled)(bool) = nullptr;  // a Check's, each time it is toggled
  const char* keptAs = nullptr;                 // a Check's settings key
  bool byDefault = false;                       // a Check's state until the player chooses
  Language language = Language::Japanese;
  std::vector<MenuEntry> entries = {};
};

// The menus of a window built from a table: every caption follows the
// language, every item calls the window, and Enable sets each entry that has
// a predicate from the controller's state.
class MainMenus {
 public:
  MainMenus(MainWindow& window, Captions& captions) : window_(window), captions_(captions) {}

  void Build(QMenuBar* bar, const std::vector<MenuEntry>& table);
  void Enable(const GameController& controller) const;
  // Checks the item of `language`, and no other.
  void ShowLanguage(Language language) const;
  // Whether the check item named `name` is checked.
  bool Checked(const char* name) const;

 private:
  QMenu* AddMenu(QWidget* owner, const MenuEntry& menu);
  void AddEntry(QMenu* menu, const MenuEntry& entry);

  MainWindow& window_;
  Captions& captions_;
  std::vector<std::pair<QAction*, MenuEntry::Enabled>> enabling_;
  std::vector<std::pair<QAction*, Language>> languages_;
  std::vector<QAction*> checks_;
};

}  // namespace kolmaret
