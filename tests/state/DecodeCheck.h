#pragma once
// What the decoder promises for any input, as the fuzz target checks it; the tests run it over the seeds.

#include <cstdint>
#include <span>
#include <vector>

#include "state/PlayerData.h"
#include "state/PlayerDataFast.h"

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
  return nullptr;
}

}  // namespace vantorel::testing
