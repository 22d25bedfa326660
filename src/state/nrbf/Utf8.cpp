#include "state/nrbf/Utf8.h"

#include "platform/Utf8Decode.h"

#include <cstring>

namespace vantorel::nrbf {

size_t Utf8SequenceLength(const uint8_t* p, size_t left) { return DecodeUtf8(p, left).length; }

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
