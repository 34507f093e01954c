// SPDX-License-Identifier: MIT
// Plays a short scripted game in the real main window, blue winning after a
// shift and a rotation, and writes the window as the rules window's 277 × 200
// JPEG. Usage: rules_screenshot OUTPUT.jpg
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <variant>
#include <vector>

#include "state/board.h"
#include "ui/fonts.h"
#include "ui/main_window/form1.h"

namespace {

using kolmaret::Form1;

class SilentBeeper final : public kolmaret::Beeper {
 public:
  void Beep() override {}
};

class SilentPlayer final : public kolmaret::CommandPlayer {
 public:
  void Execute(std::string_view) override {}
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

// A piece on base cell (column, row), on whichever tier is topmost there.
struct Place {
  int column;
  int row;
};
struct Shift {
  int button;  // Label4 index
};
struct Rotate {
  int button;  // Label3 index
};
using Move = std::variant<Place, Shift, Rotate>;

// Red moves first. Blue builds along the top row of the base board, which no
// move of tiers 3 to 5 can reach, and completes it with the last move.
const std::vector<Move> kGame{
    Place{3, 3}, Place{1, 1}, Place{4, 4}, Place{2, 1}, Place{1, 5}, Place{5, 2}, Place{3, 5}, Place{3, 1},
    Place{6, 3}, Place{2, 6}, Shift{14},   Place{6, 5}, Rotate{2},   Place{4, 1}, Place{5, 4}, Place{5, 1},
};

int TopTierAt(const kolmaret::GameState& state, int column, int row) {
  int top = 1;
  for (int tier = 1; tier <= kolmaret::kTierCount; ++tier) {
    const int x = column - state.TierX(tier) + 1;
    const int y = row - state.TierY(tier) + 1;
    const int side = kolmaret::TierSide(tier);
    if (x >= 1 && x <= side && y >= 1 && y <= side) top = tier;
  }
  return top;
}

void Play(Form1& window, const Move& move) {
  if (const auto* place = std::get_if<Place>(&move)) {
    const auto& state = window.State();
    const int tier = TopTierAt(state, place->column, place->row);
    const int side = kolmaret::TierSide(tier);
    const int x = place->column - state.TierX(tier) + 1;
    const int y = place->row - state.TierY(tier) + 1;
    window.ImageClick(tier, (y - 1) * side + (x - 1));
  } else if (const auto* shift = std::get_if<Shift>(&move)) {
    window.Label4_Click(shift->button);
  } else {
    window.Label3_Click(std::get<Rotate>(move).button);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kolmaret::RegisterFontSubstitutes();

  SilentBeeper beeper;
  SilentPlayer player;
  DiscardingStore records;
  SilentNotifier notifier;
  Form1 window({beeper, player, records, notifier});
  window.Settings().RotationRule = kolmaret::Rotation::Allowed;
  window.show();
  window.StartMenuClick();

  for (std::size_t step = 0; step < kGame.size(); ++step) {
    const int before = window.State().MoveCount;
    Play(window, kGame[step]);
    const bool last = step + 1 == kGame.size();
    const bool accepted = last ? window.State().GameOver != 0 : window.State().MoveCount == before + 1;
    if (!accepted) {
      std::fprintf(stderr, "move %zu of the script was not played as planned\n", step + 1);
      return 1;
    }
  }
  if (window.State().Winner != 2) {
    std::fprintf(stderr, "the script should end with blue winning\n");
    return 1;
  }

  QApplication::processEvents();
  const QImage shot = window.grab().toImage().scaled(277, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (!shot.save(QString::fromLocal8Bit(argv[1]), "JPG", 92)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
