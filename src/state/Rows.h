#pragma once
// Row access that tolerates a selector pointing outside its table (a corrupted save): such a row reads as
// zero or empty instead of reading past the end.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

template <class T>
T RowOr(const std::vector<T>& table, int64_t row, T fallback = T{}) {
  if (row < 0 || static_cast<uint64_t>(row) >= table.size()) return fallback;
  return table[static_cast<size_t>(row)];
}

inline bool Flag(const std::vector<bool>& flags, int64_t row) { return RowOr(flags, row, false); }

// Calls f(i) for every set flag, lowest index first. The month walks a dozen flag arrays that are mostly
// false, twice: with libstdc++ a word of flags is read at once (its iterator's word pointer), elsewhere
// flag by flag.
template <class F>
void ForEachSet(const std::vector<bool>& flags, F&& f) {
  const size_t n = flags.size();
#if defined(__GLIBCXX__)
  using Word = std::_Bit_type;
  constexpr size_t kBits = sizeof(Word) * 8;
  const Word* word = flags.begin()._M_p;
  for (size_t base = 0; base < n; base += kBits, ++word) {
    Word w = *word;
    if (n - base < kBits) w &= (Word{1} << (n - base)) - 1;  // the last word's bits past the end
    while (w != 0) {
      f(base + static_cast<size_t>(std::countr_zero(w)));
      w &= w - 1;
    }
  }
#else
  for (size_t i = 0; i < n; ++i)
    if (flags[i]) f(i);
#endif
}

// Splits at every `sep`, keeping empty parts: "a||b" gives "a", "", "b".
std::vector<std::string_view> SplitText(std::string_view text, char sep);

}  // namespace vantorel
