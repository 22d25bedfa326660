#pragma once
// Element ids of the Assets, Liabilities, Market, asset details and liability debt panels, shared by their
// controllers and the layout check. Rows of the share and home lists are numbered from 0 in catalogue order
// ("AssetsPanel.Homes.Row3.Value"); rows copied into the entry lists carry "#k" after each id
// ("AssetsPanel.Auction.Row.Value#2").

#include <string_view>

namespace vantorel::asset_ids {

// Assets panel.
inline constexpr std::string_view kAssetsBody = "AssetsPanel.Body";
inline constexpr std::string_view kAssetsTotalValue = "AssetsPanel.Total.Value";
inline constexpr std::string_view kAssetsTotalIncome = "AssetsPanel.Total.Income";
inline constexpr std::string_view kCashValue = "AssetsPanel.Cash.Value";
inline constexpr std::string_view kTaxiValue = "AssetsPanel.Taxi.Value";
inline constexpr std::string_view kBankRow = "AssetsPanel.Bank";
inline constexpr std::string_view kRareItemsRow = "AssetsPanel.RareItems";
inline constexpr std::string_view kSharesList = "AssetsPanel.Shares";
inline constexpr std::string_view kShareRowPrefix = "AssetsPanel.Shares.Row";  // + k, ".Name", ".Value"
inline constexpr std::string_view kHomesList = "AssetsPanel.Homes";
inline constexpr std::string_view kHomeRowPrefix = "AssetsPanel.Homes.Row";  // + h, ".Value", ".Income"
inline constexpr std::string_view kAuctionRow = "AssetsPanel.Auction.Row";   // parts ".Name", ".Value", ".Income"

// Liabilities panel.
inline constexpr std::string_view kLiabilitiesBody = "LiabilitiesPanel.Body";
inline constexpr std::string_view kLiabilitiesTotalDebt = "LiabilitiesPanel.Total.Debt";
inline constexpr std::string_view kLiabilitiesTotalPayment = "LiabilitiesPanel.Total.Payment";
inline constexpr std::string_view kHomeLoanRow = "LiabilitiesPanel.Home";  // ".Name", ".Debt", ".Payment"
inline constexpr std::string_view kLoanRow = "LiabilitiesPanel.Loans.Row";  // parts ".Name", ".Debt", ".Payment"

// Market panel.
inline constexpr std::string_view kMarketAssetName = "MarketPanel.AssetName";
inline constexpr std::string_view kMarketStatus = "MarketPanel.Status";
inline constexpr std::string_view kMarketPrice = "MarketPanel.Price";
inline constexpr std::string_view kMarketDownPayment = "MarketPanel.DownPayment";
inline constexpr std::string_view kMarketLoan = "MarketPanel.Loan";
inline constexpr std::string_view kMarketBankPayment = "MarketPanel.BankPayment";
inline constexpr std::string_view kMarketIncome = "MarketPanel.Income";
inline constexpr std::string_view kMarketProfit = "MarketPanel.Profit";
inline constexpr std::string_view kMarketAnnualReturn = "MarketPanel.AnnualReturn";
inline constexpr std::string_view kMarketOverlay = "MarketPanel.Overlay";
inline constexpr std::string_view kMarketOverlayMessage = "MarketPanel.Overlay.Message";
inline constexpr std::string_view kPayFeesButton = "MarketPanel.PayFeesButton";
inline constexpr std::string_view kDownPaymentButton = "MarketPanel.DownPaymentButton";
inline constexpr std::string_view kFullPaymentButton = "MarketPanel.FullPaymentButton";

// Asset details panel.
inline constexpr std::string_view kDetailsName = "AssetDetailsPanel.Name";
inline constexpr std::string_view kDetailsText = "AssetDetailsPanel.text";
inline constexpr std::string_view kDetailsAccept = "AssetDetailsPanel.Accept";
inline constexpr std::string_view kDetailsSellTab = "AssetDetailsPanel.b0";
inline constexpr std::string_view kDetailsMortgageTab = "AssetDetailsPanel.b1";
inline constexpr std::string_view kDetailsNormalColour = "AssetDetailsPanel.color0";
inline constexpr std::string_view kDetailsHighlightColour = "AssetDetailsPanel.color1";

// Liability debt panel.
inline constexpr std::string_view kDebtName = "LiabilityDebtPanel.Name";
inline constexpr std::string_view kDebtDebt = "LiabilityDebtPanel.Debt";
inline constexpr std::string_view kDebtPayment = "LiabilityDebtPanel.Payment";
inline constexpr std::string_view kDebtField = "LiabilityDebtPanel.field";

}  // namespace vantorel::asset_ids
