// SPDX-License-Identifier: MIT
// The kolmaret_sound module: the only code that uses Qt Multimedia.
#include <QCoreApplication>
#include <QEventLoop>
#include <QSoundEffect>
#include <QTimer>

#include "ui/platform/wave_player.h"

namespace kolmaret {
namespace {

class SoundEffectPlayer final : public WavePlayer {
 public:
  SoundEffectPlayer() = default;
  ~SoundEffectPlayer() override;
  SoundEffectPlayer(const SoundEffectPlayer&) = delete;
  SoundEffectPlayer& operator=(const SoundEffectPlayer&) = delete;

  void Play(const QUrl& file) override {
    effect_.stop();
    effect_.setSource(file);
    effect_.play();
  }
  QUrl Source() const override { return effect_.source(); }

 private:
  // One effect serves the whole run.
  QSoundEffect effect_;
};

// Qt Multimedia 6.4 reads the file on its sample cache's own thread and has
// no way to call a load off. A QSoundEffect dropped mid-load leaves that load
// running: at exit the cache stops its thread under it, and the half-read
// file, its decoder and the reply feeding it are never freed (and a load that
// only starts once the application is gone warns about a null
// QCoreApplication). Ready or failed, the cache has let go of the file, so
// waiting for the status to leave Loading is enough; a complete wave gets
// there in milliseconds (a cut-off one never would, see IsCompleteWave). The
// news arrives as queued signals, hence the event loop; user input waits for
// the real one.
SoundEffectPlayer::~SoundEffectPlayer() {
  constexpr int kLoadWaitMs = 3000;
  if (effect_.status() != QSoundEffect::Loading || !QCoreApplication::instance()) return;
  QEventLoop loop;
  QObject::connect(&effect_, &QSoundEffect::statusChanged, &loop, [&] {
    if (effect_.status() != QSoundEffect::Loading) loop.quit();
  });
  QTimer::singleShot(kLoadWaitMs, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace
}  // namespace kolmaret

extern "C" Q_DECL_EXPORT void kolmaret_MakeWavePlayer(std::unique_ptr<kolmaret::WavePlayer>& made) {
  made = std::make_unique<kolmaret::SoundEffectPlayer>();
}
