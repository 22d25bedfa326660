/*
 * Counts, cuts and escapes text that may hold broken UTF-8, without rejecting it. Counting and
 * cutting look only at which bytes are continuations, so they agree on where a code point starts,
 * while escaping decodes each sequence strictly.
 */
#include "platform/Utf8Text.h"

#include <cstdint>
#include <utility>

namespace vantorel {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The code point of the well-formed sequence at text[at] and its length; length 0 if it is not one.
std::pair<uint32_t, size_t> DecodeAt(std::string_view text, size_t at) {
  // The caller must pass at < text.size(), as the first byte is read unchecked.
  const auto b0 = static_cast<unsigned char>(text[at]);
  if (b0 < 0x80) return {b0, 1};
  size_t n = 0;
  uint32_t cp = 0;
  // C0 and C1 could only begin overlong forms, so they fall through to the failure branch.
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
    return {0, 0};
  }
  if (text.size() - at < n) return {0, 0};
  for (size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(text[at + k]);
    if (!IsContinuation(b)) return {0, 0};
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // E0 80 80 decodes to 0, below 0x800, and is refused as overlong; ED A0 80 gives the surrogate
  // D800.
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return {0, 0};
  return {cp, n};
}

void AppendHex(std::string& out, const char* prefix, uint32_t v, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += prefix;
  // Starts at the highest digit: 0x9f with 4 digits uses shifts 12, 8, 4 and 0 and gives "009f".
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(v >> shift) & 15];
}

}  // namespace

size_t CountCodePoints(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (i == 0 || !IsContinuation(static_cast<unsigned char>(text[i]))) ++count;
  return count;
}

std::string_view CutToCodePoints(std::string_view text, size_t maxCodePoints) {
  const size_t maxBytes = maxCodePoints * 4;
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes do not raise count, so this byte limit is what stops a long run of them.
    // For a limit of 1, "a" followed by five stray bytes is cut after 4 bytes.
    if (i == maxBytes) {
      // Never inside a sequence (at most three bytes back to its start); a longer run of stray bytes is cut.
      size_t cut = i;
      for (int k = 0; k < 3 && cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut])); ++k) --cut;
      return text.substr(0, IsContinuation(static_cast<unsigned char>(text[cut])) ? i : cut);
    }
    if (IsContinuation(static_cast<unsigned char>(text[i])) && i > 0) continue;
    if (count == maxCodePoints) return text.substr(0, i);
    ++count;
  }
  return text;
}

std::string EscapeForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto [cp, n] = DecodeAt(text, i);
    if (n == 0) {
      AppendHex(out, "\\x", static_cast<unsigned char>(text[i]), 2);
      // Skips a single byte, so a good sequence right after a bad byte is still decoded.
      ++i;
      continue;
    }
    if (cp == '\\')
      out += "\\\\";
    else if (cp < 0x20 || cp == 0x7F)
      AppendHex(out, "\\x", cp, 2);
    else if (cp >= 0x80 && cp <= 0x9F)
      AppendHex(out, "\\u", cp, 4);
    else
      out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace vantorel
