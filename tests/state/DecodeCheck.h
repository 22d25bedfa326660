#pragma once
// What the decoder promises for any input, as the fuzz target checks it; the tests run it over the seeds.

#include <algorithm>
#include <cstdint>
#include <string>
#include <span>
#include <vector>

#include "state/PlayerData.h"
#include "state/PlayerDataFast.h"
#include "state/SaveRepair.h"

namespace vantorel::testing {

// Nothing when the promises hold, otherwise which one broke. Any input decodes or is refused with a reason;
// what decodes survives our own encoder (encoding its values and decoding again gives the same file). A record
// of another class may have any name, the empty one too: the format allows it. The fast path for our own
// layout never answers otherwise than the general decoder.
inline const char* BrokenDecodePromise(std::span<const uint8_t> bytes) {
  const DecodeResult d = DecodePlayerData(bytes);
  const DecodeResult general = DecodePlayerDataThroughGraph(bytes);
  if (d.status != general.status) return "the fast path and the general decoder disagree on the file";
  // Compared as encoded, so that a NaN read the same by both counts as the same.
  if (d.status == DecodeResult::Status::Ok &&
      (EncodePlayerData(d.data.values) != EncodePlayerData(general.data.values) ||
       d.data.present != general.data.present))
    return "the fast path and the general decoder read different values";
  if (d.status == DecodeResult::Status::Damaged && d.error.empty()) return "refused without a reason";
  if (d.status != DecodeResult::Status::Ok) return nullptr;
  const std::vector<uint8_t> once = EncodePlayerData(d.data.values);
  const DecodeResult again = DecodePlayerData(once);
  if (again.status != DecodeResult::Status::Ok) return "our own encoding of it does not decode";
  if (EncodePlayerData(again.data.values) != once) return "our own encoding of it does not read back the same";
  // The load's repair leaves a state the game loads as it is. Two faults outlast it by design: a loan with no
  // asset entry is kept (still owed), and price histories are drawn afresh by the game start, not the repair.
  SavedState state, mirror = MakeBlankState();
  const RepairReport first = ApplyLoadedRecord(d.data, state, mirror);
  // A member the game does not know changes nothing, so it is listed but not told.
  const bool changed = std::any_of(first.repaired.begin(), first.repaired.end(),
                                   [](const RepairReport::Item& item) { return !item.field.empty(); });
  if (changed && first.told.empty()) return "a repair was made without a word to the player";
  PlayerData repaired;
  repaired.values = state;
  repaired.present.fill(true);
  SavedState state2, mirror2 = MakeBlankState();
  for (const RepairReport::Item& item : ApplyLoadedRecord(repaired, state2, mirror2).repaired) {
    if (item.field == "Stocks_Owned_Price") continue;
    if (item.field == "Liabilities" && item.what.find("has no asset entry") != std::string::npos) continue;
    return "a repaired state needs repair again";
  }
  return nullptr;
}

}  // namespace vantorel::testing
