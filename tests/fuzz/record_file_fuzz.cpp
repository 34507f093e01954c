// SPDX-License-Identifier: MIT
// libFuzzer target for the DATA.txt reader: any bytes give a record that
// fits one or two layouts, each replayed to a win, or an error, never both;
// and the record written back from the moves reads to the same fits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/record_file.h"
#include "rules/play.h"
#include "state/new_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kolmaret::RecordRead read = kolmaret::ReadRecord(std::string_view(reinterpret_cast<const char*>(data), size));
  if (read.record.has_value() == read.error.has_value()) std::abort();
  if (!read.record) return 0;
  const kolmaret::Record& record = *read.record;
  if (record.fits.empty() || record.fits.size() > 2) std::abort();
  for (const kolmaret::RecordFit& fit : record.fits) {
    if (fit.end.Winner == 0) std::abort();
    kolmaret::GameState state;
    kolmaret::StartGame(state, fit.settings);
    for (const kolmaret::Move move : record.moves) {
      const kolmaret::Outcome outcome = kolmaret::Play(state, fit.settings, move);
      if (outcome != kolmaret::Outcome::Played && outcome != kolmaret::Outcome::Won) std::abort();
    }
    if (!(state == fit.end)) std::abort();
  }
  const kolmaret::RecordRead again = kolmaret::ReadRecord(kolmaret::RecordFileText(record.moves));
  if (!again.record || again.record->moves != record.moves || again.record->fits.size() != record.fits.size()) std::abort();
  return 0;
}
