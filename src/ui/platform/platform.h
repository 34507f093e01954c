// SPDX-License-Identifier: MIT
// The side effects behind small interfaces: beep, fanfare, record, kept game, files, messages.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class QWidget;

namespace kolmaret {

// The system beep.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

// Plays the fanfare of a won game without waiting. A sound that cannot be
// played is no reason to stop a game.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void PlayFanfare() = 0;
};

struct SaveReport {
  enum class Place { ProgramDirectory, FallbackDirectory, NotSaved };
  Place place = Place::NotSaved;
  QString path;   // where the record went, or where it was meant to go
  QString error;  // why the last attempt failed
};

// Keeps the record of a won game as DATA.txt, whole or not at all.
class RecordStore {
 public:
  virtual ~RecordStore() = default;
  virtual SaveReport Save(const QByteArray& bytes) = 0;
};

// Tells the player something that needs an answer before play goes on.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void Inform(QWidget* parent, const QString& text) = 0;
};

// What the game store holds: the bytes of the kept game file, or why they
// could not be read; neither when no game is kept.
struct KeptGame {
  std::optional<QByteArray> bytes;
  QString error;
  QString path;  // where the kept game lives, for the player's messages
};

// Keeps the game under way between runs of the program, so that a game cut
// short (even by a crash) can be taken up again. Writes are whole or not at
// all: a write cut short leaves the previous game.
class GameStore {
 public:
  virtual ~GameStore() = default;
  virtual KeptGame Load() = 0;
  // An empty string when the game is kept, else why not.
  virtual QString Keep(const QByteArray& bytes) = 0;
  // A won game is over: nothing is left to take up.
  virtual void Forget() = 0;
  // Moves a kept game that cannot be read out of the way, keeping its bytes
  // for the player; gives where it went, or an empty string.
  virtual QString SetAside() = 0;
};

// Asks the player for a file to open or a name to save under; an empty
// string when they cancel.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual QString ChooseOpen(QWidget* parent) = 0;
  virtual QString ChooseSave(QWidget* parent) = 0;
};

struct Platform {
  Beeper& beeper;
  SoundPlayer& player;
  RecordStore& records;
  Notifier& notifier;
  GameStore& games;
  FileChooser& files;
  // Where the program's modules are looked for, in turn.
  QStringList moduleDirectories;
  // Threads for the strongest computer player and the hint; the weaker
  // levels search alone, so that each plays the same way every time.
  int searchThreads = 1;
};

// The function `symbol` of module `name` (a file name without its suffix),
// from the first of `directories` that has it; null when none has. A module
// once loaded stays loaded.
QFunctionPointer ModuleFunction(const QStringList& directories, const char* name, const char* symbol);

}  // namespace kolmaret
