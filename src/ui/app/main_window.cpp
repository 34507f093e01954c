// SPDX-License-Identifier: MIT
// The main window put together: its parts made and wired, and what its menus do.
#include "ui/app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "ui/app/game_display.h"
#include "ui/app/game_narrator.h"
#include "ui/control/network_match.h"
#include "ui/control/review_worker.h"
#include "ui/dialogs/board_settings_dialog.h"
#include "ui/dialogs/rules_window.h"
#include "ui/dialogs/piece_colour_dialog.h"
#include "ui/dialogs/players_dialog.h"
#include "ui/dialogs/version_message.h"
#include "ui/widgets/announcer.h"
#include "ui/language/language.h"
#include "ui/board/board_accessible.h"
#include "ui/board/board_view.h"
#include "ui/panel/side_panel.h"
#include "ui/dialogs/move_list_window.h"
#include "ui/dialogs/network_game.h"
#include "ui/storage/record_reader.h"
#include "ui/design/window_icon.h"

namespace kolmaret {

MainWindow::MainWindow(Platform platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), controller_(new GameController(platform, this)) {
  setObjectName(QStringLiteral("Form1"));
  // Before any widget: an interface Qt makes for a widget is kept, so the
  // game's own must be known before the first is asked for.
  InstallWidgetAccessibility();
  InstallBoardAccessibility();
  setWindowTitle(QStringLiteral("KOLMARET"));  // the game's name in every language
  setWindowIcon(WindowIcon());

  board_ = new BoardView(this);
  setCentralWidget(board_);
  connect(board_, &BoardView::cellClicked, controller_,
          [this](TierCell cell) { controller_->Input(BoardView::CellMove(cell)); });

  CreatePanel();
  CreateAnnouncer();
  CreateMenus();
  display_ = new GameDisplay(*controller_, board_, panel_, announcer_, menus_.Checked(kSymbolsItem), this);
  resize(sizeHint());

  review_ = &controller_->Review();
  ConnectController();
  CreateNetworkGame();
  ShowGame();
  controller_->LoadKeptGame();
  EnableMenus();
}

void MainWindow::ConnectController() {
  connect(controller_, &GameController::changed, this, &MainWindow::ShowGame);
  connect(controller_, &GameController::thinkingChanged, this, &MainWindow::SetThinking);
  connect(controller_, &GameController::hintChanged, display_, &GameDisplay::ShowHint);
  connect(controller_, &GameController::actionsChanged, this, &MainWindow::EnableMenus);
  connect(controller_, &GameController::won, display_, &GameDisplay::ShowWinner);
  connect(controller_, &GameController::inform, this, [this](const QString& text) { platform_.notifier.Inform(this, text); });
}

// The network game's names go to the title and the panel, and the menus
// follow its match.
void MainWindow::CreateNetworkGame() {
  network_ = new NetworkGame(*controller_, platform_, this);
  connect(network_, &NetworkGame::statusChanged, this, &MainWindow::ShowNetworkStatus);
  connect(network_, &NetworkGame::actionsChanged, this, &MainWindow::EnableMenus);
  connect(network_, &NetworkGame::taken, this, [this] { board_->setFocus(Qt::OtherFocusReason); });
}

// Quiet: the title and the players' line say who plays a network game.
void MainWindow::ShowNetworkStatus() {
  if (!controller_->Thinking()) setWindowTitle(network_->Title());
  const NetworkGame::Players players = network_->PlayersLine();
  panel_->ShowPlayers(players.line, players.local, players.peer);
}

// The announcer says every move, whoever made it, and what the I key asks.
void MainWindow::CreateAnnouncer() {
  announcer_ = new Announcer(this);
  narrator_ = new GameNarrator(*controller_, board_, announcer_, this);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreatePanel() {
  panel_ = new SidePanel(board_);
  connect(panel_, &SidePanel::moveChosen, controller_, &GameController::Input);
  connect(board_, &BoardView::moveKeyed, panel_, &SidePanel::Press);
}

void MainWindow::CreateMenus() {
  menus_.Build(menuBar(), MenuTable());
  menus_.ShowLanguage(InstalledLanguage());
  // The choices an earlier run kept, as the board starts with them.
  board_->SetAnimated(menus_.Checked(kAnimationItem));
  board_->SetMarksShown(menus_.Checked(kMarksItem));
}

void MainWindow::SetAnimated(bool animated) { board_->SetAnimated(animated); }

void MainWindow::SetMarksShown(bool shown) { board_->SetMarksShown(shown); }

void MainWindow::ShowSymbols(bool shown) {
  display_->ShowSymbols(shown);
  ShowNetworkStatus();
}

void MainWindow::OnLanguage(Language language) {
  if (language == InstalledLanguage()) return;
  StoreLanguage(language);
  InstallLanguage(language);
}

// Tab goes round from the board to the arrows, tier by tier, then the turn
// buttons in sight. The buttons are no tab stops of Qt's own, so nothing but
// a Tab from here focuses one: a player who never touches the keyboard must
// see the design's panel, and a label with a focus policy draws its text a
// pixel apart from it.
bool MainWindow::focusNextPrevChild(bool next) {
  std::vector<QWidget*> ring{board_};
  for (QWidget* control : panel_->FocusOrder()) {
    if (control->isVisible()) ring.push_back(control);
  }
  const auto at = std::find(ring.begin(), ring.end(), focusWidget());
  if (at == ring.end()) return QMainWindow::focusNextPrevChild(next);
  const std::size_t count = ring.size();
  const std::size_t here = static_cast<std::size_t>(at - ring.begin());
  ring[(here + (next ? 1 : count - 1)) % count]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

// Only texts change: the game, the hint's mark and the menus' states stay.
void MainWindow::Retranslate() {
  captions_.Retranslate();
  menus_.ShowLanguage(InstalledLanguage());
  if (controller_->Thinking()) setWindowTitle(ThinkingTitle());
  ShowNetworkStatus();
  display_->Retranslate();
}

void MainWindow::OnStart() {
  if (!network_->MayLeave()) return;
  controller_->Start();
  board_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::OnUndo() { narrator_->Undo(); }

void MainWindow::OnRedo() { narrator_->Redo(); }

void MainWindow::GoTo(std::size_t played) { narrator_->GoTo(played); }

void MainWindow::OnResume() {
  if (controller_->CanResume() && MayReplaceGame()) {
    controller_->Resume();
    board_->setFocus(Qt::OtherFocusReason);
  }
}

void MainWindow::OnOpen() {
  const QString path = platform_.files.ChooseOpen(this);
  if (!path.isEmpty()) OpenFile(path);
}

void MainWindow::OnSave() {
  if (!State().GameOn) return;
  const QString path = platform_.files.ChooseSave(this);
  const auto& review = review_->Result();
  if (!path.isEmpty()) controller_->Save(path, review ? &*review : nullptr);
}

void MainWindow::OnMoveList() {
  if (moveList_ == nullptr) {
    moveList_ = new MoveListWindow(controller_->Model(), *review_, this);
    connect(moveList_, &MoveListWindow::chosen, this, &MainWindow::GoTo);
    connect(moveList_, &MoveListWindow::betterAsked, display_, &GameDisplay::ShowBetterMove);
  }
  if (!moveList_->isVisible()) moveList_->PlaceBeside(this);
  moveList_->show();
  moveList_->raise();
  moveList_->activateWindow();
}

void MainWindow::OnReview() {
  review_->Start(engine::ReviewOptions{.movetimeMs = ReviewMovetime()});
  OnMoveList();
}

bool MainWindow::OpenFile(const QString& path) {
  GameFileRead read = ReadGameFile(path);
  if (read.saved) {
    if (!MayReplaceGame()) return false;
    controller_->ReplaceGame(std::move(read.saved->game), read.saved->players);
    review_->Take(std::move(read.saved->review));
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
  // A record names no players: two people take it up, and keeps no review.
  controller_->ReplaceGame(std::move(record.candidates[chosen]), Players{});
  review_->Take(std::nullopt);
  return true;
}

bool MainWindow::MayReplaceGame() {
  if (network_->Match()) return network_->MayLeave();
  if (!controller_->ReplacingLosesAGame()) return true;
  return QMessageBox::question(this, QStringLiteral("KOLMARET"),
                               tr("対局中のゲームをやめて、別のゲームにしますか？")) == QMessageBox::Yes;
}

void MainWindow::ReportFileError(const QString& path, const FileError& error) {
  platform_.notifier.Inform(this, QStringLiteral("%1\n%2").arg(error.message, QDir::toNativeSeparators(path)));
}

void MainWindow::OnHint() { controller_->FindHint(); }

void MainWindow::OnCellClicked(int tier, int index) { controller_->Input(BoardView::CellMove(tier, index)); }

void MainWindow::OnTurnButton(int index) { controller_->Input(SidePanel::TurnButtonMove(index)); }

void MainWindow::OnShiftButton(int index) { controller_->Input(SidePanel::ShiftArrowMove(index)); }

void MainWindow::OnBoardSettings() {
  BoardSettingsDialog dialog(Settings(), this);
  if (dialog.exec() == QDialog::Accepted) Model().SetSettings(dialog.Settings());
}

void MainWindow::OnPieceColours() {
  PieceColourDialog dialog(Settings(), this);
  if (dialog.exec() == QDialog::Accepted) Model().SetSettings(dialog.Settings());
}

void MainWindow::OnPlayers() {
  PlayersDialog dialog(Model().GetPlayers(), this);
  if (dialog.exec() == QDialog::Accepted) controller_->SetPlayers(dialog.Chosen());
}

void MainWindow::OnRules() {
  RulesWindow window(this);
  window.exec();
}

void MainWindow::OnVersion() { ShowVersionMessage(this); }

void MainWindow::OnNetworkGame() { network_->Open(); }

NetworkMatch* MainWindow::Match() const { return network_->Match(); }

// The network game's line shows who is to move, so it follows every change.
void MainWindow::ShowGame() {
  display_->Show();
  EnableMenus();
  if (State().GameOn) ShowNetworkStatus();
}

void MainWindow::EnableMenus() { menus_.Enable(*controller_); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!network_->MayLeave()) {
    event->ignore();
    return;
  }
  review_->Stop();
  controller_->Close();
  QMainWindow::closeEvent(event);
}

// Quiet: the window's title says so, and the board shows a busy pointer.
void MainWindow::SetThinking(bool thinking) {
  setWindowTitle(thinking ? ThinkingTitle() : network_->Title());
  if (thinking) {
    board_->setCursor(Qt::BusyCursor);
  } else {
    board_->unsetCursor();
  }
}

QString MainWindow::ThinkingTitle() const { return tr("KOLMARET（考え中…）"); }

void MainWindow::OnExit() {
  if (!network_->MayLeave()) return;
  QCoreApplication::quit();
}

}  // namespace kolmaret
