// SPDX-License-Identifier: MIT
// Plays a short scripted game in the real main window, blue winning after a
// shift and a rotation, and writes the window as the rules window's 277 × 200
// JPEG; or, given a window size, the whole window at that size as a PNG (the
// README's picture of the resized window).
// Usage: rules_screenshot OUTPUT.jpg | rules_screenshot --window WIDTHxHEIGHT OUTPUT.png
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdio>
#include <string_view>

#include "rules/move.h"
#include "ui/widgets/fonts.h"
#include "ui/board/board_view.h"
#include "ui/app/main_window.h"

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

}  // namespace

int main(int argc, char* argv[]) {
  QSize windowSize;
  if (argc == 4 && std::string_view(argv[1]) == "--window") {
    int width = 0;
    int height = 0;
    if (std::sscanf(argv[2], "%dx%d", &width, &height) == 2) windowSize = QSize(width, height);
  }
  if (argc != 2 && !windowSize.isValid()) {
    std::fprintf(stderr, "usage: %s OUTPUT.jpg | %s --window WIDTHxHEIGHT OUTPUT.png\n", argv[0], argv[0]);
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

  for (std::size_t step = 0; step < kGame.size(); ++step) {
    const int before = window.State().MoveCount;
    const auto move = kolmaret::ParseMove(kGame[step]).move;
    if (move) window.Play(*move);
    const bool last = step + 1 == kGame.size();
    const bool accepted = last ? window.State().Winner != 0 : window.State().MoveCount == before + 1;
    if (!accepted) {
      std::fprintf(stderr, "move %zu of the script was not played as planned\n", step + 1);
      return 1;
    }
  }
  if (window.State().Winner != 2) {
    std::fprintf(stderr, "the script should end with blue winning\n");
    return 1;
  }

  window.Board()->FinishAnimation();
  QApplication::processEvents();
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
