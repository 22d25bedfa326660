#pragma once
// Goals, a life's trends and "Undo last month": beside the game's own rules, kept in side files of the data
// folder (goals.json, trends.json, undo/), never in the save record, and never drawing a random number.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Module.h"

namespace vantorel {

// What the console asks of the goals module.
class GoalsConsole {
 public:
  virtual ~GoalsConsole() = default;
  // [{"id","title","progress","done","month"}, ...] in content order; month is null until reached.
  virtual nlohmann::ordered_json GoalsJson() = 0;
  // {"month":[...],"cash":[...],"netWorth":[...],"income":[...],"expenses":[...]}
  virtual nlohmann::ordered_json TrendsJson() = 0;
  // Takes the game back to before the last month advance; "" when done, else why not.
  virtual std::string Undo() = 0;
};

std::unique_ptr<Module> CreateGoalsModule(const ModuleServices& services, Registrar& registrar);

}  // namespace vantorel
