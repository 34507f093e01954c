// SPDX-License-Identifier: MIT
// The platform's interfaces on the real desktop: beep, fanfare, record, kept game, dialogs.
#pragma once

#include <QStringList>
#include <QUrl>
#include <memory>

#include "ui/platform/platform.h"
#include "ui/platform/wave_player.h"

namespace kolmaret {

// Whether `path` holds a RIFF wave whose format chunk and whole data chunk
// are in the file. Qt 6.4 waits for ever on a wave that ends before its
// header or data does: the load never finishes, never fails, and keeps Qt's
// loading thread busy until the program ends. So such a file is passed over
// before Qt sees it, as a missing one is.
bool IsCompleteWave(const QString& path);

class SystemBeeper final : public Beeper {
 public:
  void Beep() override;
};

// The fanfare's file, which a player may swap for their own.
inline constexpr char kFanfareFileName[] = "SYOSYA.wav";

// `programDirectory` with `separator` appended unless it already ends in
// one, ready for a file name.
QString MyPath(const QString& programDirectory, QChar separator);

// Plays sound files through Qt Multimedia, looking each name up in each of
// `searchDirectories` in turn. Qt Multimedia comes with the kolmaret_sound
// module, looked for in each of `moduleDirectories` at the first sound, not
// at start-up (see WavePlayer). A missing or broken file, or a missing
// module, is passed over: the game end must never wait for or stumble over
// the sound. Going away lets a sound that is still loading finish first (for
// a short while at most), so no load outlives the player or the application.
class SoundFilePlayer final : public SoundPlayer {
 public:
  SoundFilePlayer(QStringList searchDirectories, QStringList moduleDirectories);
  ~SoundFilePlayer() override;
  SoundFilePlayer(const SoundFilePlayer&) = delete;
  SoundFilePlayer& operator=(const SoundFilePlayer&) = delete;
  void PlayFanfare() override;
  void Play(const QString& fileName);

  // The file Play(fileName) would play, or an empty string.
  QString Locate(const QString& fileName) const;
  QString FanfareFile() const { return Locate(QString::fromLatin1(kFanfareFileName)); }
  // The file last handed to Qt to play, or an empty URL: a file passed over
  // never gets this far.
  QUrl Source() const { return wave_ ? wave_->Source() : QUrl(); }

 private:
  QStringList searchDirectories_;
  QStringList moduleDirectories_;
  bool moduleTried_ = false;
  // Made at the first sound, not at start-up: loading Qt Multimedia and
  // setting up audio output cost more than the rest of the window.
  std::unique_ptr<WavePlayer> wave_;
};

// Writes DATA.txt into the program directory and, when that directory cannot
// take it (a system-wide install, a full disk), into the player's own data
// directory instead.
class RecordFileStore final : public RecordStore {
 public:
  RecordFileStore(QString programDirectory, QString fallbackDirectory);
  SaveReport Save(const QByteArray& bytes) override;

 private:
  QString programDirectory_;
  QString fallbackDirectory_;
};

// Keeps the game under way as autosave.kolmaret in the player's data
// directory.
class AutosaveFileStore final : public GameStore {
 public:
  explicit AutosaveFileStore(QString directory);
  KeptGame Load() override;
  QString Keep(const QByteArray& bytes) override;
  void Forget() override;
  QString SetAside() override;

  QString Path() const;

 private:
  QString directory_;
};

// The desktop's own open and save dialogs, starting in the folder the player
// last used (kept in the settings between runs).
class DialogFileChooser final : public FileChooser {
 public:
  QString ChooseOpen(QWidget* parent) override;
  QString ChooseSave(QWidget* parent) override;
};

class MessageBoxNotifier final : public Notifier {
 public:
  void Inform(QWidget* parent, const QString& text) override;
};

}  // namespace kolmaret
