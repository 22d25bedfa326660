#pragma once
// The seven shops as data: every family shares one list panel, one buy panel and one transaction, and differs
// only in the rows of this table. Element ids follow the family's key: "CarsPanel.Row3.Price" (row 3 of the
// list), "CarsBuyPanel.Name", "CarsBuyPanel.Description", and the button label "CarsBuySell.ButtonText".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MonthFigures.h"
#include "rules/Possessions.h"
#include "state/SavedState.h"

namespace vantorel {

class GamePlay;

struct ShopFamily {
  int listPanel;
  int buyPanel;
  std::string_view selectClass;   // the component on each list row
  std::string_view buySellClass;  // the component on the buy panel
  std::string_view listRefresh;   // "GamePlay.CarsPanelUI"
  std::string_view rowCommand;    // "CarsSelect.PurchaseCar"
  std::string_view transaction;   // "CarsBuySell.CarsBuySellTransaction"

  // Its tables and figures; rule->key ("Cars") is the prefix of the family's element ids.
  const rules::PossessionRule* rule;
  int requiredCourse;  // a course row, or kNoCourse

  // The buy panel's text for the item at `index` with that amount.
  std::string (*description)(const rules::PossessionRule& rule, int32_t amount, int index);
  // The price label of a list row whose item is not owned.
  std::string (*label)(int32_t amount);
  // The month's figure that follows the family's possessions.
  MonthStep recompute;
};

inline constexpr int kNoCourse = -1;

// Cars, bikes, boats, planes, pets, cameras, rare items.
std::span<const ShopFamily> ShopFamilies();

// The id of a family's element: ElementId(family, "BuyPanel.Name") is "CarsBuyPanel.Name".
std::string ElementId(const ShopFamily& family, std::string_view suffix);
// The id prefix of the list rows, "CarsPanel.Row".
std::string RowPrefix(const ShopFamily& family);

}  // namespace vantorel
