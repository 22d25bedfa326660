/*
 * Declares the command names of the market, asset details and liability panels as coming, with no
 * handlers attached. Registrar refuses a name that is both coming and registered, so registering
 * one means removing it from this list.
 */
#include "finance/AssetsAndAuction.h"

namespace vantorel {

AssetsAndAuction::AssetsAndAuction(const ModuleServices&) {}

void AssetsAndAuction::Register(Registrar& registrar) {
  registrar.Coming({"Market.PayFees", "Market.PayDownPayment", "Market.PayFullPayment",
                    "AssetsButtons.OpenAssetDetailPanel", "AssetDetailsPanel.CashPayment",
                    "AssetDetailsPanel.MortgagePayment", "AssetDetailsPanel.SellorMortgageAsset",
                    "LiabilityButtons.OpenAssetCreditPanel", "LiabilityDebtPanel.Fifty",
                    "LiabilityDebtPanel.TwentyFive", "LiabilityDebtPanel.Minimum",
                    "LiabilityDebtPanel.Maximum", "LiabilityDebtPanel.PayAssetCredit"});
}

}  // namespace vantorel
