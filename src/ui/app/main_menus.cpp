// SPDX-License-Identifier: MIT
// The menu bar's table and the builder that reads it.
#include "ui/app/main_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <cstring>

#include "ui/app/main_window.h"
#include "ui/control/game_controller.h"
#include "ui/storage/kept_settings.h"

namespace kolmaret {

namespace {

using Kind = MenuEntry::Kind;
using Enabled = MenuEntry::Enabled;

// Sets the objectName from UTF-8, so the Japanese names in the table survive.
void Name(QObject* control, const char* name) { control->setObjectName(QString::fromUtf8(name)); }

// When the entries that are not always there may be chosen.
bool BetweenGames(const GameController& controller) { return !InProgress(controller.State()); }
bool Resumable(const GameController& controller) { return controller.CanResume(); }
bool GameShown(const GameController& controller) { return controller.State().GameOn; }
bool HintOffered(const GameController& controller) { return controller.HintAvailable(); }
// In a network game undo is a question to the peer, and nothing is redone.
bool Undoable(const GameController& controller) {
  // In a network game the match decides whether an undo may be asked; otherwise the game's own
  // history decides.
  const NetworkMatch* match = controller.Network();
  return match != nullptr ? match->MayAskUndo() : controller.Model().History().CanUndo();
}
// Redo is never offered in a network game.
bool Redoable(const GameController& controller) {
  return controller.Network() == nullptr && controller.Model().History().CanRedo();
}

// A menu's predicate enables or disables the whole menu through its menu action.
MenuEntry Menu(const char* name, const char* caption, std::vector<MenuEntry> entries, Enabled enabled = nullptr) {
  return {.kind = Kind::Menu, .name = name, .caption = caption, .enabled = enabled, .entries = std::move(entries)};
}

// `keys` may hold several shortcuts; redo in the table uses two.
MenuEntry Command(const char* name, const char* caption, void (MainWindow::*command)(), QList<QKeySequence> keys = {},
                  Enabled enabled = nullptr) {
  return {.kind = Kind::Command, .name = name, .caption = caption, .keys = std::move(keys), .enabled = enabled,
          .command = command};
}

// `keptAs` and `byDefault` are read once, when the item is built, to set its first state.
MenuEntry Check(const char* name, const char* caption, const char* keptAs, bool byDefault,
                void (MainWindow::*toggled)(bool)) {
  return {.kind = Kind::Check, .name = name, .caption = caption, .toggled = toggled, .keptAs = keptAs,
          .byDefault = byDefault};
}

// Each language item carries its Language, which the builder passes to OnLanguage.
MenuEntry Choice(const char* name, const char* caption, Language language) {
  return {.kind = Kind::Language, .name = name, .caption = caption, .language = language};
}

MenuEntry Separator(const char* name) { return {.kind = Kind::Separator, .name = name}; }

}  // namespace

// Every entry of the menu bar in its order. The language item reads the same
// in both languages' menus, so a player who reads only one of them finds it.
std::vector<MenuEntry> MainWindow::MenuTable() {
  // Captions are only marked with QT_TR_NOOP here; their translation is left to the captions
  // object. The options menu is enabled only when no game is in progress.
  return {
      Menu("メニューゲーム", QT_TR_NOOP("ゲーム(&G)"),
           {Command("メニュー開始", QT_TR_NOOP("開始(&S)"), &MainWindow::OnStart),
            Command("メニュー続きから", QT_TR_NOOP("続きから(&C)"), &MainWindow::OnResume, {}, Resumable),
            Command("メニュー開く", QT_TR_NOOP("開く(&O)…"), &MainWindow::OnOpen, {QKeySequence::Open}),
            Command("メニュー保存", QT_TR_NOOP("保存(&A)…"), &MainWindow::OnSave, {QKeySequence::Save}, GameShown),
            Command("メニュー元に戻す", QT_TR_NOOP("元に戻す(&U)"), &MainWindow::OnUndo, {QKeySequence::Undo}, Undoable),
            Command("メニューやり直し", QT_TR_NOOP("やり直し(&R)"), &MainWindow::OnRedo,
                    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}, Redoable),
            Command("メニューヒント", QT_TR_NOOP("ヒント(&T)"), &MainWindow::OnHint, {Qt::Key_H}, HintOffered),
            Command("メニュー棋譜", QT_TR_NOOP("棋譜(&K)"), &MainWindow::OnMoveList),
            Command("メニュー検討", QT_TR_NOOP("検討(&E)"), &MainWindow::OnReview),
            Command("メニューネットワーク対戦", QT_TR_NOOP("ネットワーク対戦(&N)…"), &MainWindow::OnNetworkGame),
            Separator("区分線1"),
            Command("メニュー終了", QT_TR_NOOP("終了(&X)"), &MainWindow::OnExit)}),
      // The options hold for the next game: they wait while one is under way.
      Menu("メニューオプション", QT_TR_NOOP("オプション(&O)"),
           {Command("メニュー盤設定", QT_TR_NOOP("盤設定(&D)"), &MainWindow::OnBoardSettings),
            Command("メニュー駒色設定", QT_TR_NOOP("駒色設定(&F)"), &MainWindow::OnPieceColours),
            Command("メニュー対戦相手", QT_TR_NOOP("対戦相手(&P)"), &MainWindow::OnPlayers)},
           BetweenGames),
      // How the board is drawn, open during a game too. Symbols are off
      // unless chosen: colour alone tells the players apart as it always did.
      Menu("メニュー表示", QT_TR_NOOP("表示(&V)"),
           {Check(kAnimationItem, QT_TR_NOOP("アニメーション(&A)"), "view/animation", true, &MainWindow::SetAnimated),
            Check(kMarksItem, QT_TR_NOOP("印を表示(&M)"), "view/marks", true, &MainWindow::SetMarksShown),
            Check(kSymbolsItem, QT_TR_NOOP("記号を表示(&Y)"), "view/symbols", false, &MainWindow::ShowSymbols),
            Separator("区分線2"),
            Menu("メニュー言語", QT_TR_NOOP("言語 / Language(&L)"),
                 {Choice("メニュー日本語", QT_TR_NOOP("日本語(&J)"), Language::Japanese),
                  Choice("メニュー英語", QT_TR_NOOP("English(&E)"), Language::English)})}),
      Menu("メニューヘルプ", QT_TR_NOOP("ヘルプ(&H)"),
           {Command("メニュールール", QT_TR_NOOP("ルールの説明(&R)"), &MainWindow::OnRules),
            Command("メニューバージョン", QT_TR_NOOP("バージョン情報(&A)"), &MainWindow::OnVersion)}),
  };
}

void MainMenus::Build(QMenuBar* bar, const std::vector<MenuEntry>& table) {
  // Menus are added to the bar in table order.
  for (const MenuEntry& menu : table) AddMenu(bar, menu);
}

QMenu* MainMenus::AddMenu(QWidget* owner, const MenuEntry& entry) {
  // The menu is parented to its owner, which is either the bar or the enclosing menu.
  auto* menu = new QMenu(owner);
  Name(menu, entry.name);
  captions_.Add(menu, entry.caption);
  // The predicate is kept with the menu's action, so Enable turns the whole menu on or off.
  if (entry.enabled != nullptr) enabling_.emplace_back(menu->menuAction(), entry.enabled);
  QActionGroup* languages = nullptr;
  for (const MenuEntry& item : entry.entries) {
    if (item.kind == Kind::Language) {
      // One group per menu, made at the first language item. A QActionGroup is exclusive by
      // default, so these items check one another out.
      if (languages == nullptr) languages = new QActionGroup(menu);
      AddEntry(menu, item);
      // AddEntry has just appended this item's action to `languages_`, so back() is that action.
      languages->addAction(languages_.back().first);
    } else {
      AddEntry(menu, item);
    }
  }
  // AddMenu is called with the bar from Build and with a QMenu from AddEntry, so any other owner
  // is a menu.
  if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
    bar->addMenu(menu);
  } else {
    static_cast<QMenu*>(owner)->addMenu(menu);
  }
  return menu;
}

void MainMenus::AddEntry(QMenu* menu, const MenuEntry& entry) {
  // Submenus recurse through AddMenu, which adds them to this menu.
  if (entry.kind == Kind::Menu) {
    AddMenu(menu, entry);
    return;
  }
  if (entry.kind == Kind::Separator) {
    Name(menu->addSeparator(), entry.name);
    return;
  }
  // The action is made with empty text; its caption is handed to the captions object.
  QAction* action = menu->addAction(QString());
  Name(action, entry.name);
  captions_.Add(action, entry.caption);
  if (!entry.keys.isEmpty()) action->setShortcuts(entry.keys);
  if (entry.enabled != nullptr) enabling_.emplace_back(action, entry.enabled);
  MainWindow* window = &window_;
  switch (entry.kind) {
    case Kind::Command:
      QObject::connect(action, &QAction::triggered, window, entry.command);
      break;
    case Kind::Check: {
      const QString key = QString::fromLatin1(entry.keptAs);
      action->setCheckable(true);
      // The stored value, or the default, is set before the signals are connected, so building
      // neither stores it nor calls the window; MainWindow applies the first states itself through
      // Checked.
      action->setChecked(GameSettings().value(key, entry.byDefault).toBool());
      // Connected before the window's slot, so Qt stores the new value before that slot runs.
      QObject::connect(action, &QAction::toggled, window, [key](bool on) { GameSettings().setValue(key, on); });
      QObject::connect(action, &QAction::toggled, window, entry.toggled);
      checks_.push_back(action);
      break;
    }
    case Kind::Language:
      action->setCheckable(true);
      // Uses `triggered` rather than `toggled`, so only a choice by the player calls OnLanguage,
      // not the checking done by ShowLanguage.
      QObject::connect(action, &QAction::triggered, window, [window, language = entry.language] {
        window->OnLanguage(language);
      });
      languages_.emplace_back(action, entry.language);
      break;
    case Kind::Menu:
    case Kind::Separator:
      break;
  }
}

void MainMenus::Enable(const GameController& controller) const {
  // Each predicate is asked again on every call; entries without one are never touched.
  for (const auto& [action, enabled] : enabling_) action->setEnabled(enabled(controller));
}

void MainMenus::ShowLanguage(Language language) const {
  for (const auto& [action, shown] : languages_) {
    // Only the matching item is checked; the exclusive group unchecks the other.
    if (shown == language) action->setChecked(true);
  }
}

// A linear search by objectName among the check items only; an unknown name gives false.
bool MainMenus::Checked(const char* name) const {
  for (const QAction* action : checks_) {
    if (action->objectName() == QString::fromUtf8(name)) return action->isChecked();
  }
  return false;
}

}  // namespace kolmaret
