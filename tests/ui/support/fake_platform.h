// SPDX-License-Identifier: MIT
// Fakes for the platform's side effects, which the tests count and script.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ui/platform/platform.h"

namespace kolmaret::testing {

// Points the program's settings at a folder of this test process's own, so
// a test neither reads nor changes the player's settings.
void UseTestSettings();

class CountingBeeper final : public Beeper {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

class CountingPlayer final : public SoundPlayer {
 public:
  void PlayFanfare() override { ++fanfares; }
  int fanfares = 0;
};

// Keeps the saved bytes in memory and answers as told.
class MemoryRecordStore final : public RecordStore {
 public:
  SaveReport Save(const QByteArray& bytes) override {
    saved.push_back(bytes);
    return answer;
  }
  std::vector<QByteArray> saved;
  SaveReport answer{SaveReport::Place::ProgramDirectory, QStringLiteral("DATA.txt"), {}};
};

class RecordingNotifier final : public Notifier {
 public:
  void Inform(QWidget*, const QString& text) override { messages << text; }
  QStringList messages;
};

// Keeps the game in memory; a game set aside moves to `setAside`.
class MemoryGameStore final : public GameStore {
 public:
  KeptGame Load() override { return {bytes, {}, QStringLiteral("autosave.kolmaret")}; }
  QString Keep(const QByteArray& kept) override {
    ++writes;
    if (!failure.isEmpty()) return failure;
    bytes = kept;
    return {};
  }
  void Forget() override { bytes.reset(); }
  QString SetAside() override {
    if (bytes) setAside.push_back(*bytes);
    bytes.reset();
    return QStringLiteral("autosave.kolmaret.damaged");
  }
  std::optional<QByteArray> bytes;
  std::vector<QByteArray> setAside;
  int writes = 0;
  QString failure;  // what Keep answers; empty: it keeps the game
};

// Answers with the next of its paths, or cancels when none is left.
class ScriptedFileChooser final : public FileChooser {
 public:
  QString ChooseOpen(QWidget*) override { return Next(); }
  QString ChooseSave(QWidget*) override { return Next(); }
  QStringList answers;

 private:
  QString Next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

// All the fakes, ready to hand to a window.
struct FakePlatform {
  FakePlatform() { UseTestSettings(); }

  CountingBeeper beeper;
  CountingPlayer player;
  MemoryRecordStore records;
  RecordingNotifier notifier;
  MemoryGameStore games;
  ScriptedFileChooser files;

  // The build's own modules: the network game is played for real.
  Platform Get(int searchThreads = 1) {
    return {beeper, player, records, notifier, games, files, {QStringLiteral(KOLMARET_MODULE_DIRECTORY)}, searchThreads};
  }
};

}  // namespace kolmaret::testing
