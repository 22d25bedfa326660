#pragma once
// Which goals were reached and in which month, and which "paid off" goals have seen their debt: the contents of
// goals.json. A goal once reached stays reached.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "goals/GoalRules.h"

namespace vantorel::goals {

class GoalBook {
 public:
  // Checks every goal against the state; returns the indices of the goals reached by this check, in goal order.
  // `changed` is set when the book changed (a goal reached, a debt first seen) and wants writing.
  std::vector<size_t> Check(const std::vector<Goal>& goals, const SavedState& s, const GameSystems& cat,
                            const Figures& f, bool* changed);

  bool Reached(const std::string& id) const { return reached_.count(id) != 0; }
  int32_t ReachedMonth(const std::string& id) const;
  // The goal's progress now, 0 to 1; a reached goal is 1.
  double ProgressOf(const Goal& g, const SavedState& s, const GameSystems& cat, const Figures& f) const;

  nlohmann::json ToJson() const;
  // "" when `j` is a book, else what is wrong with it.
  static std::string Validate(const nlohmann::json& j);
  // `j` must have passed Validate.
  static GoalBook FromJson(const nlohmann::json& j);

 private:
  std::map<std::string, int32_t> reached_;  // id -> month reached
  std::set<std::string> armed_;             // "paid off" goals whose debt was seen
};

}  // namespace vantorel::goals
