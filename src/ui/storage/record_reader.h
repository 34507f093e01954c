// SPDX-License-Identifier: MIT
// A won game read back from its DATA.txt, with the player's message when it cannot be.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

#include "game/game.h"
#include "record/record_file.h"
#include "ui/storage/file_error.h"

namespace kolmaret {

// A won game read back from its record file (DATA.txt), as ReadRecord
// (src/record) finds it: one game for each layout that fits, fig. A first,
// each played to its win; or why there is none.
struct RecordFileRead {
  std::vector<Game> candidates;  // one or two; empty on error
  std::optional<FileError> error;
};

// What is wrong with a record, told the player in the installed language.
FileError RecordFileError(const RecordError& error);

// Reads the bytes of a record file (see ReadRecord).
RecordFileRead ReadRecordText(QByteArrayView text);

// The same from a file, refused before reading when it is too large.
RecordFileRead ReadRecordFile(const QString& path);

}  // namespace kolmaret
