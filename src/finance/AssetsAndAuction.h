#pragma once
// Assets, liabilities and the asset auction: net worth, loans, mortgages of assets.
// Other features ask for current totals with engine.RefreshPanel(panel::kLiabilities), then
// engine.RefreshPanel(panel::kAssets), and read GamePlay::TotalLiabilityValue and TotalAssetsValue.

#include "engine/Module.h"
#include "finance/AssetDetailsPanel.h"
#include "finance/AssetsPanel.h"
#include "finance/LiabilitiesPanel.h"
#include "finance/LiabilityDebtPanel.h"
#include "finance/Market.h"

namespace vantorel {

class AssetsAndAuction {
 public:
  explicit AssetsAndAuction(const ModuleServices& services);
  void Register(Registrar& registrar);

  AssetsPanel assets;
  LiabilitiesPanel liabilities;
  AssetDetailsPanel assetDetails;
  LiabilityDebtPanel liabilityDebt;
  Market market;
};

}  // namespace vantorel
