/*
 * Rewrites a shop's price labels from the saved owned flags and the catalogue amounts, one row per
 * flag.
 */
#include "possessions/ShopPanel.h"

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/ElementIds.h"
#include "possessions/ShopFamilies.h"
#include "state/Rows.h"

namespace vantorel {

void ShopPanel::PanelUI() {
  const std::vector<bool>& owned = store_.state.*family_.rule->owned;
  const std::vector<int32_t>& amounts = cat_.*family_.rule->amounts;
  Scene& scene = scene_;
  const std::string prefix = RowPrefix(family_);
  // The owned array sets the row count; amounts has a length of its own, hence the read through
  // RowOr.
  for (size_t i = 0; i < owned.size(); ++i) {
    const auto row = static_cast<int>(i);
    scene.SetTextIfPresent(RowId(prefix, row, "Price"),
                           owned[i] ? std::string("Owned") : family_.label(RowOr(amounts, row)));
  }
}

}  // namespace vantorel
