/*
 * Shows one company's shares and trades them against the player's cash. ChangeUI loads the company
 * chosen by num, fixes its price and enters buying mode; the tabs switch mode, and the presets set
 * BuySellNumber. These paths all end in ChangeValues, which limits the number to what the mode
 * allows and rewrites the figures. TransactionButton then trades that number through Buying or
 * Selling, which change the saved state, record the trade and call ChangeValues again. ChangeUI
 * must run after num changes, because price and Per100Price are kept between calls.
 */
#include "finance/StockDetailsPanel.h"

#include <cmath>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "finance/BankStocksIds.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "rules/CourseRoles.h"
#include "rules/Shares.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace bank_ids;

// "N0" of a money figure formed in single precision: rounded to whole dollars, then grouped.
std::string DollarsN0(float amount) { return "$" + fmt::N0(TruncToInt64(std::round(amount))); }

Scene::Handle Label(Scene& scene, std::string_view id) { return scene.Require(id, ElementKind::Label); }
Scene::Handle Button(Scene& scene, std::string_view id) { return scene.Require(id, ElementKind::Button); }

}  // namespace

StockDetailsPanel::StockDetailsPanel(const ModuleServices& services)
    : play_(services.engine),
      store_(services.store),
      cat_(services.catalogue),
      scene_(services.scene),
      chart_(services.scene),
      name_(Label(scene_, kCompanyName)),
      currentPrice_(Label(scene_, kCurrentPrice)),
      buySellText_(Label(scene_, kBuySellText)),
      buySellNum_(Label(scene_, kBuySellNum)),
      cashCaption_(Label(scene_, kCashCaption)),
      cashFigure_(Label(scene_, kCashFigure)),
      profitLoss_(Label(scene_, kProfitLoss)),
      plDescription_(Label(scene_, kPLDescription)),
      invested_(Label(scene_, kInvested)),
      accept_(Label(scene_, kAccept)),
      youHave_(Label(scene_, kYouHave)) {
  tabs_ = {Button(scene_, kBuyTab), Button(scene_, kSellTab)};
  for (size_t k = 0; k < 4; ++k) presets_[k] = Button(scene_, std::string(kPresetPrefix) + std::to_string(k));
  presets_[4] = Button(scene_, kMaxButton);
  // The two colours are read from sample images in the layout, so a restyled layout needs no
  // change here.
  for (size_t k = 0; k < 2; ++k)
    color_[k] =
        services.scene
            .Get(services.scene.Require(std::string(kColourPrefix) + std::to_string(k), ElementKind::Image))
            .colour;
}

// The name is the part of the company's text before the first '|'. An index outside the catalogue
// gives an empty name.
std::string StockDetailsPanel::CompanyName() const {
  const std::vector<std::string>& stocks = cat_.Stocks;
  if (num < 0 || static_cast<size_t>(num) >= stocks.size()) return "";
  return std::string(SplitText(stocks[static_cast<size_t>(num)], '|')[0]);
}

// Whole dollars for a number of shares at the panel's price in cents.
int64_t StockDetailsPanel::CashFor(int32_t shares) const {
  // The product is formed in 64 bits: 1,000,000 shares at 5,000 cents is 5,000,000,000, too large
  // for 32. Cents left over are dropped, so 33 shares at 52 cents come to 1,716 cents and $17.
  return Mul64(static_cast<int64_t>(shares), static_cast<int64_t>(Per100Price)) / 100;
}

void StockDetailsPanel::ChangeUI() {
  const SavedState& s = store_.state;
  if (num < 0 || static_cast<size_t>(num) >= s.Stocks_Owned.size()) return;  // no such company
  Scene& scene = scene_;
  scene.SetText(name_, CompanyName());
  // A history the state cannot read shows as a flat line at 0 rather than stopping the panel.
  const rules::PriceHistory history =
      rules::ReadPriceHistory(s, static_cast<size_t>(num)).value_or(rules::PriceHistory{});
  // The last price of the history is the current one.
  price = history.prices.back();
  scene.SetText(currentPrice_, "$" + fmt::F2(price));
  BuySellNumber = 0;
  const float cents = price * 100.0f;  // in single precision: 0.53 gives 52 cents
  Per100Price = TruncToInt32(std::floor(cents));
  // Must follow the two price fields, since entering the mode works out the form's figures from
  // them.
  BuyStock();
  const ChartShape shape = chart_.Draw(history.prices);
  min_value = shape.min_value;
  max_value = shape.max_value;
}

void StockDetailsPanel::EnterMode(bool buy) {
  Scene& scene = scene_;
  scene.SetText(accept_, buy ? "Buy" : "Sell");
  // Set before ChangeValues below, which picks its limit and wording by this flag.
  Buy = buy;
  scene.Get(tabs_[0]).colour = color_[buy ? 1 : 0];
  scene.Get(tabs_[1]).colour = color_[buy ? 0 : 1];
  scene.SetText(cashCaption_, buy ? "Cash required" : "Get Cash");
  scene.SetText(cashFigure_, "$0");
  HighlightPreset(-1);
  // The caption matches what ButtonMax chooses in each mode: the purchase cap or the whole
  // holding.
  scene.SetText(presets_[4], buy ? "1M" : "All");
  // A number chosen in one mode is not carried into the other.
  BuySellNumber = 0;
  ChangeValues();
}

void StockDetailsPanel::BuyStock() { EnterMode(true); }
void StockDetailsPanel::SellStock() { EnterMode(false); }

void StockDetailsPanel::HighlightPreset(int which) {
  // The index is compared as a signed number so that −1 matches no button and all five go back to
  // normal.
  for (size_t k = 0; k < presets_.size(); ++k)
    scene_.Get(presets_[k]).colour = color_[static_cast<int>(k) == which ? 1 : 0];
}

void StockDetailsPanel::Preset(int32_t amount, size_t which) {
  // A preset replaces the number rather than adding to it: pressing 100 twice still chooses 100.
  BuySellNumber = amount;
  HighlightPreset(static_cast<int>(which));
  ChangeValues();
}

void StockDetailsPanel::ButtonMax() {
  const SavedState& s = store_.state;
  const bool known = num >= 0 && static_cast<size_t>(num) < s.Stocks_Owned.size();
  // An unknown company counts as a holding of 0.
  Preset(Buy ? kPurchaseCap : (known ? s.Stocks_Owned[static_cast<size_t>(num)] : 0), 4);
}

// Besides refreshing the text, this writes BuySellNumber back within its limit, and Selling relies
// on that to stay inside the holding.
void StockDetailsPanel::ChangeValues() {
  const SavedState& s = store_.state;
  if (num < 0 || static_cast<size_t>(num) >= s.Stocks_Owned.size()) return;
  Scene& scene = scene_;
  const int32_t held = s.Stocks_Owned[static_cast<size_t>(num)];
  const float avg = s.Stocks_Avg_Price[static_cast<size_t>(num)];
  const float shares = static_cast<float>(held);

  scene.SetText(invested_, DollarsN0(avg * shares));
  // With 300 shares bought at an average of 10 and a price of 12, this shows $3,000 invested and a
  // profit of $600. A price equal to the average shows as a loss of $0.
  if (price > avg) {
    scene.SetText(plDescription_, "Profit");
    scene.SetText(profitLoss_, DollarsN0((price - avg) * shares));
  } else {
    scene.SetText(plDescription_, "Loss");
    scene.SetText(profitLoss_, DollarsN0((avg - price) * shares));
  }
  if (Buy) {
    scene.SetText(buySellText_, "Buying");
    if (BuySellNumber > kPurchaseCap) BuySellNumber = kPurchaseCap;
  } else {
    scene.SetText(buySellText_, "Selling");
    // With 300 shares held, the 1,000 preset becomes 300. After 300 of 500 are sold, a choice of
    // 300 drops to the 200 left.
    if (BuySellNumber > held) BuySellNumber = held;
  }
  scene.SetText(cashFigure_, "$" + fmt::N0(CashFor(BuySellNumber)));
  scene.SetText(buySellNum_, fmt::N0(BuySellNumber));
  // The limit is written out in this text, so it has to change together with kHoldingLimit.
  scene.SetText(youHave_, fmt::N0(held) + " / 10,000,000");
}

void StockDetailsPanel::TransactionButton() {
  const SavedState& s = store_.state;
  // Buying and Selling index the saved rows without a check of their own and depend on this one.
  if (num < 0 || static_cast<size_t>(num) >= s.Stocks_Owned.size()) return;
  // The course is needed to trade, not to look: the chart and figures work without it.
  if (!Flag(s.Course_Completed, course_role::kInvesting)) {
    NoticeOn("Requires " + RowOr(cat_.Names_Courses, course_role::kInvesting));
    return;
  }
  if (Buy) {
    Buying();
  } else {
    Selling();
  }
}

void StockDetailsPanel::Buying() {
  SavedState& s = store_.state;
  const auto row = static_cast<size_t>(num);
  const int32_t held = s.Stocks_Owned[row];
  if (BuySellNumber <= 0) {
    NoticeOn("Select amount of shares to buy!");
    return;
  }
  // Reaching the limit exactly is allowed: 9,500,000 held plus 500,000 passes, one share more does
  // not. The sum is widened to 64 bits before the comparison.
  if (static_cast<int64_t>(held) + BuySellNumber > kHoldingLimit) {
    NoticeOn("Can only purchase 10,000,000 shares of " + CompanyName());
    return;
  }
  const int64_t cost = CashFor(BuySellNumber);
  if (s.Cash_in_Hand < cost) {
    NoticeOn("Not enough cash! You need $" + fmt::N0(cost));
    return;
  }
  const int32_t holding = held + BuySellNumber;
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, cost);
  // The average is weighted by what was paid: 100 shares at 10 plus 100 more for $2,000 give
  // (1,000 + 2,000) / 200 = 15. The divisor is above 0 because the number bought is. With nothing
  // held, the old average is multiplied by 0 and drops out.
  s.Stocks_Avg_Price[row] = (s.Stocks_Avg_Price[row] * static_cast<float>(held) + static_cast<float>(cost)) /
                            static_cast<float>(holding);
  s.Stocks_Owned[row] = holding;
  const std::string message =
      "Purchased " + fmt::N0(BuySellNumber) + " shares of " + CompanyName() + " for $" + fmt::N0(cost);
  NoticeOn(message);
  play_.RecordHistoryItem(message);
  ChangeValues();
}

void StockDetailsPanel::Selling() {
  SavedState& s = store_.state;
  const auto row = static_cast<size_t>(num);
  if (BuySellNumber <= 0) {
    NoticeOn("Do not own any shares of " + CompanyName());
    return;
  }
  const int64_t proceeds = CashFor(BuySellNumber);
  s.Cash_in_Hand = Add64(s.Cash_in_Hand, proceeds);
  // The average price is left as it was, since a sale does not alter what the remaining shares
  // cost.
  s.Stocks_Owned[row] = Sub32(s.Stocks_Owned[row], BuySellNumber);
  const std::string message =
      "Sold " + fmt::N0(BuySellNumber) + " shares of " + CompanyName() + " for $" + fmt::N0(proceeds);
  NoticeOn(message);
  play_.RecordHistoryItem(message);
  // Brings the chosen number back within the smaller holding before the next press.
  ChangeValues();
}

void StockDetailsPanel::NoticeOn(const std::string& str) { play_.ShowNotice(str); }

std::span<const CommandOf<StockDetailsPanel>> StockDetailsPanel::Commands() {
  // Static, because the returned span only points at the table and must outlive the call.
  static constexpr CommandOf<StockDetailsPanel> kCommands[] = {
      {"StockDetailsPanel.ChangeUI", &StockDetailsPanel::ChangeUI},
      {"StockDetailsPanel.BuyStock", &StockDetailsPanel::BuyStock},
      {"StockDetailsPanel.SellStock", &StockDetailsPanel::SellStock},
      {"StockDetailsPanel.Button100", &StockDetailsPanel::Button100},
      {"StockDetailsPanel.Button1000", &StockDetailsPanel::Button1000},
      {"StockDetailsPanel.Button10000", &StockDetailsPanel::Button10000},
      {"StockDetailsPanel.Button100000", &StockDetailsPanel::Button100000},
      {"StockDetailsPanel.ButtonMax", &StockDetailsPanel::ButtonMax},
      {"StockDetailsPanel.ChangeValues", &StockDetailsPanel::ChangeValues},
      {"StockDetailsPanel.TransactionButton", &StockDetailsPanel::TransactionButton},
  };
  return kCommands;
}

}  // namespace vantorel
