// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <array>
#include <optional>
#include <vector>

#include "rules/move.h"
#include "rules/outcome.h"
#include "state/board.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "ui/widgets/captions.h"
#include "ui/control/computer_player.h"
#include "ui/control/game_model.h"
#include "ui/widgets/language.h"
#include "ui/platform/platform.h"
#include "ui/storage/game_file.h"

class QAction;
class QMenu;
class QTimer;

namespace kolmaret {

class BoardView;
class MoveListWindow;
class SidePanel;

// The main window: the board, the side panel over it (the status, the shift
// and rotation buttons) and the menus. It is a view of the game model it owns: every click
// becomes a move for the model, and whenever the model says it changed the
// window redraws from the model's state.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Platform platform, QWidget* parent = nullptr);
  ~MainWindow() override;

  const GameState& State() const { return model_->State(); }
  const GameSetup& Settings() const { return model_->Settings(); }
  GameModel& Model() { return *model_; }

  // The window's events, as the menus and the board deliver them.
  void OnStart();
  void OnResume();
  void OnOpen();
  void OnSave();
  void OnMoveList();
  void OnUndo();
  void OnRedo();
  void OnHint();
  void OnCellClicked(int tier, int index);  // a cell of tier 1 to 5, counted row by row
  void OnTurnButton(int index);   // rotation button Label3(index)
  void OnShiftButton(int index);  // shift arrow Label4(index)
  void Play(Move move);                  // the path of every click that makes a move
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

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  void CreatePanel();
  void CreateMenus();
  void CreateViewMenu();
  void Retranslate();
  QAction* AddViewCheck(const char* name, const char* caption, const QString& key);
  void CreateLanguageMenu();
  void CreateComputer();

  void Apply(Outcome outcome);
  void GoToMove(std::size_t played);

  // The game under way is kept after each change the player makes, once the
  // board has been repainted; the game a previous run left is offered by
  // 続きから until this run keeps its own.
  void LoadKeptGame();
  void ScheduleKeep();
  void KeepGame();
  bool MayReplaceGame();
  void ReplaceGame(Game game, const Players& players);
  void ReportFileError(const QString& path, const FileError& error);
  void ShowGame();
  void EnableMenus();
  void PlayClick(Move move);

  // The computer: it moves for its side, and finds the hint for a person's.
  void ScheduleComputer();
  void StopComputer();
  void ComputerFound(const Suggestion& suggestion);
  void SetThinking(bool thinking);
  bool HintAvailable() const;
  void ShowHint(const Suggestion& suggestion);
  void ShowHintText();
  void ClearHint();
  QString ThinkingTitle() const;
  void ShowWinner();
  void EndGame();
  SaveReport SaveRecord();
  void ReportSave(const SaveReport& report);

  void ShowRotationButtons();
  void HideRotationButtons();
  void SetRotationButtonsVisible(bool visible);
  void DrawBoard();
  void ShowMoveCount();
  void ShowTurn();

  Platform platform_;
  GameModel* model_ = nullptr;
  Captions captions_{"kolmaret::MainWindow"};

  BoardView* board_ = nullptr;  // the tiers and their cells (Shape1, Image1 to Image5)
  std::optional<Move> playing_;  // the move being played, so that the board can animate it
  SidePanel* panel_ = nullptr;  // over the board: row captions, arrows, turn buttons and the status
  QMenu* optionsMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  std::array<QAction*, 2> languageActions_{};  // by Language
  QAction* animationAction_ = nullptr;
  QAction* marksAction_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* hintAction_ = nullptr;
  QAction* resumeAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  bool keepPending_ = false;
  std::optional<SavedGame> kept_;   // the unfinished game an earlier run left
  bool keepFailureReported_ = false;
  MoveListWindow* moveList_ = nullptr;
  ComputerPlayer* computer_ = nullptr;
  QTimer* computerTimer_ = nullptr;  // a pause before the computer's move
  bool hinting_ = false;             // the search under way is a hint's
  bool hintShown_ = false;
  engine::Score hintScore_{};
  bool thinking_ = false;
};

}  // namespace kolmaret
