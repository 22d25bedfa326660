/*
 * Fills the buy panel for a chosen row and hands the item to ShopBuySell, which later trades it.
 */
#include "possessions/ShopSelect.h"

#include "engine/GamePlay.h"
#include "possessions/ShopBuySell.h"
#include "possessions/ShopFamilies.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

// "Pictures_Cars" for the family whose names are Names_Cars.
std::string_view PicturesOf(const GameSystems& cat, const std::vector<std::string>& names) {
  std::string_view table;
  // Tables are compared by address, through void pointers since their row types differ, so two
  // tables with equal contents can't be confused. With no match the result is empty, and Purchase
  // leaves the picture as it was.
  GameSystems::VisitTables(cat, [&](const TableInfo& info, const auto& rows) {
    if (static_cast<const void*>(&rows) == static_cast<const void*>(&names)) table = info.name;
  });
  return table;
}

}  // namespace

// The back key still sees the shop beneath (LastPanelOn stays), so it closes both.
void ShopSelect::Purchase(int32_t num) {
  const GameSystems& cat = play_.Catalogue();
  Scene& scene = play_.GetScene();
  // Must come before ChangeUI, which reads the item back from the component.
  buySell_.SetNum(num);
  scene.SetTextIfPresent(ElementId(family_, "BuyPanel.Name"), RowOr(cat.*family_.names, num));
  const std::string_view names = PicturesOf(cat, cat.*family_.names);
  if (names.starts_with("Names_")) {
    // Dropping the six characters of "Names_" turns "Names_Cars" into "Pictures_Cars".
    scene.SetPictureIfPresent(ElementId(family_, "BuyPanel.Picture"),
                              cat.PictureOf("Pictures_" + std::string(names.substr(6)), num));
  }
  scene.SetTextIfPresent(ElementId(family_, "BuyPanel.Description"),
                         family_.description(RowOr(cat.*family_.amounts, num), num));
  play_.ShowPanel(family_.buyPanel);
  buySell_.ChangeUI();
}

}  // namespace vantorel
