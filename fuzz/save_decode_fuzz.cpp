// Any input must decode or be refused with a reason, within the sanitizers' and the fuzzer's memory limits.
// What decodes must survive our own encoder: encoding its values and decoding again gives the same file.

#include <cstddef>
#include <cstdint>
#include <span>

#include "state/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vantorel::DecodeResult;
  const DecodeResult d = vantorel::DecodePlayerData(std::span<const uint8_t>(data, size));
  if (d.status == DecodeResult::Status::Damaged && d.error.empty()) __builtin_trap();
  if (d.status == DecodeResult::Status::OtherClass && d.className.empty()) __builtin_trap();
  if (d.status == DecodeResult::Status::Ok) {
    const std::vector<uint8_t> once = vantorel::EncodePlayerData(d.data.values);
    const DecodeResult again = vantorel::DecodePlayerData(once);
    if (again.status != DecodeResult::Status::Ok) __builtin_trap();
    if (vantorel::EncodePlayerData(again.data.values) != once) __builtin_trap();
  }
  return 0;
}
