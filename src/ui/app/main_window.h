// SPDX-License-Identifier: MIT
// The main window: builds the menus, places the board and the panel, wires them.
#pragma once

#include <QMainWindow>
#include <vector>

#include "rules/move.h"
#include "rules/outcome.h"
#include "state/board.h"
#include "state/game_state.h"
#include "state/game_setup.h"
#include "ui/app/main_menus.h"
#include "ui/language/captions.h"
#include "ui/control/game_controller.h"
#include "ui/control/game_model.h"
#include "ui/control/network_match.h"
#include "ui/language/language.h"
#include "ui/platform/platform.h"
#include "ui/storage/game_file.h"

namespace kolmaret {

class Announcer;
class BoardView;
class GameDisplay;
class GameNarrator;
class MoveListWindow;
class NetworkGame;
class ReviewWorker;
class SidePanel;

// The main window: the board, the side panel over it (the status, the shift
// and rotation buttons) and the menus, wired to the game's controller. Every
// click is handed to the controller as a move, every menu item is a call into
// it, and whenever it says the game changed the window has the game's display
// draw from its state. A network game lives in a part of its own.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Platform platform, QWidget* parent = nullptr);
  ~MainWindow() override;

  const GameState& State() const { return controller_->State(); }
  const GameSetup& Settings() const { return controller_->Model().Settings(); }
  GameModel& Model() { return controller_->Model(); }
  GameController& Controller() { return *controller_; }

  // The window's events, as the menus and the board deliver them.
  void OnStart();
  void OnResume();
  void OnOpen();
  void OnSave();
  void OnMoveList();
  // Reviews the game on the board and opens the move list to show it.
  void OnReview();
  void OnUndo();
  void OnRedo();
  // Goes to the position after `played` moves, as the move list does; each
  // of these three is said to the screen reader.
  void GoTo(std::size_t played);
  void OnHint();
  void OnNetworkGame();
  void OnExit();
  void OnCellClicked(int tier, int index);  // a cell of tier 1 to 5, counted row by row
  void OnTurnButton(int index);   // rotation button Label3(index)
  void OnShiftButton(int index);  // shift arrow Label4(index)
  // Opens a game file or a record (DATA.txt) as the game, after asking when
  // a game is under way; a file that cannot be read is reported and changes
  // nothing. Whether the file's game is now the game.
  bool OpenFile(const QString& path);
  MoveListWindow* MoveList() const { return moveList_; }
  void OnBoardSettings();
  void OnPieceColours();
  void OnPlayers();
  void OnRules();
  void OnVersion();
  void OnLanguage(Language language);
  BoardView* Board() const { return board_; }
  SidePanel* Panel() const { return panel_; }
  Announcer* Announcements() const { return announcer_; }
  NetworkMatch* Match() const;
  NetworkGame* Network() const { return network_; }
  ReviewWorker* Review() const { return review_; }

 protected:
  void changeEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreatePanel();
  void CreateAnnouncer();
  // The menu bar, every entry in its order; the table test checks each one.
  static std::vector<MenuEntry> MenuTable();
  static constexpr char kAnimationItem[] = "メニューアニメーション";
  static constexpr char kMarksItem[] = "メニュー印";
  static constexpr char kSymbolsItem[] = "メニュー記号";
  void CreateMenus();
  // The 表示 check items, as each is toggled.
  void SetAnimated(bool animated);
  void SetMarksShown(bool shown);
  void ShowSymbols(bool shown);
  void Retranslate();
  void ConnectController();

  void CreateNetworkGame();
  bool MayReplaceGame();
  void ShowNetworkStatus();
  void ReportFileError(const QString& path, const FileError& error);

  void ShowGame();
  void EnableMenus();
  // Quiet: the window's title says so, and the board shows a busy pointer.
  void SetThinking(bool thinking);
  QString ThinkingTitle() const;

  Platform platform_;
  GameController* controller_ = nullptr;
  Captions captions_{staticMetaObject.className()};

  BoardView* board_ = nullptr;  // the tiers and their cells (Shape1, Image1 to Image5)
  SidePanel* panel_ = nullptr;  // over the board: row captions, arrows, turn buttons and the status
  MainMenus menus_{*this, captions_};
  GameDisplay* display_ = nullptr;
  MoveListWindow* moveList_ = nullptr;
  Announcer* announcer_ = nullptr;
  GameNarrator* narrator_ = nullptr;
  ReviewWorker* review_ = nullptr;
  NetworkGame* network_ = nullptr;
};

}  // namespace kolmaret
