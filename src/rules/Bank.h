#pragma once
// The bank's monthly interest: 0.15 per cent of a balance of at least $1,000, in single precision, truncated.

#include <cstdint>

#include "platform/Arith.h"

namespace vantorel::rules {

inline int64_t Interest(int64_t bank) {
  return bank < 1000 ? 0 : TruncToInt64(static_cast<float>(bank) * 0.0015f);
}

}  // namespace vantorel::rules
