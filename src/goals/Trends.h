#pragma once
// A life's trends: each month's cash, net worth, income and expenses, the contents of trends.json. Every month
// is kept up to kMaxPoints; past that the older half is thinned to every other month, so a long life keeps its
// whole shape in a bounded file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vantorel::goals {

struct TrendPoint {
  int32_t month = 0;
  int64_t cash = 0, netWorth = 0, income = 0, expenses = 0;
};

class Trends {
 public:
  static constexpr size_t kMaxPoints = 1200;

  // Appends a month; a month at or before the newest one replaces every point from it on (a game taken back).
  void Append(const TrendPoint& p);
  const std::vector<TrendPoint>& Points() const { return points_; }

  nlohmann::ordered_json ToJson() const;  // {"month":[...],"cash":[...],"netWorth":[...],"income":[...],"expenses":[...]}
  // "" when `j` is a trends file, else what is wrong with it.
  static std::string Validate(const nlohmann::json& j);
  static Trends FromJson(const nlohmann::json& j);  // `j` must have passed Validate

 private:
  void Thin();
  std::vector<TrendPoint> points_;
};

}  // namespace vantorel::goals
