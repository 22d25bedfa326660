#pragma once
// Ids of the elements of a row: the prefix, the row's number from 0, then the part ("HomePanel.Home3.Line1").

#include <string>
#include <string_view>

namespace vantorel {

inline std::string RowId(std::string_view prefix, int row, std::string_view part = {}) {
  std::string id(prefix);
  id += std::to_string(row);
  if (!part.empty()) {
    id += '.';
    id += part;
  }
  return id;
}

}  // namespace vantorel
