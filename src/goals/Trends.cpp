/*
 * Holds a life's monthly points in rising month order and turns them into five parallel JSON lists
 * and back. Append keeps the order and the size limit; Validate checks the same two rules on a
 * loaded file, and FromJson relies on them.
 */
#include "goals/Trends.h"

#include <array>

namespace vantorel::goals {

using nlohmann::json;

namespace {
// "month" has to stay first: Validate takes from it the length the other lists must match.
constexpr std::array<const char*, 5> kSeries = {"month", "cash", "netWorth", "income", "expenses"};
}

void Trends::Append(const TrendPoint& p) {
  while (!points_.empty() && points_.back().month >= p.month) points_.pop_back();
  points_.push_back(p);
  if (points_.size() > kMaxPoints) Thin();
}

// Drops every second point of the older half, keeping the oldest: the newest months stay month by month.
void Trends::Thin() {
  // With 1,201 points the older part is 600: 300 of them stay, beside 601 newer ones, which leaves
  // 901. The next thinning comes 300 months later.
  const size_t older = points_.size() / 2;
  std::vector<TrendPoint> out;
  out.reserve(points_.size());
  for (size_t i = 0; i < points_.size(); ++i)
    if (i >= older || i % 2 == 0) out.push_back(points_[i]);
  points_ = std::move(out);
}

nlohmann::ordered_json Trends::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const char* key : kSeries) j[key] = nlohmann::ordered_json::array();
  for (const TrendPoint& p : points_) {
    j["month"].push_back(p.month);
    j["cash"].push_back(p.cash);
    j["netWorth"].push_back(p.netWorth);
    j["income"].push_back(p.income);
    j["expenses"].push_back(p.expenses);
  }
  return j;
}

std::string Trends::Validate(const json& j) {
  if (!j.is_object()) return "not an object";
  size_t n = 0;
  for (size_t k = 0; k < kSeries.size(); ++k) {
    const char* key = kSeries[k];
    if (!j.contains(key) || !j[key].is_array()) return std::string("no \"") + key + "\" list";
    if (k == 0) n = j[key].size();
    if (j[key].size() != n) return std::string("\"") + key + "\" is not as long as \"month\"";
    // The parser stores non-negative numbers as unsigned, so one above the int64 maximum has to be
    // refused before it is read as int64_t.
    for (const json& v : j[key])
      if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > 0x7fffffffffffffffull))
        return std::string("\"") + key + "\" holds something that is not a whole number of dollars";
  }
  if (n > kMaxPoints) return "more than " + std::to_string(kMaxPoints) + " months";
  // Starting at -1 admits month 0 and refuses negative ones. The upper limit keeps the cast to
  // int32_t in FromJson exact.
  int64_t last = -1;
  for (const json& m : j["month"]) {
    const int64_t v = m.get<int64_t>();
    if (v <= last || v > 0x7fffffff) return "the months are not in order";
    last = v;
  }
  return {};
}

Trends Trends::FromJson(const json& j) {
  Trends t;
  for (size_t i = 0; i < j["month"].size(); ++i) {
    TrendPoint p;
    p.month = static_cast<int32_t>(j["month"][i].get<int64_t>());
    p.cash = j["cash"][i].get<int64_t>();
    p.netWorth = j["netWorth"][i].get<int64_t>();
    p.income = j["income"][i].get<int64_t>();
    p.expenses = j["expenses"][i].get<int64_t>();
    t.points_.push_back(p);
  }
  return t;
}

}  // namespace vantorel::goals
