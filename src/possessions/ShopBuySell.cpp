/*
 * Trades one possession against Cash_in_Hand for the family the object was built with. ChangeUI
 * must run after the item is set: it fixes buy and price from the saved state, and Transaction
 * acts on those two fields without reading them afresh. Past Transaction's opening guard, bought,
 * sold and refused all end in NoticePanelOn.
 */
#include "possessions/ShopBuySell.h"

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/Arith.h"
#include "platform/ComponentAccess.h"
#include "possessions/ShopFamilies.h"
#include "possessions/ShopPanel.h"
#include "state/Rows.h"

namespace vantorel {

// The num lives on the panel's component, where the layout and the console see it.
int32_t ShopBuySell::num() const {
  const Component* c = scene_.FindComponent(family_.buySellClass);
  return c ? c->num : 0;
}

void ShopBuySell::SetNum(int32_t num) {
  if (Component* c = FirstComponent(scene_, family_.buySellClass)) c->num = num;
}

// Measured against the owned array, because Transaction writes to that array by index unchecked.
bool ShopBuySell::IsItem(int32_t num) const {
  return num >= 0 && static_cast<size_t>(num) < (store_.state.*family_.rule->owned).size();
}

std::string ShopBuySell::NameOf(int32_t num) const { return RowOr(cat_.*family_.rule->names, num); }

void ShopBuySell::ChangeUI() {
  const int32_t i = num();
  buy = !Flag(store_.state.*family_.rule->owned, i);
  scene_.SetTextIfPresent(std::string(family_.buySellClass) + ".ButtonText", buy ? "Buy" : "Sell");
  price = family_.rule->price(RowOr(cat_.*family_.rule->amounts, i));
  opened_ = true;
}

void ShopBuySell::Transaction() {
  const int32_t i = num();
  if (!opened_ || !IsItem(i)) return;
  SavedState& s = store_.state;
  std::string message;
  bool traded = false;
  if (family_.requiredCourse != kNoCourse && !Flag(s.Course_Completed, family_.requiredCourse)) {
    // Selling needs the course too.
    message = "Requires " + RowOr(cat_.Names_Courses, family_.requiredCourse);
  } else if (buy) {
    // Cash equal to the price is enough, and the purchase then leaves 0.
    if (s.Cash_in_Hand < price) {
      message = "Not enough cash to buy " + NameOf(i);
    } else {
      s.Cash_in_Hand = Sub64(s.Cash_in_Hand, price);
      (s.*family_.rule->owned)[static_cast<size_t>(i)] = true;
      message = "Purchased " + NameOf(i) + " for $" + std::to_string(price);
      traded = true;
    }
  } else {
    // Truncated to whole dollars: a bike priced at 25 sells for 12.
    const int64_t half = price / 2;
    s.Cash_in_Hand = Add64(s.Cash_in_Hand, half);
    (s.*family_.rule->owned)[static_cast<size_t>(i)] = false;
    message = "Sold " + NameOf(i) + " for $" + std::to_string(half);
    traded = true;
  }
  // A refusal also gets the notice and closes the panel, but leaves no history entry.
  NoticePanelOn(message);
  if (traded) play_.RecordHistoryItem(message);
}

// The owned flag must already be changed by now, since the list picks "Owned" or a price from it.
void ShopBuySell::NoticePanelOn(const std::string& message) {
  play_.ShowNotice(message);
  play_.Calculate(family_.recompute);
  list_.PanelUI();
  play_.HidePanel(family_.buyPanel);
}

}  // namespace vantorel
