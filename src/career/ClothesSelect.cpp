/*
 * Stores the pressed clothes choice, announces it and brings the panel and the monthly expenses up
 * to date.
 */
#include "career/ClothesSelect.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/Arith.h"
#include "state/Rows.h"

namespace vantorel {

void ClothesSelect::ClothesButton(int32_t num) {
  // The state counts from 1, leaving 0 for no choice: button 2 stores 3, while the name is still
  // looked up by 2.
  store_.state.Current_Clothes = Add32(num, 1);
  const std::string message = "Started buying " + RowOr(cat_.Names_Clothes, num);
  play_.ShowNotice(message);
  play_.RecordHistoryItem(message);
  play_.RefreshPanel(panel::kClothes);
  play_.CalculateExpenses();
}

std::span<const CommandOf<ClothesSelect>> ClothesSelect::Commands() {
  static constexpr CommandOf<ClothesSelect> kCommands[] = {
      {"ClothesSelect.ClothesButton", &ClothesSelect::ClothesButton},
  };
  return kCommands;
}

}  // namespace vantorel
