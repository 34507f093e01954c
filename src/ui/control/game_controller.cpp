// SPDX-License-Identifier: MIT
// Runs the game: the phase, who plays each side, and the search they share.
#include "ui/control/game_controller.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <utility>

#include "game/undo_rule.h"
#include "record/record_file.h"
#include "ui/control/computer_player.h"
#include "ui/control/game_keeper.h"
#include "ui/control/network_board.h"
#include "ui/control/network_match.h"
#include "ui/control/person_at_screen.h"
#include "ui/control/remote_player.h"
#include "ui/control/review_worker.h"
#include "ui/control/search_worker.h"
#include "ui/storage/game_file.h"
#include "ui/storage/record_reader.h"

namespace kolmaret {

namespace {

std::size_t SideIndex(int side) { return static_cast<std::size_t>(side - 1); }

// The one place that knows every kind of player. In a network game the peer
// plays the side that is not this screen's.
std::unique_ptr<PlayerAgent> MakePlayer(const Player& seat, int side, SearchWorker& search, int threads,
                                        NetworkMatch* network) {
  if (network && side != network->LocalSeat()) return std::make_unique<RemotePlayer>(*network);
  switch (seat.kind) {
    case Player::Kind::Human: return std::make_unique<PersonAtScreen>();
    case Player::Kind::Computer: return std::make_unique<ComputerPlayer>(search, seat.level, threads);
  }
  return std::make_unique<PersonAtScreen>();
}

}  // namespace

GameController::GameController(Platform platform, QObject* parent)
    : GameController(platform, std::make_unique<EngineSearch>(), parent) {}

GameController::GameController(Platform platform, std::unique_ptr<MoveSearch> search, QObject* parent)
    : QObject(parent),
      platform_(platform),
      model_(new GameModel(this)),
      review_(new ReviewWorker(*model_, this)),
      keeper_(new GameKeeper(platform.games, *model_, *review_, this)),
      network_(new NetworkBoard(
          *model_, [this](Game game) { ReplaceGame(std::move(game), Players{}); }, this)),
      search_(new SearchWorker(std::move(search), this)),
      pause_(new QTimer(this)) {
  pause_->setSingleShot(true);
  connect(pause_, &QTimer::timeout, this, &GameController::AskMover);
  connect(model_, &GameModel::changed, this, &GameController::OnModelChanged);
  connect(keeper_, &GameKeeper::offerChanged, this, &GameController::actionsChanged);
  connect(keeper_, &GameKeeper::unreadable, this, &GameController::ReportUnreadableKeptGame);
  connect(keeper_, &GameKeeper::keepFailed, this, &GameController::ReportKeepFailed);
  connect(network_, &NetworkBoard::matchGone, this, [this] { SetNetwork(nullptr); });
}

// The players go before the worker they may be waiting on.
GameController::~GameController() {
  Halt();
  for (auto& player : players_) player.reset();
}

bool GameController::Thinking() const {
  return phase_ == Phase::Pausing || phase_ == Phase::Thinking || phase_ == Phase::Hinting;
}

bool GameController::CanResume() const { return keeper_->Offering(); }

NetworkMatch* GameController::Network() const { return network_->Match(); }

MatchBoard& GameController::BoardForMatch() { return *network_; }

void GameController::Enter(Phase next) {
  if (next == phase_) return;
  const bool wasThinking = Thinking();
  phase_ = next;
  emit phaseChanged(phase_);
  if (Thinking() != wasThinking) emit thinkingChanged(Thinking());
  emit actionsChanged();
}

// Whoever is to move is asked: a person at once, anyone else after a pause,
// a longer one when nobody at this screen plays, so a person can follow.
void GameController::NextTurn() {
  Halt();
  if (!InProgress(State())) {
    Enter(Phase::Idle);
    return;
  }
  SeatPlayers();
  if (Mover().AtThisScreen()) {
    Enter(Phase::PersonToMove);
    Mover().Ask(model_->History());
    return;
  }
  if (Mover().Elsewhere()) {
    Enter(Phase::Waiting);
    Mover().Ask(model_->History());
    return;
  }
  Enter(Phase::Pausing);
  pause_->start(NobodyAtThisScreen() ? kComputerPauseMs : 0);
}

// Stops everything that runs on: once it returns, no search's thread is left
// and no earlier answer arrives. The phase is left to the caller.
void GameController::Halt() {
  pause_->stop();
  for (auto& player : players_) {
    if (player) player->Cancel();
  }
  search_->Stop();
}

void GameController::AskMover() {
  Enter(Phase::Thinking);
  Mover().Ask(model_->History());
}

// Who plays each side may change between moves (the opponents dialog, a
// game file); a side's player is made anew only when it changed.
void GameController::SeatPlayers() {
  // A rematch swaps a network game's sides: both are seated anew.
  if (network_->Reseat()) {
    for (auto& player : players_) player.reset();
  }
  const Players& players = model_->GetPlayers();
  for (int side = 1; side <= kPlayerCount; ++side) {
    const std::size_t index = SideIndex(side);
    if (players_[index] && seated_[index] == players.Seat(side)) continue;
    players_[index] = MakePlayer(players.Seat(side), side, *search_, platform_.searchThreads, Network());
    seated_[index] = players.Seat(side);
    PlayerAgent* player = players_[index].get();
    connect(player, &PlayerAgent::moved, this, [this, player](Move move) { Answered(*player, move); });
  }
}

PlayerAgent& GameController::Mover() { return *players_[SideIndex(State().CurrentPlayer)]; }

bool GameController::NobodyAtThisScreen() const {
  for (const auto& player : players_) {
    if (player && player->AtThisScreen()) return false;
  }
  return true;
}

// An answer counts only from the player to move, while it is waited for.
void GameController::Answered(const PlayerAgent& player, Move move) {
  if (!InProgress(State()) || &player != &Mover()) return;
  switch (phase_) {
    case Phase::PersonToMove:
    case Phase::Hinting:
      Play(move);
      return;
    case Phase::Thinking:
    case Phase::Waiting:
      // A refused answer leaves nobody asked, as it leaves the game.
      if (Play(move) == Outcome::Refused) Enter(Phase::Idle);
      return;
    case Phase::Idle:
    case Phase::Pausing:
      return;
  }
}

void GameController::Input(Move move) {
  if (phase_ != Phase::PersonToMove && phase_ != Phase::Hinting) return;
  if (Network() && !Network()->MayMove()) return;
  Mover().Offer(move);
}

Outcome GameController::Play(Move move) {
  const GameState before = State();
  playing_ = move;
  const Outcome outcome = model_->Play(move);
  playing_.reset();
  if (outcome == Outcome::Played || outcome == Outcome::Won) keeper_->Schedule();
  NetworkMatch* network = Network();
  if (network && before.CurrentPlayer == network->LocalSeat() &&
      (outcome == Outcome::Played || outcome == Outcome::Won)) {
    network->PlayedHere(move);
  }
  if (outcome != Outcome::Ignored) emit moveMade(move, outcome, before);
  Apply(outcome);
  return outcome;
}

// The model has already said "changed" for a move it took, so the board is
// drawn; what is left are the effects that belong to the moment of the move.
void GameController::Apply(Outcome outcome) {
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

void GameController::EndGame() {
  platform_.beeper.Beep();
  platform_.beeper.Beep();
  emit won();
  platform_.player.PlayFanfare();
  const SaveReport report =
      platform_.records.Save(QByteArray::fromStdString(RecordFileText(model_->History().PlayedMoves())));
  ReportSave(report);
}

void GameController::ReportSave(const SaveReport& report) {
  if (report.place == SaveReport::Place::ProgramDirectory) return;
  const QString path = QDir::toNativeSeparators(report.path);
  emit inform(report.place == SaveReport::Place::FallbackDirectory
                  ? tr("プログラムのフォルダーに記録ファイルを保存できなかったため、次の場所に保存しました。\n%1\n（理由：%2）")
                        .arg(path, report.error)
                  : tr("記録ファイルを保存できませんでした。\n%1\n理由：%2").arg(path, report.error));
}

// Every change to the game, whoever made it, ends the hint and the question
// to the player who was to move, then asks whoever is to move now.
void GameController::OnModelChanged() {
  ClearHint();
  NextTurn();
  emit changed();
}

void GameController::Start() {
  Halt();
  model_->Start();
}

// Against the computer, its reply is taken back together with the move
// before it, so the person is to move again.
void GameController::Undo() {
  if (NetworkMatch* network = Network()) {
    network->AskUndo();
    return;
  }
  const std::optional<std::size_t> target = UndoTarget(model_->History(), model_->GetPlayers());
  if (!target) return;
  Halt();
  model_->GoTo(*target);
  keeper_->Schedule();
}

// A redone move has every effect of the move itself, a win's included; the
// computer's reply comes back with the person's move.
void GameController::Redo() {
  if (Network()) return;
  const std::optional<std::size_t> target = RedoTarget(model_->History(), model_->GetPlayers());
  if (!target) return;
  Halt();
  model_->GoTo(*target);
  keeper_->Schedule();
  if (State().Winner != 0) Apply(Outcome::Won);
}

// As undo and redo do, so that landing on the win has the win's effects.
void GameController::GoTo(std::size_t played) {
  if (Network() || played > model_->History().Moves().size()) return;
  Halt();
  const bool forward = played > model_->History().Played();
  model_->GoTo(played);
  keeper_->Schedule();
  if (forward && State().Winner != 0) Apply(Outcome::Won);
}

void GameController::SetPlayers(const Players& players) {
  model_->SetPlayers(players);
  keeper_->Schedule();
  NextTurn();
}

void GameController::SetNetwork(NetworkMatch* match) {
  Halt();
  network_->SetMatch(match);
  for (auto& player : players_) player.reset();
  NextTurn();
  emit actionsChanged();
}

void GameController::FindHint() {
  if (!HintAvailable()) return;
  ClearHint();
  engine::Limits limits = engine::LevelLimits(kStrongestComputerLevel);
  limits.movetimeMs = kHintTimeMs;
  limits.threads = platform_.searchThreads;
  Enter(Phase::Hinting);
  search_->Think(model_->History(), limits, [this](const Suggestion& suggestion) { HintFound(suggestion); });
}

void GameController::HintFound(const Suggestion& suggestion) {
  hint_ = suggestion;
  Enter(Phase::PersonToMove);
  emit hintChanged();
}

void GameController::ClearHint() {
  if (!hint_) return;
  hint_.reset();
  emit hintChanged();
}

void GameController::Resume() {
  std::optional<SavedGame> kept = keeper_->Take();
  if (!kept) return;
  ReplaceGame(std::move(kept->game), kept->players);
  review_->Take(std::move(kept->review));
}

void GameController::ReplaceGame(Game game, const Players& players) {
  Halt();
  model_->Load(std::move(game), players);
  keeper_->Schedule();
}

void GameController::Save(QString path, const engine::Review* review) {
  if (!State().GameOn) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kolmaret");
  if (const auto error = WriteGameFile(path, model_->History(), model_->GetPlayers(), review)) emit inform(error->message);
}

void GameController::Close() {
  Halt();
  Enter(Phase::Idle);
  keeper_->Flush();
}

void GameController::LoadKeptGame() { keeper_->Load(); }

void GameController::ReportUnreadableKeptGame(const QString& error, const QString& path, const QString& aside) {
  QString text = tr("前回のゲームの自動保存を読めませんでした。\n%1\n%2").arg(error, QDir::toNativeSeparators(path));
  if (!aside.isEmpty()) text += tr("\nこのファイルは次の名前で残してあります。\n%1").arg(QDir::toNativeSeparators(aside));
  emit inform(text);
}

void GameController::ReportKeepFailed(const QString& failure) {
  emit inform(tr("ゲームを自動保存できませんでした。このまま続けられますが、終了すると続きからは遊べません。\n%1").arg(failure));
}

}  // namespace kolmaret
