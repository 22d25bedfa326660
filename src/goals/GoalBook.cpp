/*
 * Keeps what a look at the current state cannot tell: which goals were reached, in which month,
 * and which debts were seen before they went. A check moves an id from the armed set to the
 * reached map, progress reads both, and the JSON functions carry them between runs. Validate has
 * to pass before FromJson, which tests no types itself.
 */
#include "goals/GoalBook.h"

#include <limits>

namespace vantorel::goals {

using nlohmann::json;

std::vector<size_t> GoalBook::Check(const std::vector<Goal>& goals, const SavedState& s, const GameSystems& cat,
                                    const Figures& f, bool* changed) {
  std::vector<size_t> now;
  for (size_t i = 0; i < goals.size(); ++i) {
    const Goal& g = goals[i];
    if (Reached(g.id)) continue;
    bool done = false;
    if (IsClearedMeasure(g.measure)) {
      // Paid off: a debt seen at an earlier check, and none left now.
      const bool owing = Debt(g.measure, s) > 0;
      if (owing) {
        // insert succeeds only the first time, so a debt that merely persists does not ask for
        // another write. A debt of 500 at one check and 0 at the next arms the goal, then reaches
        // it.
        if (armed_.insert(g.id).second) *changed = true;
      } else {
        done = armed_.count(g.id) != 0;
      }
    } else {
      done = MeasureValue(g.measure, s, cat, f) >= g.target;
    }
    if (!done) continue;
    reached_[g.id] = s.Month;
    armed_.erase(g.id);
    *changed = true;
    now.push_back(i);
  }
  return now;
}

int32_t GoalBook::ReachedMonth(const std::string& id) const {
  const auto it = reached_.find(id);
  return it == reached_.end() ? -1 : it->second;
}

double GoalBook::ProgressOf(const Goal& g, const SavedState& s, const GameSystems& cat, const Figures& f) const {
  if (Reached(g.id)) return 1;
  // Half means a debt was seen and is still open; paying part of it does not move the figure.
  if (IsClearedMeasure(g.measure)) return armed_.count(g.id) ? 0.5 : 0;
  return Progress(MeasureValue(g.measure, s, cat, f), g.target);
}

json GoalBook::ToJson() const {
  json reached = json::object();
  for (const auto& [id, month] : reached_) reached[id] = month;
  json armed = json::array();
  for (const std::string& id : armed_) armed.push_back(id);
  return json{{"reached", reached}, {"armed", armed}};
}

std::string GoalBook::Validate(const json& j) {
  if (!j.is_object()) return "not an object";
  if (!j.contains("reached") || !j["reached"].is_object()) return "no \"reached\" object";
  for (const auto& [id, month] : j["reached"].items()) {
    // Compared as 64 bits, so a month too large for int32 is refused here instead of being
    // narrowed in FromJson.
    if (!month.is_number_integer() || month.get<int64_t>() < 0 ||
        month.get<int64_t>() > std::numeric_limits<int32_t>::max())
      return "the month of \"" + id + "\" is not a month";
  }
  if (j.contains("armed")) {
    if (!j["armed"].is_array()) return "\"armed\" is not a list";
    for (const json& id : j["armed"])
      if (!id.is_string()) return "\"armed\" holds something that is not an id";
  }
  return {};
}

GoalBook GoalBook::FromJson(const json& j) {
  GoalBook b;
  for (const auto& [id, month] : j["reached"].items()) b.reached_[id] = month.get<int32_t>();
  if (j.contains("armed"))
    for (const json& id : j["armed"]) b.armed_.insert(id.get<std::string>());
  return b;
}

}  // namespace vantorel::goals
