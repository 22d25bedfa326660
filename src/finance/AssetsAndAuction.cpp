/*
 * Builds the controllers of the assets, liabilities, asset details, liability debt and market
 * panels, then registers their refreshes, commands and fields under the names the game uses. The
 * last three controllers are handed the list panels they work with.
 */
#include "finance/AssetsAndAuction.h"

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
#include "platform/ComponentAccess.h"

namespace vantorel {

namespace {

// The layout is checked before any controller binds to it.
const ModuleServices& Checked(const ModuleServices& services) {
  // An asset row's command gets its entry index from the num of the component on the button, so a
  // layout without these components is refused at the start.
  for (std::string_view c : {"AssetsButtons", "LiabilityButtons"})
    RequireComponentOnButton(services.scene, c);
  return services;
}

}  // namespace

// Checked runs while the argument for assets is evaluated. Members are built in the order the
// class declares them, so assets has to stay the first controller there for the check to precede
// the others.
AssetsAndAuction::AssetsAndAuction(const ModuleServices& services)
    : assets(Checked(services)),
      liabilities(services),
      assetDetails(services, assets),
      liabilityDebt(services, liabilities),
      market(services, assets, liabilities) {}

void AssetsAndAuction::Register(Registrar& r) {
  // This form registers one refresh twice, for the panel index and as a named command. The lambdas
  // hold this, so the object must stay in place for as long as they can be called.
  r.PanelRefresh(panel::kAssets, "GamePlay.AssetsPanelUI", [this] { assets.AssetsPanelUI(); });
  r.PanelRefresh(panel::kLiabilities, "GamePlay.LiabilitiesPanelUI",
                 [this] { liabilities.LiabilitiesPanelUI(); });
  r.PanelRefresh(panel::kMarket, "GamePlay.MarketPanelUI", [this] { market.MarketPanelUI(); });

  r.Bind(market);

  r.Bind(assetDetails);

  r.Bind(liabilityDebt);

  // Field names share one registry, and registering a name a second time throws.
  AssetDetailsPanel& d = assetDetails;
  r.Field("AssetDetailsPanel.CanSell", FieldRegistry::Bind(d.CanSell));
  r.Field("AssetDetailsPanel.value", FieldRegistry::Bind(d.value));
  r.Field("AssetDetailsPanel.income", FieldRegistry::Bind(d.income));
  r.Field("AssetDetailsPanel.num", FieldRegistry::Bind(d.num));
  r.Field("AssetDetailsPanel.name_num", FieldRegistry::Bind(d.name_num));
  r.Field("AssetDetailsPanel.CashType", FieldRegistry::Bind(d.CashType));
  r.Field("AssetDetailsPanel.mort_value", FieldRegistry::Bind(d.mort_value));
  r.Field("AssetDetailsPanel.b_payment", FieldRegistry::Bind(d.b_payment));
  LiabilityDebtPanel& l = liabilityDebt;
  r.Field("LiabilityDebtPanel.num", FieldRegistry::Bind(l.num));
  r.Field("LiabilityDebtPanel.name_num", FieldRegistry::Bind(l.name_num));
  r.Field("LiabilityDebtPanel.Credit", FieldRegistry::Bind(l.Credit));
  r.Field("LiabilityDebtPanel.b_payment", FieldRegistry::Bind(l.b_payment));
  r.Field("LiabilityDebtPanel.asset_num", FieldRegistry::Bind(l.asset_num));
}

}  // namespace vantorel
