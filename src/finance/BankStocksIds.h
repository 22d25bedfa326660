#pragma once
// Element ids of the Bank, Stocks and Stocks details panels, shared by the controllers and the layout check.

#include <string_view>

namespace vantorel::bank_ids {

inline constexpr std::string_view kAmount = "BankBalance.textField";
inline constexpr std::string_view kDirectDeposit = "BankBalance.directdeposit";
inline constexpr std::string_view kBalance = "BankPanel.Balance";

// + i, then ".Price", ".Arrow": "StocksPanel.Row3.Price"
inline constexpr std::string_view kStockRowPrefix = "StocksPanel.Row";

inline constexpr std::string_view kCompanyName = "StocksDetailsPanel.Name";
inline constexpr std::string_view kCurrentPrice = "StockDetailsPanel.CurrentPrice";
inline constexpr std::string_view kBuySellText = "StockDetailsPanel.BuySellText";
inline constexpr std::string_view kBuySellNum = "StockDetailsPanel.BuySellNum";
inline constexpr std::string_view kCashCaption = "StockDetailsPanel.TextChange0";
inline constexpr std::string_view kCashFigure = "StockDetailsPanel.TextChange1";
inline constexpr std::string_view kProfitLoss = "StockDetailsPanel.ProfitLoss";
inline constexpr std::string_view kPLDescription = "StockDetailsPanel.PLDescription";
inline constexpr std::string_view kInvested = "StockDetailsPanel.Invested";
inline constexpr std::string_view kAccept = "StockDetailsPanel.Accept";
inline constexpr std::string_view kYouHave = "StockDetailsPanel.YouHave";
inline constexpr std::string_view kBuyTab = "StockDetailsPanel.b0";
inline constexpr std::string_view kSellTab = "StockDetailsPanel.b1";
// The first four presets are "StockDetailsPanel.c0" to ".c3"; the fifth is the MaxButton.
inline constexpr std::string_view kPresetPrefix = "StockDetailsPanel.c";
inline constexpr std::string_view kMaxButton = "StockDetailsPanel.MaxButton";
// "StockDetailsPanel.color0" and ".color1": hidden swatches that carry the two colours.
inline constexpr std::string_view kColourPrefix = "StockDetailsPanel.color";

// The chart: "StockDetailsPanel.Dots.0" ..., "StockDetailsPanel.Lines.0" ...,
// "StockDetailsPanel.Graph_Values.0" ...
inline constexpr std::string_view kDots = "StockDetailsPanel.Dots";
inline constexpr std::string_view kLines = "StockDetailsPanel.Lines";
inline constexpr std::string_view kScaleLabels = "StockDetailsPanel.Graph_Values";

}  // namespace vantorel::bank_ids
