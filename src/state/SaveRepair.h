#pragma once
// Steps 2 to 5 of the load: a decoded record into the process-wide state and the mirror, arrays repaired.

#include <string>
#include <vector>

#include "state/PlayerData.h"

namespace vantorel {

struct RepairReport {
  struct Item {
    std::string field;  // state name
    std::string what;   // "absent" or "length 15, expected 17"
  };
  std::vector<Item> repaired;
  // Stocks_Owned_Price was absent or repaired, or one of its texts is not twelve numbers: the caller draws
  // fresh price histories as for a new game. The texts of a month-0 record are not checked: the game start
  // draws them for a new game anyway.
  bool needFreshStockPrices = false;
};

// Applies the record as the load sequence says: lists, the seventeen arrays, the single values, the six taxi
// arrays. An absent array other than the taxi arrays is treated like one of the wrong length (a blank array of
// the expected length in the state). The mirror takes what the record holds where the sequence says so.
// A taxi business the game could not have made (cabs beyond five a garage or the limits, garages or cabs
// without an office) is cut back to what it can be, in the state, with one report item per fault.
RepairReport ApplyLoadedRecord(const PlayerData& record, SavedState& state, SavedState& mirror);

// True if the text is twelve numbers joined by "|".
bool IsPriceHistory(const Text& text);

}  // namespace vantorel
