#pragma once
// Byte compares and copies of the short texts the month reads again each month (entries, share histories),
// done with a few fixed-size loads and stores instead of a call: the lengths are known, the call costs more
// than the bytes.

#include <cstddef>
#include <cstring>

namespace vantorel {

#if defined(__GNUC__)
#define VANTOREL_ALWAYS_INLINE [[gnu::always_inline]]
#else
#define VANTOREL_ALWAYS_INLINE
#endif

// Whether the n bytes at a and b are equal: two overlapping windows of a fixed size up to 128 bytes. Inline in
// its loops, where a call would cost as much as the compare.
VANTOREL_ALWAYS_INLINE inline bool SameBytes(const char* a, const char* b, size_t n) {
  if (n > 128) return std::memcmp(a, b, n) == 0;
  if (n >= 64) return std::memcmp(a, b, 64) == 0 && std::memcmp(a + n - 64, b + n - 64, 64) == 0;
  if (n >= 32) return std::memcmp(a, b, 32) == 0 && std::memcmp(a + n - 32, b + n - 32, 32) == 0;
  if (n >= 16) return std::memcmp(a, b, 16) == 0 && std::memcmp(a + n - 16, b + n - 16, 16) == 0;
  if (n >= 8) return std::memcmp(a, b, 8) == 0 && std::memcmp(a + n - 8, b + n - 8, 8) == 0;
  return std::memcmp(a, b, n) == 0;
}

// Copies n bytes from `from` to `to` (not overlapping) the same way.
inline void CopyBytes(char* to, const char* from, size_t n) {
  if (n > 128) {
    std::memcpy(to, from, n);
  } else if (n >= 64) {
    std::memcpy(to, from, 64);
    std::memcpy(to + n - 64, from + n - 64, 64);
  } else if (n >= 32) {
    std::memcpy(to, from, 32);
    std::memcpy(to + n - 32, from + n - 32, 32);
  } else {
    std::memcpy(to, from, n);
  }
}

}  // namespace vantorel
