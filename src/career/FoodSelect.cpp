#include "career/FoodSelect.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "state/Rows.h"

namespace vantorel {

// Choosing the current food again repeats the message: there is nothing to refuse.
void FoodSelect::FoodButton(int32_t num) {
  store_.state.Current_Food = num;
  const std::string message = "Started eating at " + RowOr(cat_.Names_Food, num);
  play_.ShowNotice(message);
  play_.RecordHistoryItem(message);
  play_.RefreshPanel(panel::kFood);
  play_.CalculateExpenses();
}

std::span<const CommandOf<FoodSelect>> FoodSelect::Commands() {
  static constexpr CommandOf<FoodSelect> kCommands[] = {
      {"FoodSelect.FoodButton", &FoodSelect::FoodButton},
  };
  return kCommands;
}

}  // namespace vantorel
