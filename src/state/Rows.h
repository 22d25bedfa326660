#pragma once
// Row access that tolerates a selector pointing outside its table (a corrupted save): such a row reads as
// zero or empty instead of reading past the end.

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

// Splits at every `sep`, keeping empty parts: "a||b" gives "a", "", "b".
std::vector<std::string_view> SplitText(std::string_view text, char sep);

}  // namespace vantorel
