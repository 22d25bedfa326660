#pragma once
// A quick 32-bit hash of a short text for the game's own open-addressed tables (the scene's ids): eight bytes a
// step, a multiply and a shift each, and a final mix, since such texts share long prefixes ("JobsPanel.") and
// differ in their last bytes, which must reach the low bits a table's index is taken from. Not for anything an
// adversary could aim at beyond a slower lookup.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vantorel {

inline uint32_t HashText(std::string_view text) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ text.size();
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, text.data() + at, text.size() - at);
  h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 29;
  h *= 0xff51afd7ed558ccdull;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

}  // namespace vantorel
