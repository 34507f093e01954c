// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

class QWidget;

namespace kolmaret {

// The system beep.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

// Takes a multimedia command such as "play SYOSYA.wav" and carries it out
// without waiting. A sound that cannot be played is no reason to stop a game.
class CommandPlayer {
 public:
  virtual ~CommandPlayer() = default;
  virtual void Execute(std::string_view command) = 0;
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

struct Platform {
  Beeper& beeper;
  CommandPlayer& player;
  RecordStore& records;
  Notifier& notifier;
};

}  // namespace kolmaret
