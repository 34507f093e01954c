// SPDX-License-Identifier: MIT
// The sound module's edge: a wave player loaded only when the first fanfare plays.
#pragma once

#include <QUrl>
#include <memory>

namespace kolmaret {

// Plays one wave file at a time without waiting. It lives in a module of its
// own (kolmaret_sound), which the program loads at the first fanfare: linking
// Qt Multimedia into the program would load it, and the twenty-odd libraries
// it needs (PulseAudio, codecs, Kerberos), at every start, before the window
// shows, for a sound that plays only when a game is won.
class WavePlayer {
 public:
  virtual ~WavePlayer() = default;
  virtual void Play(const QUrl& file) = 0;
  // The file last handed to Qt to play, or an empty URL.
  virtual QUrl Source() const = 0;
};

// The module's file name without the platform's suffix, and the function it
// exports to make its player.
inline constexpr char kSoundModuleName[] = "kolmaret_sound";
inline constexpr char kMakeWavePlayerSymbol[] = "kolmaret_MakeWavePlayer";
using MakeWavePlayerFunction = void (*)(std::unique_ptr<WavePlayer>& made);

}  // namespace kolmaret
