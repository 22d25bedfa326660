#include "possessions/ShopSelect.h"

#include "engine/GamePlay.h"
#include "possessions/ShopBuySell.h"
#include "possessions/ShopFamilies.h"
#include "state/Rows.h"

namespace vantorel {

// The back key still sees the shop beneath (LastPanelOn stays), so it closes both.
void ShopSelect::Purchase(int32_t num) {
  const GameSystems& cat = play_.Catalogue();
  Scene& scene = play_.GetScene();
  buySell_.SetNum(num);
  scene.SetTextIfPresent(ElementId(family_, "BuyPanel.Name"), RowOr(cat.*family_.rule->names, num));
  scene.SetTextIfPresent(ElementId(family_, "BuyPanel.Description"),
                         family_.description(*family_.rule, RowOr(cat.*family_.rule->amounts, num), num));
  play_.ShowPanel(family_.buyPanel);
  buySell_.ChangeUI();
}

}  // namespace vantorel
