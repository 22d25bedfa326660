/*
 * Runs the auction of the one offer held in the saved state: shows it, takes the joining fee and
 * sells the asset for cash or for a down payment plus a loan. The payment methods first go through
 * their refusals, which show a notice, then change the saved state and end in TransactionSuccess,
 * which redraws the panel from that state. Both purchases append a text entry to Assets, and the
 * financed one also adds a matching entry to Liabilities. Auction_Fees_Paid and Auction_Asset_Sold
 * decide what the panel shows and which buttons work.
 */
#include "finance/Market.h"

#include <string_view>

#include "engine/CourseRoles.h"
#include "engine/GamePlay.h"
#include "finance/AssetIds.h"
#include "finance/AssetsPanel.h"
#include "finance/LiabilitiesPanel.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "state/Entries.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace asset_ids;

// The message in MarketPanelUI spells out this amount in its own text, so the two have to change
// together.
constexpr int32_t kFee = 20;

// The figures of an offer, formed as the panel shows them.
struct Offer {
  int32_t loan, bankPayment, income, profit;
  float annualReturn;  // per cent a year of the price
};

// The bank's rate applies to the loan and the income's rate to the whole price, both per month.
// With a price of 50,000, 10,000 down, a bank rate of 0.01 and an income rate of 0.02, the loan is
// 40,000, the bank payment 400, the income 1,000 and the profit 600. The annual return is 1,000 ×
// 1200 / 50,000 = 24, where 1200 is 12 months times 100 per cent.
Offer FiguresOf(const SavedState& s) {
  Offer o{};
  o.loan = Sub32(s.Auction_Asset_Cost, s.Auction_Asset_DownPayment);
  o.bankPayment = TruncToInt32(s.Auction_Asset_BankPayment * static_cast<float>(o.loan));
  o.income = TruncToInt32(s.Auction_Asset_Income * static_cast<float>(s.Auction_Asset_Cost));
  o.profit = Sub32(o.income, o.bankPayment);
  o.annualReturn = static_cast<float>(o.income) * 1200.0f / static_cast<float>(s.Auction_Asset_Cost);
  return o;
}

std::string Dollars(int64_t v) { return "$" + fmt::N0(v); }

}  // namespace

Market::Market(GamePlay& play, AssetsPanel& assets, LiabilitiesPanel& liabilities)
    : play_(play), scene_(play.GetScene()), assets_(assets), liabilities_(liabilities) {}

void Market::MarketPanelUI() {
  const SavedState& s = play_.Store().state;
  const Scene::Handle overlay = scene_.Require(kMarketOverlay, ElementKind::Panel);
  const Scene::Handle message = scene_.Require(kMarketOverlayMessage, ElementKind::Label);
  const Scene::Handle status = scene_.Require(kMarketStatus, ElementKind::Label);
  const Scene::Handle downPayment = scene_.Require(kDownPaymentButton, ElementKind::Button);
  const Scene::Handle fullPayment = scene_.Require(kFullPaymentButton, ElementKind::Button);

  scene_.SetShown(overlay, !s.Auction_Fees_Paid);
  scene_.SetShown(scene_.Require(kPayFeesButton, ElementKind::Button), !s.Auction_Fees_Paid);
  scene_.SetInteractable(downPayment, s.Auction_Fees_Paid);
  scene_.SetInteractable(fullPayment, s.Auction_Fees_Paid);
  scene_.SetText(scene_.Require(kMarketAssetName, ElementKind::Label),
                 RowOr(play_.Catalogue().Names_Assets, s.Auction_Asset_Num));
  scene_.SetPictureIfPresent("MarketPanel.Picture", play_.Catalogue().PictureOf("Pictures_Assets", s.Auction_Asset_Num));
  if (s.Auction_Month == s.Month)
    scene_.SetText(status, s.Auction_Asset_Sold ? "Purchase Complete!" : "Asset available to purchase!");
  else
    scene_.SetText(status, "Auction Month " + std::to_string(s.Auction_Month));

  if (!s.Auction_Fees_Paid) {
    scene_.SetText(message, "Pay $20 fees to join the auction!");
    scene_.SetShown(overlay, true);
  } else if (s.Auction_Asset_Sold) {
    // The fee flag stays true after a purchase, so the calls above have just enabled both buttons
    // and hidden the overlay; this branch has to undo both.
    scene_.SetInteractable(downPayment, false);
    scene_.SetInteractable(fullPayment, false);
    scene_.SetText(message, "Purchased successfully!\n\nTransferred to your assets complete.");
    scene_.SetShown(overlay, true);
  } else {
    OfferValues();
  }

  // Every unit of every asset owned: nothing is left to offer.
  int64_t units = 0;
  for (int32_t n : play_.Catalogue().Num_Assets) units = Add64(units, n);
  // This test comes last because it overwrites the message and status chosen above, whatever the
  // two flags say. With unit counts of 2, 3 and 1 it holds from the sixth entry in Assets on.
  if (static_cast<int64_t>(s.Assets.size()) >= units) {
    scene_.SetText(message, "No Asset to sell in this auction!");
    scene_.SetText(status, "Auction cancelled!");
    scene_.SetShown(overlay, true);
  }
}

// MarketPanelUI calls this only for a paid and unsold offer; in its other states the labels keep
// the text they had.
void Market::OfferValues() {
  const SavedState& s = play_.Store().state;
  const Offer o = FiguresOf(s);
  const auto label = [this](std::string_view id, std::string text) {
    scene_.SetText(scene_.Require(id, ElementKind::Label), std::move(text));
  };
  label(kMarketPrice, Dollars(s.Auction_Asset_Cost));
  label(kMarketDownPayment, Dollars(s.Auction_Asset_DownPayment));
  label(kMarketLoan, Dollars(o.loan));
  label(kMarketBankPayment, Dollars(o.bankPayment));
  label(kMarketIncome, Dollars(o.income));
  label(kMarketProfit, Dollars(o.profit));
  label(kMarketAnnualReturn, fmt::F2(o.annualReturn) + "%");
}

void Market::PayFees() {
  if (CourseMissing()) return;
  SavedState& s = play_.Store().state;
  // Cash of exactly $20 is enough.
  if (s.Cash_in_Hand < kFee) {
    NoticeOn("Not enough cash!");
    return;
  }
  s.Auction_Fees_Paid = true;
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, kFee);
  TransactionSuccess();
}

void Market::PayDownPayment() {
  if (CourseMissing() || NotAuctionMonth()) return;
  SavedState& s = play_.Store().state;
  if (s.Cash_in_Hand < s.Auction_Asset_DownPayment) {
    NoticeOn("Not enough cash!\nYou need $" + fmt::N0(s.Auction_Asset_DownPayment) + " for downpayment.");
    return;
  }
  const int32_t loan = Sub32(s.Auction_Asset_Cost, s.Auction_Asset_DownPayment);
  // The bank is asked before any cash moves, because its test reads totals worked out from the
  // state as it stands now.
  if (LoanRefused(loan)) return;
  // The loan's key is copied from the asset entry's own texts, so that the two match as texts.
  const std::string assetText =
      MakeAssetEntry(s.Auction_Asset_Num, s.Auction_Asset_Cost, s.Auction_Asset_Income, true);
  const auto asset = ParseEntry(assetText);
  if (!asset) return;  // a rate that is not a number: only a console edit of the offer makes one
  // The first change to the saved state. The refusals and the parse are all behind it, so a
  // purchase that stops early costs nothing and leaves no asset without its loan.
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, s.Auction_Asset_DownPayment);
  const std::string message =
      "Purchased " + RowOr(play_.Catalogue().Names_Assets, s.Auction_Asset_Num) + " with Mortgage liability";
  play_.RecordHistoryItem(message);
  NoticeOn(message);
  // Set before TransactionSuccess, whose redraw reads this flag to show the purchase as complete.
  s.Auction_Asset_Sold = true;
  s.Assets.push_back(assetText);
  // The entry takes the bank's rate, not the payment in dollars that the panel shows.
  s.Liabilities.push_back(MakeLiabilityEntry(*asset, loan, s.Auction_Asset_BankPayment));
  TransactionSuccess();
}

void Market::PayFullPayment() {
  if (CourseMissing() || NotAuctionMonth()) return;
  SavedState& s = play_.Store().state;
  if (s.Cash_in_Hand < s.Auction_Asset_Cost) {
    NoticeOn("Not enough cash!\nYou need $" + fmt::N0(s.Auction_Asset_Cost));
    return;
  }
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, s.Auction_Asset_Cost);
  const std::string message = "Purchased " + RowOr(play_.Catalogue().Names_Assets, s.Auction_Asset_Num) + " with cash";
  play_.RecordHistoryItem(message);
  NoticeOn(message);
  s.Auction_Asset_Sold = true;
  // The last argument is false here and true for the financed purchase: no loan goes with this
  // entry.
  s.Assets.push_back(MakeAssetEntry(s.Auction_Asset_Num, s.Auction_Asset_Cost, s.Auction_Asset_Income, false));
  TransactionSuccess();
}

bool Market::CourseMissing() {
  const SavedState& s = play_.Store().state;
  for (int course : {course_role::kManagement, course_role::kRealEstate}) {
    if (Flag(s.Course_Completed, course)) continue;
    NoticeOn("Requires " + RowOr(play_.Catalogue().Names_Courses, course));
    return true;
  }
  return false;
}

// The months must be equal, so an offer is refused after its month as well as before it.
bool Market::NotAuctionMonth() {
  const SavedState& s = play_.Store().state;
  if (s.Auction_Month == s.Month) return false;
  NoticeOn("Can only purchase in month " + std::to_string(s.Auction_Month));
  return true;
}

// The down payment is still in the cash that the total of the assets counts.
bool Market::LoanRefused(int32_t loan) {
  liabilities_.LiabilitiesPanelUI();
  assets_.AssetsPanelUI();
  // Equal totals are refused too. Without this test a loan of 0 would pass the next one at a net
  // worth of 0.
  if (play_.TotalAssetsValue <= play_.TotalLiabilityValue) {
    NoticeOn("Bank rejected your offer. Your loans are greater than your assets.");
    return true;
  }
  // A loan equal to the net worth is accepted: with assets of 60,000 and liabilities of 20,000, a
  // loan of 40,000 passes and 40,001 does not.
  if (Sub64(play_.TotalAssetsValue, play_.TotalLiabilityValue) < loan) {
    NoticeOn("Bank rejected your offer. Loan amount is greater than your net worth.");
    return true;
  }
  return false;
}

// Call this after the saved state is changed, since the redraw and both recalculations are there
// to pick the change up.
void Market::TransactionSuccess() {
  MarketPanelUI();
  play_.CalculateAssetsIncome();
  play_.CalculateLiabilitiesExpenses();
}

void Market::NoticeOn(const std::string& str) { play_.ShowNotice(str); }

}  // namespace vantorel
