// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

#include "game/game.h"
#include "ui/storage/file_error.h"

namespace kolmaret {

// A won game read back from its record file (DATA.txt). The record names
// neither the layout nor the rotation rule: turns are allowed when it holds
// one, and the layout is any under which every move is legal and the last
// one wins. When both layouts fit, both games are given, fig. A first, and
// the player has to choose; the colours are the default pair.
struct RecordFileRead {
  std::vector<Game> candidates;  // one or two, each played to its win; empty on error
  std::optional<FileError> error;
};

// Reads the bytes of a record file. Lines end in CR LF or LF alone, and one
// empty line may follow the last move; nothing else is let through.
RecordFileRead ReadRecordText(QByteArrayView text);

// The same from a file, refused before reading when it is too large.
RecordFileRead ReadRecordFile(const QString& path);

}  // namespace kolmaret
