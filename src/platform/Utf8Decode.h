#pragma once
// One well-formed UTF-8 sequence: its code point and length, or length 0 for anything else (a stray or
// overlong byte, a surrogate, a code point past U+10FFFF, a sequence cut short).

#include <cstddef>
#include <cstdint>

namespace vantorel {

struct Utf8Char {
  uint32_t codePoint = 0;
  size_t length = 0;
};

inline Utf8Char DecodeUtf8(const unsigned char* p, size_t left) {
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return {b0, 1};
  size_t n = 0;
  uint32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    cp = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    cp = b0 & 0x07u;
  } else {
    return {};
  }
  if (left < n) return {};
  for (size_t k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (p[k] & 0x3Fu);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return {};
  return {cp, n};
}

}  // namespace vantorel
