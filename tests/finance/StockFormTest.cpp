// The Stocks panel and the Stocks details form: prices and trend arrows, opening a company, the buy and sell
// modes, the presets and their caps, the holding limit, the average price, the cent arithmetic in single
// precision, the texts and the course that trading requires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FinanceFixture.h"
#include "finance/StocksPanel.h"

namespace vantorel {
namespace {

using testing::FinanceTest;
using testing::HistoryEndingWith;

// The row these cases trade in, an index shared by the price history, the shares held and the
// average price.
constexpr int kQuorbit = 0;  // "Quorbit Robotics"

// Starts each case with the trading course done and ample cash, so that a refusal comes from the
// rule under test. A case usually runs OpenAt, then a tab, a preset and TransactionButton, in that
// order, because changing tabs clears the chosen amount.
class StockForm : public FinanceTest {
 protected:
  StockForm() {
    AllowTrading();
    s().Cash_in_Hand = 100'000'000;
  }
  // Company 0 at `price`, opened on the details panel.
  void OpenAt(const std::string& price, int32_t held = 0, float average = 0) {
    // History and holding are written before the panel opens, since opening fills in the figures
    // from them. The final Notices() call discards earlier messages.
    SetHistory(kQuorbit, HistoryEndingWith("50.00", price));
    Hold(kQuorbit, held, average);
    OpenStock(kQuorbit);
    Notices();
  }
  // The number behind the form, read apart from the formatted text so that the two can be
  // compared.
  int32_t Chosen() { return game->fields.Find("StockDetailsPanel.BuySellNumber")->get().get<int32_t>(); }
  std::string CashFigure() { return TextOf("StockDetailsPanel.TextChange1"); }
  Colour ColourOf(const std::string& id) { return scene().Get(Id(id)).colour; }
  // Both colours are read from the panel's own elements, so restyling it does not break the cases.
  Colour Normal() { return ColourOf("StockDetailsPanel.color0"); }
  Colour Highlighted() { return ColourOf("StockDetailsPanel.color1"); }
  // Which of the five presets is highlighted, -1 for none.
  int HighlightedPreset() {
    const std::vector<std::string> ids = {"StockDetailsPanel.c0", "StockDetailsPanel.c1",
                                          "StockDetailsPanel.c2", "StockDetailsPanel.c3",
                                          "StockDetailsPanel.MaxButton"};
    int which = -1;
    for (size_t k = 0; k < ids.size(); ++k) {
      if (ColourOf(ids[k]) == Highlighted()) {
        EXPECT_EQ(which, -1) << "two presets highlighted";
        which = static_cast<int>(k);
      } else {
        EXPECT_EQ(ColourOf(ids[k]), Normal()) << ids[k];
      }
    }
    return which;
  }
};

// Runs on the plain finance fixture, without the trading course, because looking at prices does
// not need it. An unchanged price counts as rising, and the price is shown as the stored text
// behind a dollar sign.
TEST_F(FinanceTest, TheStocksPanelShowsEachPriceAsStoredAndItsArrow) {
  struct Case {
    const char* previous;
    const char* current;
    bool rising;
  };
  const std::vector<Case> cases = {
      {"10.00", "10.50", true}, {"10.50", "10.00", false}, {"10.00", "10.00", true}};
  for (size_t i = 0; i < cases.size(); ++i)
    SetHistory(static_cast<int>(i), HistoryEndingWith(cases[i].previous, cases[i].current));
  Call("GamePlay.StocksPanelOn");
  EXPECT_TRUE(PanelShown(panel::kStocks));
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string row = "StocksPanel.Row" + std::to_string(i);
    EXPECT_EQ(TextOf(row + ".Price"), std::string("$") + cases[i].current);
    const Element& arrow = scene().Get(Id(row + ".Arrow"));
    EXPECT_EQ(arrow.colour, cases[i].rising ? StocksPanel::kRising : StocksPanel::kFalling) << row;
    EXPECT_EQ(arrow.rotation, cases[i].rising ? 0.0f : 180.0f) << row;
  }
  // The rows above are compared with these same constants and would follow a change to them, so
  // the actual colours are pinned here.
  EXPECT_EQ(StocksPanel::kRising, (Colour{0.01530099f, 1, 0, 1}));
  EXPECT_EQ(StocksPanel::kFalling, (Colour{1, 0, 0.07238674f, 1}));
}

// 2,500 shares at an average of 10 make 25,000 invested, and at 12.50 the profit is 2.50 x 2,500 =
// 6,250. The company's name has an id under StocksDetailsPanel, while the other fields are under
// StockDetailsPanel.
TEST_F(StockForm, OpensOverTheStocksPanelInBuyModeWithNothingChosen) {
  Call("GamePlay.StocksPanelOn");
  SetHistory(kQuorbit, HistoryEndingWith("50.00", "12.50"));
  Hold(kQuorbit, 2500, 10.0f);
  Press("StocksPanel.Row0");
  EXPECT_TRUE(PanelShown(panel::kStocks));
  EXPECT_TRUE(PanelShown(panel::kStocksDetails));
  EXPECT_EQ(play().LastPanelOn, panel::kStocksDetails);
  EXPECT_EQ(TextOf("StocksDetailsPanel.Name"), "Quorbit Robotics");
  EXPECT_EQ(TextOf("StockDetailsPanel.CurrentPrice"), "$12.50");
  EXPECT_EQ(TextOf("StockDetailsPanel.Accept"), "Buy");
  EXPECT_EQ(TextOf("StockDetailsPanel.BuySellText"), "Buying");
  EXPECT_EQ(TextOf("StockDetailsPanel.BuySellNum"), "0");
  EXPECT_EQ(TextOf("StockDetailsPanel.TextChange0"), "Cash required");
  EXPECT_EQ(CashFigure(), "$0");
  EXPECT_EQ(TextOf("StockDetailsPanel.MaxButton"), "1M");
  EXPECT_EQ(TextOf("StockDetailsPanel.YouHave"), "2,500 / 10,000,000");
  EXPECT_EQ(TextOf("StockDetailsPanel.Invested"), "$25,000");
  EXPECT_EQ(TextOf("StockDetailsPanel.PLDescription"), "Profit");
  EXPECT_EQ(TextOf("StockDetailsPanel.ProfitLoss"), "$6,250");
  EXPECT_EQ(ColourOf("StockDetailsPanel.b0"), Highlighted());
  EXPECT_EQ(ColourOf("StockDetailsPanel.b1"), Normal());
  EXPECT_EQ(HighlightedPreset(), -1);
  // Back closes the details only.
  ASSERT_EQ(Run("back"), "ok");
  EXPECT_FALSE(PanelShown(panel::kStocksDetails));
  EXPECT_TRUE(PanelShown(panel::kStocks));
}

// The last preset depends on the mode: a million when buying, the whole holding of 300 when
// selling. An amount carried across the tabs could exceed what the other mode allows, so both
// directions reset it to 0.
TEST_F(StockForm, SwitchingTabsClearsTheAmountAndTheHighlight) {
  OpenAt("10.00", 300, 8.0f);
  Call("StockDetailsPanel.Button1000");
  EXPECT_EQ(HighlightedPreset(), 1);
  Call("StockDetailsPanel.SellStock");
  EXPECT_EQ(Chosen(), 0);
  EXPECT_EQ(HighlightedPreset(), -1);
  EXPECT_EQ(TextOf("StockDetailsPanel.Accept"), "Sell");
  EXPECT_EQ(TextOf("StockDetailsPanel.BuySellText"), "Selling");
  EXPECT_EQ(TextOf("StockDetailsPanel.TextChange0"), "Get Cash");
  EXPECT_EQ(TextOf("StockDetailsPanel.MaxButton"), "All");
  EXPECT_EQ(ColourOf("StockDetailsPanel.b0"), Normal());
  EXPECT_EQ(ColourOf("StockDetailsPanel.b1"), Highlighted());
  Call("StockDetailsPanel.ButtonMax");
  EXPECT_EQ(Chosen(), 300);
  EXPECT_EQ(HighlightedPreset(), 4);
  Call("StockDetailsPanel.BuyStock");
  EXPECT_EQ(Chosen(), 0);
  EXPECT_EQ(TextOf("StockDetailsPanel.MaxButton"), "1M");
}

// Each preset in each mode: the amount it chooses after the caps, and the cash figure beside it.
struct PresetCase {
  // Without the panel's prefix, which the test adds.
  const char* command;
  bool sell;
  int32_t held;
  int32_t chosen;
  const char* cash;  // at 2.50 a share
  // The preset's place in HighlightedPreset's list. It is the button pressed, even when the cap
  // lowers the amount.
  int highlighted;
};

class StockPresets : public StockForm, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(StockPresets, ChooseTheirAmountWithinTheCaps) {
  const PresetCase& c = GetParam();
  OpenAt("2.50", c.held, 2.0f);
  // The tab comes before the preset, since switching afterwards would clear the amount.
  if (c.sell) Call("StockDetailsPanel.SellStock");
  Call(std::string("StockDetailsPanel.") + c.command);
  EXPECT_EQ(Chosen(), c.chosen);
  EXPECT_EQ(TextOf("StockDetailsPanel.BuySellNum"), fmt::N0(c.chosen));
  EXPECT_EQ(CashFigure(), c.cash);
  EXPECT_EQ(HighlightedPreset(), c.highlighted);
}

// Selling is capped at the holding: 1,000 asked of 500 held gives 500, or $1,250, with the second
// preset still lit. Buying is capped at a million per purchase but not at the holding limit: with
// 9,999,999 held the preset still chooses 1,000,000, and the limit is left to the transaction.
INSTANTIATE_TEST_SUITE_P(Cases, StockPresets,
                         ::testing::Values(PresetCase{"Button100", false, 0, 100, "$250", 0},
                                           PresetCase{"Button1000", false, 0, 1'000, "$2,500", 1},
                                           PresetCase{"Button10000", false, 0, 10'000, "$25,000", 2},
                                           PresetCase{"Button100000", false, 0, 100'000, "$250,000", 3},
                                           PresetCase{"ButtonMax", false, 9'999'999, 1'000'000, "$2,500,000",
                                                      4},
                                           PresetCase{"Button100", true, 500, 100, "$250", 0},
                                           PresetCase{"Button1000", true, 500, 500, "$1,250", 1},
                                           PresetCase{"Button100000", true, 500, 500, "$1,250", 3},
                                           PresetCase{"ButtonMax", true, 500, 500, "$1,250", 4},
                                           PresetCase{"ButtonMax", true, 0, 0, "$0", 4}));

TEST_F(StockForm, OnePurchaseIsAtMostAMillionShares) {
  OpenAt("1.00");
  // No preset goes above a million, so the larger number is set directly, and ChangeValues then
  // has to cut it down.
  ASSERT_EQ(Run("set StockDetailsPanel.BuySellNumber 2500000"), "ok");
  Call("StockDetailsPanel.ChangeValues");
  EXPECT_EQ(Chosen(), 1'000'000);
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Held(kQuorbit), 1'000'000);
}

// Reaching 10,000,000 exactly is allowed. Beyond that the purchase is refused whole rather than
// trimmed, and no cash is taken.
TEST_F(StockForm, TheHoldingStopsAtTenMillionShares) {
  OpenAt("1.00", 9'999'900, 1.0f);
  Call("StockDetailsPanel.Button100");
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Held(kQuorbit), 10'000'000);
  EXPECT_EQ(TextOf("StockDetailsPanel.YouHave"), "10,000,000 / 10,000,000");
  Notices();
  const int64_t cash = s().Cash_in_Hand;
  Call("StockDetailsPanel.TransactionButton");  // the same 100 again
  EXPECT_EQ(Notices(), std::vector<std::string>{"Can only purchase 10,000,000 shares of Quorbit Robotics"});
  EXPECT_EQ(Held(kQuorbit), 10'000'000);
  EXPECT_EQ(s().Cash_in_Hand, cash);
}

// The refusals come in order: no shares chosen, then too little cash for 1,000 x 10 = 10,000. Cash
// equal to the cost is enough.
TEST_F(StockForm, APurchaseIsPaidInWholeDollarsNoticedAndRecorded) {
  OpenAt("10.00");
  s().Cash_in_Hand = 5'000;
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Select amount of shares to buy!"});
  Call("StockDetailsPanel.Button1000");
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Not enough cash! You need $10,000"});
  EXPECT_EQ(Held(kQuorbit), 0);
  s().Cash_in_Hand = 10'000;  // exactly the cost
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(s().Cash_in_Hand, 0);
  EXPECT_EQ(Held(kQuorbit), 1'000);
  const std::string message = "Purchased 1,000 shares of Quorbit Robotics for $10,000";
  EXPECT_EQ(Notices(), std::vector<std::string>{message});
  // The newest entry is at the front of the history.
  EXPECT_EQ(History().front(), "Month 0: " + message);
  EXPECT_EQ(Chosen(), 1'000) << "the amount stays for the next trade";
  EXPECT_EQ(HighlightedPreset(), 1);
}

TEST_F(StockForm, TheAverageIsThePricePaidPerShareAndASaleLeavesIt) {
  OpenAt("10.00");
  Call("StockDetailsPanel.Button100");
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Average(kQuorbit), 10.0f);
  SetHistory(kQuorbit, HistoryEndingWith("10.00", "20.00"));  // a month later
  // SetHistory changes just the saved state; reopening brings the new price into the form.
  OpenStock(kQuorbit);
  Call("StockDetailsPanel.Button100");
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Held(kQuorbit), 200);
  // The average is weighted by shares: (10 x 100 + 2,000) / 200 = 15. At a price of 20 the profit
  // is then 5 x 200 = 1,000.
  EXPECT_EQ(Average(kQuorbit), 15.0f);
  EXPECT_EQ(TextOf("StockDetailsPanel.Invested"), "$3,000");
  EXPECT_EQ(TextOf("StockDetailsPanel.ProfitLoss"), "$1,000");

  Call("StockDetailsPanel.SellStock");
  Call("StockDetailsPanel.Button100");
  const int64_t cash = s().Cash_in_Hand;
  // Drops the notices of the purchases, so that the comparison below sees the sale's alone.
  Notices();
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Held(kQuorbit), 100);
  EXPECT_EQ(Average(kQuorbit), 15.0f);
  EXPECT_EQ(s().Cash_in_Hand, cash + 2'000);
  const std::string message = "Sold 100 shares of Quorbit Robotics for $2,000";
  EXPECT_EQ(Notices(), std::vector<std::string>{message});
  EXPECT_EQ(History().front(), "Month 0: " + message);
}

TEST_F(StockForm, SellingEverythingLeavesNothingToSellAndTheAverageForgotten) {
  OpenAt("20.00", 300, 15.0f);
  Call("StockDetailsPanel.SellStock");
  Call("StockDetailsPanel.ButtonMax");
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Held(kQuorbit), 0);
  EXPECT_EQ(Average(kQuorbit), 15.0f) << "kept at 0 shares";
  // The amount is capped again after the trade, unlike a purchase, where it stays.
  EXPECT_EQ(Chosen(), 0) << "capped at the new holding";
  Notices();
  Call("StockDetailsPanel.TransactionButton");
  // With an amount of 0 and no shares, the missing holding is what gets reported.
  EXPECT_EQ(Notices(), std::vector<std::string>{"Do not own any shares of Quorbit Robotics"});

  // The next purchase starts the average afresh: (15 x 0 + cost) / shares.
  SetHistory(kQuorbit, HistoryEndingWith("20.00", "7.25"));
  OpenStock(kQuorbit);
  Call("StockDetailsPanel.Button1000");
  Call("StockDetailsPanel.TransactionButton");
  // The old 15 has no weight at 0 shares: (15 x 0 + 7,250) / 1,000 = 7.25. Reopening also returned
  // the form to buying, or this would have been another attempt to sell.
  EXPECT_EQ(Average(kQuorbit), 7.25f);
}

// Profit needs a price strictly above the average. A loss is shown without a sign: 1 x 400 at a
// price of 14 reads $400.
TEST_F(StockForm, APriceEqualToTheAverageIsALossOfNothing) {
  OpenAt("15.00", 400, 15.0f);
  EXPECT_EQ(TextOf("StockDetailsPanel.PLDescription"), "Loss");
  EXPECT_EQ(TextOf("StockDetailsPanel.ProfitLoss"), "$0");
  OpenAt("14.00", 400, 15.0f);
  EXPECT_EQ(TextOf("StockDetailsPanel.PLDescription"), "Loss");
  EXPECT_EQ(TextOf("StockDetailsPanel.ProfitLoss"), "$400");
}

// The float nearest 0.53 lies slightly below it, so a hundred shares come to just under 53 and are
// cut to 52. 100,000 shares therefore cost 1,000 x 52 = 52,000, and the figure shown has to agree
// with the cash taken.
TEST_F(StockForm, CentsLostInSinglePrecisionAreLostInTheFigureAndTheTrade) {
  OpenAt("0.53");
  EXPECT_EQ(game->fields.Find("StockDetailsPanel.Per100Price")->get(), 52);
  Call("StockDetailsPanel.Button100000");
  EXPECT_EQ(CashFigure(), "$52,000");
  const int64_t cash = s().Cash_in_Hand;
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(s().Cash_in_Hand, cash - 52'000);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Purchased 100,000 shares of Quorbit Robotics for $52,000"});
  // The sale uses the same cents, the cost divided by the shares truncating to whole dollars.
  Call("StockDetailsPanel.SellStock");
  Call("StockDetailsPanel.Button100");
  EXPECT_EQ(CashFigure(), "$52");
}

// The company still opens and shows its figures without the course; just the trade is refused.
// Shares are held and an amount is chosen in both modes, so nothing else can cause the refusal.
TEST_F(StockForm, TradingNeedsTheCourseForBuyingAndSellingAlike) {
  AllowTrading(false);
  OpenAt("10.00", 100, 9.0f);
  EXPECT_EQ(TextOf("StockDetailsPanel.CurrentPrice"), "$10.00");
  EXPECT_EQ(TextOf("StockDetailsPanel.YouHave"), "100 / 10,000,000");
  // Taken after the holding is set up, so that any difference comes from the refused trades.
  const SavedState before = s();
  const std::string refusal = "Requires " + cat().Names_Courses.at(9);
  Call("StockDetailsPanel.Button100");
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Notices(), std::vector<std::string>{refusal});
  Call("StockDetailsPanel.SellStock");
  Call("StockDetailsPanel.Button100");
  Call("StockDetailsPanel.TransactionButton");
  EXPECT_EQ(Notices(), std::vector<std::string>{refusal});
  EXPECT_EQ(testing::ChangedFields(before, s()), "");
}

// Text that cannot be read as prices counts as 0 instead of failing: the scale shows 0 and 100
// shares come to $0.
TEST_F(StockForm, AnUnreadableHistoryOpensAsAFlatChartAtZero) {
  s().Stocks_Owned_Price.at(kQuorbit) = "not|a|history";
  OpenStock(kQuorbit);
  EXPECT_EQ(TextOf("StockDetailsPanel.CurrentPrice"), "$0.00");
  EXPECT_EQ(TextOf("StockDetailsPanel.Graph_Values.0"), "0");
  Call("StockDetailsPanel.Button100");
  EXPECT_EQ(CashFigure(), "$0");
}

}  // namespace
}  // namespace vantorel
