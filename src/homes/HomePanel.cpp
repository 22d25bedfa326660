// The Home panel: the home lived in and, for every home, what living there or renting it out costs or earns.
#include "homes/HomePanel.h"

#include <string>
#include <string_view>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "homes/HomeIds.h"
#include "platform/Arith.h"
#include "platform/ElementIds.h"
#include "platform/NumberFormat.h"
#include "rules/Homes.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace home_ids;

// Builds one money line; the caption brings its own colon and spacing, so 1,200 after "Rent:  "
// reads "Rent:  $1,200 / month".
std::string Monthly(std::string_view caption, int32_t amount) {
  return std::string(caption) + "$" + fmt::N0(amount) + " / month";
}

}  // namespace

HomePanel::HomePanel(const ModuleServices& services)
    : play_(services.engine), store_(services.store), cat_(services.catalogue), scene_(services.scene) {}

// Scenes without the Home panel (the month engine's test scenes) have nothing to refresh.
void HomePanel::HomePanelUI() {
  const SavedState& s = store_.state;
  // Current_Home counts from 1 while rows count from 0: a value of 3 means row 2. At 0 or below,
  // both labels keep their present text.
  if (s.Current_Home > 0) {
    const int64_t c = int64_t{s.Current_Home} - 1;
    scene_.SetTextIfPresent(kHomeLabel, RowOr(cat_.Names_Home, c));
    scene_.SetTextIfPresent(
        std::string(kHomeRent),
        Flag(s.Home_Owned, c) ? "Rent:  $0 / month" : Monthly("Rent:  ", RowOr(cat_.Home_Rent_Amount, c)));
  }
  for (size_t i = 0; i < cat_.Home_Rent_Amount.size(); ++i) {
    const int row = static_cast<int>(i);
    const int32_t r = cat_.Home_Rent_Amount[i];
    const bool owned = Flag(s.Home_Owned, row);
    // Bills are assumed to fall on the player; only the rented-out case below replaces this line.
    std::string line1, line2 = Monthly("Bills Expenses:  ", rules::RunningCost(r));
    // The order matters: a home not owned shows its rent expense even when it is the one lived in,
    // so "Currently Living" appears only for an owned home.
    if (!owned) {
      line1 = Monthly("Rent Expense:  ", r);
    } else if (s.Current_Home == row + 1) {
      line1 = "Currently Living";
    } else {
      line1 = Monthly("Rent Income:  ", rules::RentIncome(r));
      // An owned home the player does not live in earns rent, and its bills are shown as zero.
      line2 = "Bills Expenses:  $0";
    }
    scene_.SetTextIfPresent(RowId(kHomeRowPrefix, row, "Line1"), std::move(line1));
    scene_.SetTextIfPresent(RowId(kHomeRowPrefix, row, "Line2"), std::move(line2));
    // The captions follow ownership alone, so a mortgaged home still reads "Sell" here; the
    // refusal comes from the buy panel.
    scene_.SetTextIfPresent(RowId(kHomeRowPrefix, row, "LiveButton"), owned ? "Live" : "Rent");
    scene_.SetTextIfPresent(RowId(kHomeRowPrefix, row, "TradeButton"), owned ? "Sell" : "Buy");
  }
}

}  // namespace vantorel
