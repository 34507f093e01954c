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

#include "rules/winning_lines.h"
#include "ui/dialogs/board_settings_dialog.h"
#include "ui/dialogs/rules_window.h"
#include "ui/dialogs/piece_colour_dialog.h"
#include "ui/dialogs/players_dialog.h"
#include "ui/dialogs/version_message.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/language.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"
#include "ui/dialogs/move_list_window.h"
#include "ui/widgets/settings.h"
#include "ui/storage/record_file.h"
#include "ui/widgets/window_icon.h"

namespace kolmaret {

namespace {

constexpr QColor kStatusText{128, 255, 128};

// The panel rows of tiers 2 to 5 stand 1680 twips apart.
constexpr int kPanelRowPitch = 1680;
constexpr int RowTop(int tier, int topOfTier2) { return topOfTier2 + (tier - kFirstMovableTier) * kPanelRowPitch; }

void Name(QObject* control, const char* name, int index = -1) {
  control->setObjectName(QString::fromUtf8(name));
  if (index >= 0) control->setProperty("Index", index);
}

QFont LabelFont() { return DesignFont(kGothicFamily, 24, true); }

// A centred label of the design, at its place given in twips. A null
// `background` leaves it transparent.
template <typename LabelType = QLabel>
LabelType* MakeLabel(BoardView* parent, const QString& text, QRect twips, QColor foreground, QColor background,
                     const QFont& font = LabelFont()) {
  auto* label = new LabelType(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(font);
  parent->AddPanelControl(label, twips);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, foreground);
  if (background.isValid()) {
    palette.setColor(QPalette::Window, background);
    label->setAutoFillBackground(true);
  }
  label->setPalette(palette);
  return label;
}

QColor SystemFace() { return QApplication::palette().color(QPalette::Button); }
QColor SystemText() { return QApplication::palette().color(QPalette::ButtonText); }

// The player's choices of how the board is drawn.
const QString kAnimationKey = QStringLiteral("view/animation");
const QString kMarksKey = QStringLiteral("view/marks");

}  // namespace

MainWindow::MainWindow(Platform platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), controller_(new GameController(platform, this)) {
  Name(this, "Form1");
  setWindowTitle(QStringLiteral("KOLMARET"));  // the game's name in every language
  setWindowIcon(WindowIcon());

  board_ = new BoardView(this);
  setCentralWidget(board_);
  connect(board_, &BoardView::cellClicked, this,
          [this](TierCell cell) { OnCellClicked(cell.tier, (cell.y - 1) * TierSide(cell.tier) + cell.x - 1); });

  CreatePanel();
  CreateStatus();
  CreateMenus();
  resize(sizeHint());

  ConnectController();
  ShowGame();
  controller_->LoadKeptGame();
  EnableMenus();
}

void MainWindow::ConnectController() {
  connect(controller_, &GameController::changed, this, &MainWindow::ShowGame);
  connect(controller_, &GameController::thinkingChanged, this, &MainWindow::SetThinking);
  connect(controller_, &GameController::hintChanged, this, &MainWindow::ShowHint);
  connect(controller_, &GameController::actionsChanged, this, &MainWindow::EnableMenus);
  connect(controller_, &GameController::won, this, &MainWindow::ShowWin);
  connect(controller_, &GameController::inform, this, [this](const QString& text) { platform_.notifier.Inform(this, text); });
}

MainWindow::~MainWindow() = default;

void MainWindow::CreatePanel() {
  static constexpr std::array<const char*, kTierCount> kRowCaptions{
      QT_TRANSLATE_NOOP("kolmaret::MainWindow", "ボード"), QT_TRANSLATE_NOOP("kolmaret::MainWindow", "第２段"),
      QT_TRANSLATE_NOOP("kolmaret::MainWindow", "第３段"), QT_TRANSLATE_NOOP("kolmaret::MainWindow", "第４段"),
      QT_TRANSLATE_NOOP("kolmaret::MainWindow", "第５段")};
  for (int tier = kTierCount; tier >= 1; --tier) {
    const bool column = tier == 1;  // index 0 heads the column; 1 to 4 name tiers 2 to 5
    const QRect twips = QRect(10080, column ? 1800 : RowTop(tier, 3120), 1335, 495);
    auto* label = MakeLabel(board_, QString(), twips, SystemText(), column ? SystemFace() : TierColour(tier));
    captions_.Add(label, kRowCaptions[static_cast<std::size_t>(tier - 1)]);
    Name(label, "Label1", tier - 1);
    rowCaptions_[static_cast<std::size_t>(tier - 1)] = label;
  }

  headings_[0] = MakeLabel(board_, QString(), QRect(13680, 1800, 1215, 495), SystemText(), SystemFace());
  Name(headings_[0], "Label2", 0);
  captions_.Add(headings_[0], QT_TRANSLATE_NOOP("kolmaret::MainWindow", "回転"));

  for (int index = 0; index < kRotateButtonCount; ++index) {
    const Move move = RotateButtonMove(index);
    const int tier = move.Tier();
    const bool left = move.RotateDir() == RotateDirection::Left;
    auto* button = MakeLabel<ClickLabel>(board_, QString(), QRect(left ? 13680 : 14400, RowTop(tier, 3120), 615, 495),
                                         SystemText(), TierColour(tier));
    captions_.Add(button, left ? Source QT_TRANSLATE_NOOP3("kolmaret::MainWindow", "左", "turn")
                               : Source QT_TRANSLATE_NOOP3("kolmaret::MainWindow", "右", "turn"));
    Name(button, "Label3", index);
    connect(button, &ClickLabel::clicked, this, [this, index] { OnTurnButton(index); });
    turnButtons_[static_cast<std::size_t>(index)] = button;
  }
  SetRotationButtonsVisible(false);

  headings_[1] = MakeLabel(board_, QString(), QRect(12000, 1800, 1215, 495), SystemText(), SystemFace());
  Name(headings_[1], "Label2", 1);
  captions_.Add(headings_[1], QT_TRANSLATE_NOOP("kolmaret::MainWindow", "移動"));

  struct Arrow {
    Source caption;
    int left;
    int topOfTier2;
  };
  static constexpr std::array<Arrow, 4> kArrows{
      {{QT_TRANSLATE_NOOP3("kolmaret::MainWindow", "上", "shift"), 12360, 2760},
       {QT_TRANSLATE_NOOP3("kolmaret::MainWindow", "左", "shift"), 12000, 3240},
       {QT_TRANSLATE_NOOP3("kolmaret::MainWindow", "右", "shift"), 12720, 3240},
       {QT_TRANSLATE_NOOP3("kolmaret::MainWindow", "下", "shift"), 12360, 3720}}};
  for (int index = 0; index < kShiftButtonCount; ++index) {
    const Move move = ShiftButtonMove(index);
    const int tier = move.Tier();
    const Arrow& arrow = kArrows[static_cast<std::size_t>(static_cast<int>(move.ShiftDir()) - 1)];
    auto* button = MakeLabel<ClickLabel>(board_, QString(), QRect(arrow.left, RowTop(tier, arrow.topOfTier2), 615, 375),
                                         SystemText(), TierColour(tier), DesignFont(kGothicFamily, 20.25, true));
    captions_.Add(button, arrow.caption);
    Name(button, "Label4", index);
    connect(button, &ClickLabel::clicked, this, [this, index] { OnShiftButton(index); });
    shiftButtons_[static_cast<std::size_t>(index)] = button;
  }
}

void MainWindow::CreateStatus() {
  auto* title = MakeLabel(board_, QStringLiteral("KOLMARET"), QRect(3240, 360, 4335, 975), kStatusText,
                          QColor(), DesignFont(kTitleFamily, 36, true, true));
  Name(title, "Label5");
  QLabel* label6 = MakeLabel(board_, QString(), QRect(8520, 600, 1335, 495), kStatusText, kBoardBackground);
  Name(label6, "Label6");
  captions_.Add(label6, QT_TRANSLATE_NOOP("kolmaret::MainWindow", "手数"));
  moveNumber_ = MakeLabel(board_, QString(), QRect(10080, 600, 1335, 495), kStatusText, kBoardBackground);
  Name(moveNumber_, "Label7");
  winnerLine_ = MakeLabel(board_, QString(), QRect(10080, 9720, 4695, 735), kStatusText, kBoardBackground);
  Name(winnerLine_, "Label8");
  QLabel* label9 = MakeLabel(board_, QString(), QRect(12240, 600, 1215, 495), kStatusText, kBoardBackground);
  Name(label9, "Label9");
  captions_.Add(label9, QT_TRANSLATE_NOOP("kolmaret::MainWindow", "手番"));
  turnIndicator_ = new PictureView(board_);
  Name(turnIndicator_, "Image6");
  board_->AddPanelControl(turnIndicator_, QRect(13440, 480, 615, 615));
  turnIndicator_->hide();
  // The hint's line shares the winner's place: no game shows both at once.
  hintLine_ = MakeLabel(board_, QString(), QRect(10080, 9720, 4695, 735), kStatusText, kBoardBackground,
                        DesignFont(kGothicFamily, 15.75, true));
  Name(hintLine_, "HintLine");
  hintLine_->hide();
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
  if (controller_->Thinking()) setWindowTitle(ThinkingTitle());
  if (hintShown_) ShowHintText();
  if (State().Winner != 0) ShowWinner();
}

void MainWindow::OnStart() {
  optionsMenu_->menuAction()->setEnabled(false);
  controller_->Start();
}

void MainWindow::OnUndo() { controller_->Undo(); }

void MainWindow::OnRedo() { controller_->Redo(); }

void MainWindow::OnResume() {
  if (controller_->CanResume() && MayReplaceGame()) controller_->Resume();
}

void MainWindow::OnOpen() {
  const QString path = platform_.files.ChooseOpen(this);
  if (!path.isEmpty()) OpenFile(path);
}

void MainWindow::OnSave() {
  if (!State().GameOn) return;
  const QString path = platform_.files.ChooseSave(this);
  if (!path.isEmpty()) controller_->Save(path);
}

void MainWindow::OnMoveList() {
  if (moveList_ == nullptr) {
    moveList_ = new MoveListWindow(controller_->Model(), this);
    connect(moveList_, &MoveListWindow::chosen, controller_, &GameController::GoTo);
  }
  if (!moveList_->isVisible()) moveList_->PlaceBeside(this);
  moveList_->show();
  moveList_->raise();
  moveList_->activateWindow();
}

bool MainWindow::OpenFile(const QString& path) {
  GameFileRead read = ReadGameFile(path);
  if (read.saved) {
    if (!MayReplaceGame()) return false;
    controller_->ReplaceGame(std::move(read.saved->game), read.saved->players);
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
  controller_->ReplaceGame(std::move(record.candidates[chosen]), Players{});
  return true;
}

bool MainWindow::MayReplaceGame() {
  if (!controller_->ReplacingLosesAGame()) return true;
  return QMessageBox::question(this, QStringLiteral("KOLMARET"),
                               tr("対局中のゲームをやめて、別のゲームにしますか？")) == QMessageBox::Yes;
}

void MainWindow::ReportFileError(const QString& path, const FileError& error) {
  platform_.notifier.Inform(this, QStringLiteral("%1\n%2").arg(error.message, QDir::toNativeSeparators(path)));
}

void MainWindow::OnHint() { controller_->FindHint(); }

void MainWindow::OnCellClicked(int tier, int index) { controller_->Input(CellViewMove(tier, index)); }

void MainWindow::OnTurnButton(int index) { controller_->Input(RotateButtonMove(index)); }

void MainWindow::OnShiftButton(int index) { controller_->Input(ShiftButtonMove(index)); }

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

void MainWindow::Play(Move move) { controller_->Play(move); }

// Everything the window shows of the game, from the model's state alone, so
// a move, an undo, a redo and a new start all draw the same way.
void MainWindow::ShowGame() {
  const GameState& state = State();
  DrawBoard();
  EnableMenus();
  if (!state.GameOn) return;
  if (Model().History().Settings().RotationRule == Rotation::Allowed) {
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
  optionsMenu_->menuAction()->setEnabled(!InProgress(state));
  undoAction_->setEnabled(Model().History().CanUndo());
  redoAction_->setEnabled(Model().History().CanRedo());
  hintAction_->setEnabled(controller_->HintAvailable());
  resumeAction_->setEnabled(controller_->CanResume());
  saveAction_->setEnabled(state.GameOn);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  controller_->Close();
  QMainWindow::closeEvent(event);
}

// Quiet: the window's title says so, and the board shows a busy pointer.
void MainWindow::SetThinking(bool thinking) {
  setWindowTitle(thinking ? ThinkingTitle() : QStringLiteral("KOLMARET"));
  if (thinking) {
    board_->setCursor(Qt::BusyCursor);
  } else {
    board_->unsetCursor();
  }
}

void MainWindow::ShowHint() {
  ClearHint();
  if (!controller_->Hint()) return;
  const Move move = controller_->Hint()->move;
  switch (move.Kind()) {
    case Action::Placement:
      board_->SetHint(TierCell{move.Tier(), move.X(), move.Y()});
      break;
    case Action::Shift:
      for (int index = 0; index < kShiftButtonCount; ++index) {
        if (ShiftButtonMove(index) == move) shiftButtons_[static_cast<std::size_t>(index)]->SetMarked(true);
      }
      break;
    case Action::Rotation:
      for (int index = 0; index < kRotateButtonCount; ++index) {
        if (RotateButtonMove(index) == move) turnButtons_[static_cast<std::size_t>(index)]->SetMarked(true);
      }
      break;
    case Action::None:
      break;
  }
  hintShown_ = true;
  ShowHintText();
}

void MainWindow::ShowHintText() {
  const engine::Score score = controller_->Hint()->score;
  QString text;
  switch (score.kind) {
    case engine::Score::Kind::Win:
      text = score.value == 1 ? tr("この手で勝てます。") : tr("%1手で勝てます。").arg(score.value);
      break;
    case engine::Score::Kind::Loss:
      text = tr("負けはもう避けられません。");
      break;
    case engine::Score::Kind::Estimate:
      break;
  }
  hintLine_->setText(text);
  hintLine_->setVisible(!text.isEmpty());
}

QString MainWindow::ThinkingTitle() const { return tr("KOLMARET（考え中…）"); }

void MainWindow::ClearHint() {
  if (!hintShown_) return;
  hintShown_ = false;
  board_->SetHint(std::nullopt);
  for (ClickLabel* button : shiftButtons_) button->SetMarked(false);
  for (ClickLabel* button : turnButtons_) button->SetMarked(false);
  hintLine_->clear();
  hintLine_->hide();
}

void MainWindow::ShowWinner() {
  if (State().Winner == 0) {
    if (!winnerLine_->text().isEmpty()) winnerLine_->clear();
    winnerLine_->hide();
    return;
  }
  const int colour = Model().History().Settings().PlayerColour(State().Winner);
  winnerLine_->setText(tr("%1の勝ち！").arg(ColourName(colour)));
  winnerLine_->show();
}

void MainWindow::ShowWin() {
  ShowWinner();
  optionsMenu_->menuAction()->setEnabled(true);
}

void MainWindow::ShowRotationButtons() { SetRotationButtonsVisible(true); }

void MainWindow::HideRotationButtons() { SetRotationButtonsVisible(false); }

void MainWindow::SetRotationButtonsVisible(bool visible) {
  for (ClickLabel* button : turnButtons_) button->setVisible(visible);
  headings_[0]->setVisible(visible);
}

// The board as the model's state has it, with the last move and any line of
// five marked. A move just played is animated from the board shown before it.
void MainWindow::DrawBoard() {
  const GameState& state = State();
  BoardMarks marks;
  const auto played = Model().History().PlayedMoves();
  if (state.GameOn && !played.empty()) marks.lastMove = played.back();
  if (state.Winner != 0) {
    marks.lines = WinningLines(state, Model().History().Settings());
    marks.winner = state.Winner;
  }
  board_->Show(state, std::move(marks), controller_->Playing());
}

void MainWindow::ShowMoveCount() {
  moveNumber_->setText(QString::number(State().MoveCount));
  moveNumber_->show();
}

void MainWindow::ShowTurn() {
  const int colour = Model().History().Settings().PlayerColour(State().CurrentPlayer);
  turnIndicator_->SetPicture(colour);
  turnIndicator_->show();
}

}  // namespace kolmaret
