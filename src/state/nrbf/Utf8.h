#pragma once
// UTF-8 as the save format carries texts: well-formed sequences only, no surrogates.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantorel::nrbf {

// Length of the UTF-8 sequence starting at p[0], or 0 if it is not a well-formed one.
size_t Utf8SequenceLength(const uint8_t* p, size_t left);
// True if all of `bytes` is well-formed UTF-8; otherwise false with *badAt the offset of the first fault.
bool ValidUtf8(std::span<const uint8_t> bytes, size_t* badAt);
// The text with every ill-formed byte replaced by U+FFFD, so that what we write always reads back.
std::string ToValidUtf8(std::string_view text);

}  // namespace vantorel::nrbf
