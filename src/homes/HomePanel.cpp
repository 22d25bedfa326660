// The Home panel: the home lived in and, for every home, what living there or renting it out costs or earns.
#include <string>
#include <string_view>

#include "career/CareerIds.h"
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace career_ids;

// Scenes without the Home panel (the month engine's test scenes) have nothing to refresh.
void SetTextIf(Scene& scene, const std::string& id, std::string text) {
  const Scene::Handle h = scene.Find(id);
  if (h != Scene::kNone) scene.SetText(h, std::move(text));
}

std::string Monthly(std::string_view caption, int32_t amount) {
  return std::string(caption) + "$" + fmt::N0(amount) + " / month";
}

}  // namespace

void GamePlay::HomePanelUI() {
  const SavedState& s = S();
  if (s.Current_Home > 0) {
    const int64_t c = int64_t{s.Current_Home} - 1;
    SetTextIf(scene_, std::string(kHomeLabel), RowOr(cat_.Names_Home, c));
    SetTextIf(scene_, std::string(kHomeRent),
              Flag(s.Home_Owned, c) ? "Rent:  $0 / month" : Monthly("Rent:  ", RowOr(cat_.Home_Rent_Amount, c)));
  }
  for (size_t i = 0; i < cat_.Home_Rent_Amount.size(); ++i) {
    const int row = static_cast<int>(i);
    const int32_t r = cat_.Home_Rent_Amount[i];
    const bool owned = Flag(s.Home_Owned, row);
    std::string line1, line2 = Monthly("Bills Expenses:  ", r / 2);
    if (!owned) {
      line1 = Monthly("Rent Expense:  ", r);
    } else if (s.Current_Home == row + 1) {
      line1 = "Currently Living";
    } else {
      line1 = Monthly("Rent Income:  ", Mul32(r, 2));
      line2 = "Bills Expenses:  $0";
    }
    SetTextIf(scene_, RowId(kHomeRowPrefix, row, "Line1"), std::move(line1));
    SetTextIf(scene_, RowId(kHomeRowPrefix, row, "Line2"), std::move(line2));
    SetTextIf(scene_, RowId(kHomeRowPrefix, row, "LiveButton"), owned ? "Live" : "Rent");
    SetTextIf(scene_, RowId(kHomeRowPrefix, row, "TradeButton"), owned ? "Sell" : "Buy");
  }
}

}  // namespace vantorel
