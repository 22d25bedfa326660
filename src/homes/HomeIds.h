#pragma once
// Element ids of the Home panel, shared by its refresh, its controllers and the layout check. Rows are
// numbered from 0 in catalogue order: "HomePanel.Home3.Line1".

#include <string_view>

namespace vantorel::home_ids {

inline constexpr std::string_view kHomeLabel = "HomePanel.CurrentHome";
inline constexpr std::string_view kHomeRent = "HomePanel.Rent";
// + h, then ".Name", ".Line1", ".Line2", ".LiveButton", ".TradeButton"
inline constexpr std::string_view kHomeRowPrefix = "HomePanel.Home";

}  // namespace vantorel::home_ids
