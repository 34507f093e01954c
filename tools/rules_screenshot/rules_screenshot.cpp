// SPDX-License-Identifier: MIT
// Plays a short scripted game in the real main window, blue winning after a
// shift and a rotation, and writes the window as the rules window's 277 × 200
// JPEG; or, given a window size, the whole window at that size as a PNG (the
// README's picture of the resized window); or, with --reviewed, the game
// reviewed to the end, the first move the review faults showing its better
// move, and the move list with its judgements and graph beside the board.
// Usage: rules_screenshot OUTPUT.jpg | rules_screenshot --window WIDTHxHEIGHT OUTPUT.png
//        | rules_screenshot --reviewed OUTPUT.png
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <QThread>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/review.h"
#include "rules/move.h"
#include "ui/design/fonts.h"
#include "ui/board/board_view.h"
#include "ui/app/main_window.h"
#include "ui/control/review_worker.h"
#include "ui/dialogs/move_list_window.h"

namespace {

using kolmaret::MainWindow;

class SilentBeeper final : public kolmaret::Beeper {
 public:
  void Beep() override {}
};

class SilentPlayer final : public kolmaret::SoundPlayer {
 public:
  void PlayFanfare() override {}
};

class DiscardingStore final : public kolmaret::RecordStore {
 public:
  kolmaret::SaveReport Save(const QByteArray&) override {
    return {kolmaret::SaveReport::Place::ProgramDirectory, QStringLiteral("DATA.txt"), {}};
  }
};

class SilentNotifier final : public kolmaret::Notifier {
 public:
  void Inform(QWidget*, const QString&) override {}
};

// Keeps nothing, so the picture never depends on a game left on this machine.
class ForgetfulGameStore final : public kolmaret::GameStore {
 public:
  kolmaret::KeptGame Load() override { return {}; }
  QString Keep(const QByteArray&) override { return {}; }
  void Forget() override {}
  QString SetAside() override { return {}; }
};

class NoFileChooser final : public kolmaret::FileChooser {
 public:
  QString ChooseOpen(QWidget*) override { return {}; }
  QString ChooseSave(QWidget*) override { return {}; }
};

// Red moves first. Blue builds along the top row of the base board, which no
// move of tiers 3 to 5 can reach, and completes it with the last move.
constexpr std::array<const char*, 16> kGame{"331", "111", "342", "121", "511", "251", "432", "131",
                                            "163", "522", "5Rm", "165", "3Lr", "141", "253", "151"};

// Red lays four along the base's top row, then plays elsewhere instead of
// the fifth; blue closes the row, and the game goes on.
constexpr std::array<const char*, 12> kMissedWinGame{"111", "3Rm", "121", "2Rr", "131", "166",
                                                     "141", "165", "164", "151", "163", "162"};

// Plays `script` from the start; every move must be accepted, and with
// `winsAtEnd` the last must win.
template <std::size_t kMoves>
bool PlayScript(MainWindow& window, const std::array<const char*, kMoves>& script, bool winsAtEnd) {
  for (std::size_t step = 0; step < script.size(); ++step) {
    const int before = window.State().MoveCount;
    const auto move = kolmaret::ParseMove(script[step]).move;
    if (move) window.Controller().Input(*move);
    const bool last = step + 1 == script.size();
    const bool accepted = last && winsAtEnd ? window.State().Winner != 0 : window.State().MoveCount == before + 1;
    if (!accepted) {
      std::fprintf(stderr, "move %zu of the script was not played as planned\n", step + 1);
      return false;
    }
  }
  return true;
}

// Searched to a fixed depth rather than for a time, so the judgements, and
// the picture, are the same on every machine; a few seconds in all.
constexpr kolmaret::engine::ReviewOptions kPictureReview{.movetimeMs = 0, .depth = 4};
constexpr int kReviewTimeLimitMs = 60000;
// The move list as wide as its judgements need, as tall as the board.
constexpr int kMoveListWidth = 440;
constexpr int kGap = 12;

// Reviews the game on the board to the end, opens the move list, and goes
// with Enter to the first missed win (or else the first judgement with a
// better move), as a player would; the board and the list side by side. Empty if the review found
// nothing to show.
QImage ReviewedPicture(MainWindow& window) {
  window.OnMoveList();
  window.Review()->Start(kPictureReview);
  QElapsedTimer waited;
  waited.start();
  while (window.Review()->Running() && waited.elapsed() < kReviewTimeLimitMs) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
  const auto& review = window.Review()->Result();
  if (window.Review()->Running() || !review || !review->Complete()) {
    std::fprintf(stderr, "the review did not finish in time\n");
    return {};
  }
  // A missed win says most; any other faulted move will do.
  std::optional<int> faulted;
  for (std::size_t move = 0; move < review->moves.size(); ++move) {
    const kolmaret::engine::MoveJudgement& judgement = review->positions[move].move;
    if (!kolmaret::ShowsBetterMove(judgement)) continue;
    if (!faulted || judgement.kind == kolmaret::engine::Judgement::MissedWin) faulted = static_cast<int>(move);
    if (judgement.kind == kolmaret::engine::Judgement::MissedWin) break;
  }
  if (!faulted) {
    std::fprintf(stderr, "the review found no move to fault\n");
    return {};
  }
  kolmaret::MoveListWindow* list = window.MoveList();
  list->resize(kMoveListWidth, window.height());
  QTableWidget* rows = list->Table();
  rows->setCurrentCell(*faulted, kolmaret::MoveListWindow::kJudgementColumn);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(rows, &enter);
  window.Board()->FinishAnimation();
  QApplication::processEvents();

  const QImage board = window.grab().toImage();
  const QImage moves = list->grab().toImage();
  QImage both(board.width() + kGap + moves.width(), std::max(board.height(), moves.height()), QImage::Format_RGB32);
  both.fill(window.palette().color(QPalette::Window));
  QPainter painter(&both);
  painter.drawImage(0, 0, board);
  painter.drawImage(board.width() + kGap, 0, moves);
  return both;
}

}  // namespace

int main(int argc, char* argv[]) {
  QSize windowSize;
  if (argc == 4 && std::string_view(argv[1]) == "--window") {
    int width = 0;
    int height = 0;
    if (std::sscanf(argv[2], "%dx%d", &width, &height) == 2) windowSize = QSize(width, height);
  }
  const bool reviewed = argc == 3 && std::string_view(argv[1]) == "--reviewed";
  if (argc != 2 && !windowSize.isValid() && !reviewed) {
    std::fprintf(stderr, "usage: %s OUTPUT.jpg | %s --window WIDTHxHEIGHT OUTPUT.png | %s --reviewed OUTPUT.png\n",
                 argv[0], argv[0], argv[0]);
    return 2;
  }
  const char* output = argv[argc - 1];
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kolmaret::RegisterFontSubstitutes();

  SilentBeeper beeper;
  SilentPlayer player;
  DiscardingStore records;
  SilentNotifier notifier;
  ForgetfulGameStore games;
  NoFileChooser files;
  MainWindow window({beeper, player, records, notifier, games, files});
  kolmaret::GameSetup settings;
  settings.RotationRule = kolmaret::Rotation::Allowed;
  window.Model().SetSettings(settings);
  if (windowSize.isValid()) window.resize(windowSize);
  window.show();
  // The picture shows the marks whatever this machine's player chose.
  window.Board()->SetMarksShown(true);
  window.OnStart();

  if (reviewed) {
    if (!PlayScript(window, kMissedWinGame, false)) return 1;
  } else {
    if (!PlayScript(window, kGame, true)) return 1;
    if (window.State().Winner != 2) {
      std::fprintf(stderr, "the script should end with blue winning\n");
      return 1;
    }
  }

  window.Board()->FinishAnimation();
  QApplication::processEvents();
  if (reviewed) {
    const QImage picture = ReviewedPicture(window);
    if (picture.isNull()) return 1;
    if (!picture.save(QString::fromLocal8Bit(output), "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", output);
      return 1;
    }
    return 0;
  }
  const QImage whole = window.grab().toImage();
  const bool saved = windowSize.isValid()
                         ? whole.save(QString::fromLocal8Bit(output), "PNG")
                         : whole.scaled(277, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .save(QString::fromLocal8Bit(output), "JPG", 92);
  if (!saved) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return 1;
  }
  return 0;
}
