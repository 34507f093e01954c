// SPDX-License-Identifier: MIT
#include "ui/app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "rules/game_end.h"
#include "rules/winning_lines.h"
#include "ui/dialogs/board_settings_dialog.h"
#include "ui/dialogs/rules_window.h"
#include "ui/dialogs/piece_colour_dialog.h"
#include "ui/dialogs/players_dialog.h"
#include "ui/dialogs/version_message.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/language.h"
#include "ui/board/board_view.h"
#include "ui/panel/side_panel.h"
#include "ui/dialogs/move_list_window.h"
#include "ui/widgets/settings.h"
#include "ui/storage/record_file.h"
#include "ui/widgets/window_icon.h"

namespace kolmaret {

namespace {

void Name(QObject* control, const char* name) { control->setObjectName(QString::fromUtf8(name)); }

// Computer against computer: long enough for a person to follow each move.
constexpr int kComputerPauseMs = 600;
// A hint searches as the strongest level does, for a shorter while.
constexpr std::int64_t kHintTimeMs = 1500;

// The player's choices of how the board is drawn.
const QString kAnimationKey = QStringLiteral("view/animation");
const QString kMarksKey = QStringLiteral("view/marks");

// Posted at low priority, as Qt posts a repaint, so it is handled after the
// repaint a move asked for: keeping the game never delays the board.
const QEvent::Type kKeepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

MainWindow::MainWindow(Platform platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), model_(new GameModel(this)) {
  Name(this, "Form1");
  setWindowTitle(QStringLiteral("KOLMARET"));  // the game's name in every language
  setWindowIcon(WindowIcon());

  board_ = new BoardView(this);
  setCentralWidget(board_);
  connect(board_, &BoardView::cellClicked, this, [this](TierCell cell) { PlayClick(BoardView::CellMove(cell)); });

  CreatePanel();
  CreateMenus();
  resize(sizeHint());

  CreateComputer();
  connect(model_, &GameModel::changed, this, &MainWindow::ShowGame);
  ShowGame();
  LoadKeptGame();
  EnableMenus();
}

void MainWindow::CreateComputer() {
  computer_ = new ComputerPlayer(this);
  connect(computer_, &ComputerPlayer::found, this, &MainWindow::ComputerFound);
  computerTimer_ = new QTimer(this);
  computerTimer_->setSingleShot(true);
  connect(computerTimer_, &QTimer::timeout, this, [this] {
    const int level = model_->GetPlayers().Seat(State().CurrentPlayer).level;
    computer_->Think(model_->History(), engine::LevelLimits(level));
  });
}

MainWindow::~MainWindow() = default;

void MainWindow::CreatePanel() {
  panel_ = new SidePanel(board_);
  connect(panel_, &SidePanel::moveChosen, this, &MainWindow::PlayClick);
}

void MainWindow::CreateMenus() {
  auto addMenu = [this](const char* name, const char* source) {
    QMenu* menu = menuBar()->addMenu(QString());
    Name(menu, name);
    captions_.Add(menu, source);
    return menu;
  };
  auto addItem = [this](QMenu* menu, const char* name, const char* source, void (MainWindow::*handler)()) {
    QAction* action = menu->addAction(QString());
    Name(action, name);
    captions_.Add(action, source);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };

  QMenu* game = addMenu("メニューゲーム", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "ゲーム(&G)"));
  addItem(game, "メニュー開始", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "開始(&S)"), &MainWindow::OnStart);
  resumeAction_ = addItem(game, "メニュー続きから", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "続きから(&C)"), &MainWindow::OnResume);
  addItem(game, "メニュー開く", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "開く(&O)…"), &MainWindow::OnOpen)
      ->setShortcut(QKeySequence::Open);
  saveAction_ = addItem(game, "メニュー保存", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "保存(&A)…"), &MainWindow::OnSave);
  saveAction_->setShortcut(QKeySequence::Save);
  undoAction_ = addItem(game, "メニュー元に戻す", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "元に戻す(&U)"), &MainWindow::OnUndo);
  undoAction_->setShortcut(QKeySequence::Undo);
  redoAction_ = addItem(game, "メニューやり直し", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "やり直し(&R)"), &MainWindow::OnRedo);
  redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  hintAction_ = addItem(game, "メニューヒント", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "ヒント(&T)"), &MainWindow::OnHint);
  hintAction_->setShortcut(QKeySequence(Qt::Key_H));
  addItem(game, "メニュー棋譜", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "棋譜(&K)"), &MainWindow::OnMoveList);
  Name(game->addSeparator(), "区分線1");
  QAction* exit = game->addAction(QString());
  Name(exit, "メニュー終了");
  captions_.Add(exit, QT_TRANSLATE_NOOP("kolmaret::MainWindow", "終了(&X)"));
  connect(exit, &QAction::triggered, qApp, &QCoreApplication::quit);

  optionsMenu_ = addMenu("メニューオプション", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "オプション(&O)"));
  addItem(optionsMenu_, "メニュー盤設定", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "盤設定(&D)"), &MainWindow::OnBoardSettings);
  addItem(optionsMenu_, "メニュー駒色設定", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "駒色設定(&F)"), &MainWindow::OnPieceColours);
  addItem(optionsMenu_, "メニュー対戦相手", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "対戦相手(&P)"), &MainWindow::OnPlayers);

  viewMenu_ = addMenu("メニュー表示", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "表示(&V)"));
  CreateViewMenu();

  QMenu* help = addMenu("メニューヘルプ", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "ヘルプ(&H)"));
  addItem(help, "メニュールール", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "ルールの説明(&R)"), &MainWindow::OnRules);
  addItem(help, "メニューバージョン", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "バージョン情報(&A)"), &MainWindow::OnVersion);
}

// How the board is drawn, open during a game too; each choice is kept for
// the next run.
void MainWindow::CreateViewMenu() {
  animationAction_ = AddViewCheck("メニューアニメーション", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "アニメーション(&A)"), kAnimationKey);
  board_->SetAnimated(animationAction_->isChecked());
  connect(animationAction_, &QAction::toggled, board_, &BoardView::SetAnimated);
  marksAction_ = AddViewCheck("メニュー印", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "印を表示(&M)"), kMarksKey);
  board_->SetMarksShown(marksAction_->isChecked());
  connect(marksAction_, &QAction::toggled, board_, &BoardView::SetMarksShown);
  Name(viewMenu_->addSeparator(), "区分線2");
  CreateLanguageMenu();
}

// A check item of 表示, on unless the player turned it off in an earlier run.
QAction* MainWindow::AddViewCheck(const char* name, const char* caption, const QString& key) {
  QAction* action = viewMenu_->addAction(QString());
  Name(action, name);
  captions_.Add(action, caption);
  action->setCheckable(true);
  action->setChecked(GameSettings().value(key, true).toBool());
  connect(action, &QAction::toggled, this, [key](bool on) { GameSettings().setValue(key, on); });
  return action;
}

// The language item reads the same in both languages' menus, so a player
// who reads only one of them can find it.
void MainWindow::CreateLanguageMenu() {
  QMenu* languages = viewMenu_->addMenu(QString());
  Name(languages, "メニュー言語");
  captions_.Add(languages, QT_TRANSLATE_NOOP("kolmaret::MainWindow", "言語 / Language(&L)"));
  auto* group = new QActionGroup(languages);
  auto addLanguage = [&](const char* name, Source caption, Language language) {
    QAction* action = languages->addAction(QString());
    Name(action, name);
    captions_.Add(action, caption);
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, language] { OnLanguage(language); });
    languageActions_[static_cast<std::size_t>(language)] = action;
  };
  addLanguage("メニュー日本語", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "日本語(&J)"), Language::Japanese);
  addLanguage("メニュー英語", QT_TRANSLATE_NOOP("kolmaret::MainWindow", "English(&E)"), Language::English);
  languageActions_[static_cast<std::size_t>(InstalledLanguage())]->setChecked(true);
}

void MainWindow::OnLanguage(Language language) {
  if (language == InstalledLanguage()) return;
  StoreLanguage(language);
  InstallLanguage(language);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

// Only texts change: the game, the hint's mark and the menus' states stay.
void MainWindow::Retranslate() {
  captions_.Retranslate();
  languageActions_[static_cast<std::size_t>(InstalledLanguage())]->setChecked(true);
  if (thinking_) setWindowTitle(ThinkingTitle());
  if (hintShown_) ShowHintText();
  if (State().GameOver != 0) ShowWinner();
}

void MainWindow::OnStart() {
  StopComputer();
  optionsMenu_->menuAction()->setEnabled(false);
  model_->Start();
}

// Against the computer, its reply is taken back together with the move
// before it, so the person is to move again.
void MainWindow::OnUndo() {
  StopComputer();
  Game back = model_->History();
  if (!back.Undo()) return;
  const Players& players = model_->GetPlayers();
  while (!players.BothComputers() && players.Seat(back.State().CurrentPlayer).IsComputer() && back.CanUndo()) {
    back.Undo();
  }
  model_->GoTo(back.Played());
  ScheduleKeep();
}

// A redone move has every effect of the move itself, a win's included; the
// computer's reply comes back with the person's move.
void MainWindow::OnRedo() {
  StopComputer();
  Game forward = model_->History();
  if (forward.Redo() == Outcome::Ignored) return;
  const Players& players = model_->GetPlayers();
  while (!players.BothComputers() && forward.State().GameOver == 0 &&
         players.Seat(forward.State().CurrentPlayer).IsComputer() && forward.CanRedo()) {
    forward.Redo();
  }
  model_->GoTo(forward.Played());
  ScheduleKeep();
  if (State().GameOver != 0) Apply(Outcome::Won);
}

void MainWindow::OnResume() {
  if (!kept_ || !MayReplaceGame()) return;
  SavedGame kept = std::move(*kept_);
  kept_.reset();
  ReplaceGame(std::move(kept.game), kept.players);
}

void MainWindow::OnOpen() {
  const QString path = platform_.files.ChooseOpen(this);
  if (!path.isEmpty()) OpenFile(path);
}

void MainWindow::OnSave() {
  if (!State().GameOn) return;
  QString path = platform_.files.ChooseSave(this);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kolmaret");
  if (const auto error = WriteGameFile(path, model_->History(), model_->GetPlayers())) {
    platform_.notifier.Inform(this, error->message);
  }
}

void MainWindow::OnMoveList() {
  if (moveList_ == nullptr) {
    moveList_ = new MoveListWindow(*model_, this);
    connect(moveList_, &MoveListWindow::chosen, this, &MainWindow::GoToMove);
  }
  if (!moveList_->isVisible()) moveList_->PlaceBeside(this);
  moveList_->show();
  moveList_->raise();
  moveList_->activateWindow();
}

// As undo and redo do, so that landing on the win has the win's effects.
void MainWindow::GoToMove(std::size_t played) {
  StopComputer();
  const bool forward = played > model_->History().Played();
  if (!model_->GoTo(played)) return;
  ScheduleKeep();
  if (forward && State().GameOver != 0) Apply(Outcome::Won);
}

bool MainWindow::OpenFile(const QString& path) {
  GameFileRead read = ReadGameFile(path);
  if (read.saved) {
    if (!MayReplaceGame()) return false;
    ReplaceGame(std::move(read.saved->game), read.saved->players);
    return true;
  }
  // Anything but a game file may be a record; a file named as a game file is
  // reported as one.
  if (read.error->kind != FileError::Kind::NotOurFile || QFileInfo(path).suffix() == QStringLiteral("kolmaret")) {
    ReportFileError(path, *read.error);
    return false;
  }
  RecordFileRead record = ReadRecordFile(path);
  if (record.error) {
    ReportFileError(path, *record.error);
    return false;
  }
  if (!MayReplaceGame()) return false;
  std::size_t chosen = 0;
  if (record.candidates.size() > 1) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("KOLMARET"),
                    tr("この記録は図Aの盤でも図Bの盤でも指せます。どちらの盤で開きますか？"),
                    QMessageBox::Cancel, this);
    QPushButton* figA = box.addButton(tr("図A(&A)"), QMessageBox::AcceptRole);
    QPushButton* figB = box.addButton(tr("図B(&B)"), QMessageBox::AcceptRole);
    figA->setObjectName(QStringLiteral("図A"));
    figB->setObjectName(QStringLiteral("図B"));
    box.setDefaultButton(figA);
    box.exec();
    if (box.clickedButton() == figB) {
      chosen = 1;
    } else if (box.clickedButton() != figA) {
      return false;
    }
  }
  // A record names no players: two people take it up.
  ReplaceGame(std::move(record.candidates[chosen]), Players{});
  return true;
}

bool MainWindow::MayReplaceGame() {
  const GameState& state = State();
  if (!state.GameOn || state.GameOver != 0 || model_->History().Moves().empty()) return true;
  return QMessageBox::question(this, QStringLiteral("KOLMARET"),
                               tr("対局中のゲームをやめて、別のゲームにしますか？")) == QMessageBox::Yes;
}

void MainWindow::ReplaceGame(Game game, const Players& players) {
  StopComputer();
  model_->Load(std::move(game), players);
  ScheduleKeep();
}

void MainWindow::ReportFileError(const QString& path, const FileError& error) {
  platform_.notifier.Inform(this, QStringLiteral("%1\n%2").arg(error.message, QDir::toNativeSeparators(path)));
}

// A kept game that cannot be read is reported once and moved aside, never
// thrown away: the player may still want it.
void MainWindow::LoadKeptGame() {
  const KeptGame kept = platform_.games.Load();
  QString error = kept.error;
  if (kept.bytes) {
    GameFileRead read = ReadGameText(*kept.bytes);
    if (read.saved) {
      if (read.saved->game.State().GameOn && read.saved->game.State().GameOver == 0) kept_ = std::move(read.saved);
      return;
    }
    error = read.error->message;
  } else if (error.isEmpty()) {
    return;
  }
  const QString aside = platform_.games.SetAside();
  QString text = tr("前回のゲームの自動保存を読めませんでした。\n%1\n%2").arg(error, QDir::toNativeSeparators(kept.path));
  if (!aside.isEmpty()) text += tr("\nこのファイルは次の名前で残してあります。\n%1").arg(QDir::toNativeSeparators(aside));
  platform_.notifier.Inform(this, text);
}

void MainWindow::ScheduleKeep() {
  if (keepPending_) return;
  keepPending_ = true;
  QCoreApplication::postEvent(this, new QEvent(kKeepEvent), Qt::LowEventPriority);
}

void MainWindow::customEvent(QEvent* event) {
  if (event->type() == kKeepEvent) {
    if (keepPending_) KeepGame();
    return;
  }
  QMainWindow::customEvent(event);
}

// This run's game takes the place of any game an earlier run left. A won
// game is over and nothing is left to take up.
void MainWindow::KeepGame() {
  keepPending_ = false;
  const GameState& state = State();
  if (!state.GameOn) return;
  kept_.reset();
  EnableMenus();
  if (state.GameOver != 0) {
    platform_.games.Forget();
    return;
  }
  const QString failure = platform_.games.Keep(SaveGameText(model_->History(), model_->GetPlayers()));
  if (failure.isEmpty() || keepFailureReported_) return;
  keepFailureReported_ = true;
  platform_.notifier.Inform(this, tr("ゲームを自動保存できませんでした。このまま続けられますが、終了すると続きからは遊べません。\n%1").arg(failure));
}

void MainWindow::OnHint() {
  if (!HintAvailable()) return;
  ClearHint();
  hinting_ = true;
  engine::Limits limits = engine::LevelLimits(kStrongestComputerLevel);
  limits.movetimeMs = kHintTimeMs;
  SetThinking(true);
  computer_->Think(model_->History(), limits);
  EnableMenus();
}

void MainWindow::OnCellClicked(int tier, int index) { PlayClick(BoardView::CellMove(tier, index)); }

void MainWindow::OnTurnButton(int index) { PlayClick(SidePanel::TurnButtonMove(index)); }

void MainWindow::OnShiftButton(int index) { PlayClick(SidePanel::ShiftArrowMove(index)); }

// The board is the computer's while it is to move: a click then does
// nothing, not even a beep.
void MainWindow::PlayClick(Move move) {
  if (model_->ComputerToMove()) return;
  Play(move);
}

void MainWindow::OnBoardSettings() {
  BoardSettingsDialog dialog(model_->Settings(), this);
  if (dialog.exec() == QDialog::Accepted) model_->SetSettings(dialog.Settings());
}

void MainWindow::OnPieceColours() {
  PieceColourDialog dialog(model_->Settings(), this);
  if (dialog.exec() == QDialog::Accepted) model_->SetSettings(dialog.Settings());
}

void MainWindow::OnPlayers() {
  PlayersDialog dialog(model_->GetPlayers(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  model_->SetPlayers(dialog.Chosen());
  ScheduleKeep();
  ScheduleComputer();
}

void MainWindow::OnRules() {
  RulesWindow window(this);
  window.exec();
}

void MainWindow::OnVersion() { ShowVersionMessage(this); }

void MainWindow::Play(Move move) {
  playing_ = move;
  const Outcome outcome = model_->Play(move);
  playing_.reset();
  if (outcome == Outcome::Played || outcome == Outcome::Won) ScheduleKeep();
  Apply(outcome);
}

// The model has already said "changed" for a move it took, so the board is
// drawn; what is left are the effects that belong to the moment of the move.
void MainWindow::Apply(Outcome outcome) {
  switch (outcome) {
    case Outcome::Ignored:
    case Outcome::Played:
      return;
    case Outcome::Refused:
      platform_.beeper.Beep();
      return;
    case Outcome::Won:
      EndGame();
      return;
  }
}

// Everything the window shows of the game, from the model's state alone, so
// a move, an undo, a redo and a new start all draw the same way.
void MainWindow::ShowGame() {
  const GameState& state = State();
  DrawBoard();
  EnableMenus();
  ClearHint();
  ScheduleComputer();
  if (!state.GameOn) return;
  if (model_->History().Settings().RotationRule == Rotation::Allowed) {
    ShowRotationButtons();
  } else {
    HideRotationButtons();
  }
  ShowMoveCount();
  ShowTurn();
  ShowWinner();
}

void MainWindow::EnableMenus() {
  const GameState& state = State();
  optionsMenu_->menuAction()->setEnabled(!state.GameOn || state.GameOver != 0);
  undoAction_->setEnabled(model_->History().CanUndo());
  redoAction_->setEnabled(model_->History().CanRedo());
  hintAction_->setEnabled(HintAvailable());
  resumeAction_->setEnabled(kept_.has_value());
  saveAction_->setEnabled(state.GameOn);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  StopComputer();
  if (keepPending_) KeepGame();
  QMainWindow::closeEvent(event);
}

void MainWindow::ScheduleComputer() {
  StopComputer();
  if (!model_->ComputerToMove()) return;
  SetThinking(true);
  const Players& players = model_->GetPlayers();
  computerTimer_->start(players.BothComputers() ? kComputerPauseMs : 0);
}

void MainWindow::StopComputer() {
  computerTimer_->stop();
  computer_->Stop();
  hinting_ = false;
  SetThinking(false);
}

// The computer's move takes the path of a click, with all that follows it.
void MainWindow::ComputerFound(const Suggestion& suggestion) {
  SetThinking(false);
  if (hinting_) {
    hinting_ = false;
    ShowHint(suggestion);
    EnableMenus();
    return;
  }
  if (model_->ComputerToMove()) Play(suggestion.move);
}

// Quiet: the window's title says so, and the board shows a busy pointer.
void MainWindow::SetThinking(bool thinking) {
  if (thinking == thinking_) return;
  thinking_ = thinking;
  setWindowTitle(thinking ? ThinkingTitle() : QStringLiteral("KOLMARET"));
  if (thinking) {
    board_->setCursor(Qt::BusyCursor);
  } else {
    board_->unsetCursor();
  }
}

bool MainWindow::HintAvailable() const {
  const GameState& state = State();
  return state.GameOn && state.GameOver == 0 && !model_->ComputerToMove() && !computer_->Thinking();
}

void MainWindow::ShowHint(const Suggestion& suggestion) {
  const Move move = suggestion.move;
  switch (move.Kind()) {
    case Action::Placement:
      board_->SetHint(TierCell{move.Tier(), move.X(), move.Y()});
      break;
    case Action::Shift:
    case Action::Rotation:
      panel_->MarkHint(move);
      break;
    case Action::None:
      break;
  }
  hintShown_ = true;
  hintScore_ = suggestion.score;
  ShowHintText();
}

void MainWindow::ShowHintText() {
  QString text;
  switch (hintScore_.kind) {
    case engine::Score::Kind::Win:
      text = hintScore_.value == 1 ? tr("この手で勝てます。") : tr("%1手で勝てます。").arg(hintScore_.value);
      break;
    case engine::Score::Kind::Loss:
      text = tr("負けはもう避けられません。");
      break;
    case engine::Score::Kind::Estimate:
      break;
  }
  panel_->ShowHintLine(text);
}

QString MainWindow::ThinkingTitle() const { return tr("KOLMARET（考え中…）"); }

void MainWindow::ClearHint() {
  if (!hintShown_) return;
  hintShown_ = false;
  board_->SetHint(std::nullopt);
  panel_->MarkHint(std::nullopt);
  panel_->ShowHintLine(QString());
}

void MainWindow::ShowWinner() {
  if (State().GameOver == 0) {
    panel_->ShowWinner(QString());
    return;
  }
  const int colour = model_->History().Settings().PlayerColour(State().Winner);
  panel_->ShowWinner(tr("%1の勝ち！").arg(ColourName(colour)));
}

void MainWindow::EndGame() {
  platform_.beeper.Beep();
  platform_.beeper.Beep();
  ShowWinner();
  platform_.player.Execute(kVictorySoundCommand);
  const SaveReport report = SaveRecord();
  optionsMenu_->menuAction()->setEnabled(true);
  ReportSave(report);
}

SaveReport MainWindow::SaveRecord() {
  return platform_.records.Save(QByteArray::fromStdString(RecordFileText(model_->History().PlayedMoves())));
}

void MainWindow::ReportSave(const SaveReport& report) {
  if (report.place == SaveReport::Place::ProgramDirectory) return;
  const QString path = QDir::toNativeSeparators(report.path);
  platform_.notifier.Inform(
      this, report.place == SaveReport::Place::FallbackDirectory
                ? tr("プログラムのフォルダーに記録ファイルを保存できなかったため、次の場所に保存しました。\n%1\n（理由：%2）")
                      .arg(path, report.error)
                : tr("記録ファイルを保存できませんでした。\n%1\n理由：%2").arg(path, report.error));
}

void MainWindow::ShowRotationButtons() { SetRotationButtonsVisible(true); }

void MainWindow::HideRotationButtons() { SetRotationButtonsVisible(false); }

void MainWindow::SetRotationButtonsVisible(bool visible) {
  panel_->SetTurnButtonsVisible(visible);
}

// The board as the model's state has it, with the last move and any line of
// five marked. A move just played is animated from the board shown before it.
void MainWindow::DrawBoard() {
  const GameState& state = State();
  BoardMarks marks;
  const auto played = model_->History().PlayedMoves();
  if (state.GameOn && !played.empty()) marks.lastMove = played.back();
  if (state.GameOver != 0) {
    marks.lines = WinningLines(state, model_->History().Settings());
    marks.winner = state.Winner;
  }
  board_->Show(state, std::move(marks), playing_);
}

void MainWindow::ShowMoveCount() {
  panel_->ShowMoveNumber(State().MoveCount);
}

void MainWindow::ShowTurn() {
  const int colour = model_->History().Settings().PlayerColour(State().CurrentPlayer);
  panel_->ShowTurn(colour);
}

}  // namespace kolmaret
