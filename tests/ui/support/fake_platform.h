// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "ui/platform/platform.h"

namespace kolmaret::testing {

class CountingBeeper final : public Beeper {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

class RecordingPlayer final : public CommandPlayer {
 public:
  void Execute(std::string_view command) override { commands.emplace_back(command); }
  std::vector<std::string> commands;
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

// All four fakes, ready to hand to a window.
struct FakePlatform {
  CountingBeeper beeper;
  RecordingPlayer player;
  MemoryRecordStore records;
  RecordingNotifier notifier;

  Platform Get() { return {beeper, player, records, notifier}; }
};

}  // namespace kolmaret::testing
