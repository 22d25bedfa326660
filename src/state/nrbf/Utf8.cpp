#include "state/nrbf/Utf8.h"

#include <cstring>

namespace vantorel::nrbf {

// Length of the UTF-8 sequence starting at p[0], or 0 if it is not a well-formed one.
size_t Utf8SequenceLength(const uint8_t* p, size_t left) {
  const uint8_t b0 = p[0];
  if (b0 < 0x80) return 1;
  size_t n;
  uint32_t cp;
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
    return 0;
  }
  if (left < n) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[k] & 0x3Fu);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

bool ValidUtf8(std::span<const uint8_t> bytes, size_t* badAt) {
  size_t i = 0;
  while (i < bytes.size()) {
    // Most texts are plain ASCII: eight bytes at a time while no byte has its high bit set.
    while (i + 8 <= bytes.size()) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i == bytes.size()) break;
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    const size_t n = Utf8SequenceLength(bytes.data() + i, bytes.size() - i);
    if (n == 0) {
      if (badAt) *badAt = i;
      return false;
    }
    i += n;
  }
  return true;
}

std::string ToValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t n = Utf8SequenceLength(p + i, text.size() - i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD, as .NET's encoder writes for what it cannot encode
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace vantorel::nrbf
