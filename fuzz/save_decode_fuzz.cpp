// Any input must keep the decoder's promises (tests/state/DecodeCheck.h), within the sanitizers' and the
// fuzzer's memory limits.

#include <cstddef>
#include <cstdint>
#include <span>

#include "state/DecodeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (vantorel::testing::BrokenDecodePromise(std::span<const uint8_t>(data, size))) __builtin_trap();
  return 0;
}
