/*
 * Runs the home buy panel: it opens for one home, previews a cash or mortgage deal, and carries
 * out the deal on the saved state. BuySellHome fixes num and buy, and the two payment methods then
 * set CashType and rent while writing the offer text. HomeBuySellTransaction reads those fields
 * again, lets Refuses veto, and branches to one of the private trades. A trade that passes its own
 * tests changes the state first and calls TransactionSuccess last, which recalculates the home
 * figures and closes the panel.
 */
#include "homes/HomeBuyedSell.h"

#include "engine/CourseRoles.h"
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

bool AnyMortgage(const SavedState& s) {
  for (bool m : s.Home_Mortgage)
    if (m) return true;
  return false;
}

std::string Dollars(int32_t v) { return "$" + fmt::N0(v); }

}  // namespace

HomeBuyedSell::HomeBuyedSell(GamePlay& play)
    : text(play.GetScene().Require("HomeBuyedSell.text", ElementKind::Label)),
      Accept(play.GetScene().Require("HomeBuyedSell.Accept", ElementKind::Label)),
      b{play.GetScene().Require("HomeBuyedSell.b0", ElementKind::Button),
        play.GetScene().Require("HomeBuyedSell.b1", ElementKind::Button)},
      color{play.GetScene().Get(play.GetScene().Require("HomeBuyedSell.color0", ElementKind::Image)).colour,
            play.GetScene().Get(play.GetScene().Require("HomeBuyedSell.color1", ElementKind::Image)).colour},
      play_(play),
      scene_(play.GetScene()),
      title_(scene_.Require("HomeBuyPanel.Title", ElementKind::Label)),
      acceptButton_(scene_.Require("HomeBuyPanel.AcceptButton", ElementKind::Button)) {}

std::string HomeBuyedSell::Name() const { return RowOr(play_.Catalogue().Names_Home, num); }

// Sets num and buy before ChangeUI, because the texts it writes depend on both.
void HomeBuyedSell::BuySellHome(int32_t home) {
  num = home;
  // Decided once on opening; the previews and the transaction use buy and do not look at
  // Home_Owned again.
  buy = !Flag(play_.Store().state.Home_Owned, home);
  ChangeUI();
  play_.ShowPanel(panel::kHomeBuy);
  play_.LastPanelOn = panel::kHomeBuy;
}

void HomeBuyedSell::ChangeUI() {
  scene_.SetText(title_, Name());
  scene_.SetPictureIfPresent("HomeBuyPanel.Picture", play_.Catalogue().PictureOf("Pictures_Home", num));
  // Stays disabled only until CashPayment, which ends by enabling it; the panel therefore starts
  // on the cash choice.
  scene_.SetInteractable(acceptButton_, false);
  CashPayment();
}

void HomeBuyedSell::Choose(bool cash) {
  // Rent is the base of every price here, so it is read again from the catalogue whenever a choice
  // is made.
  rent = RowOr(play_.Catalogue().Home_Rent_Amount, num);
  CashType = cash;
  // Index 1 holds the selected colour: choosing cash gives b[0] color[1] and b[1] color[0], and a
  // mortgage swaps them.
  scene_.Get(b[0]).colour = color[cash ? 1 : 0];
  scene_.Get(b[1]).colour = color[cash ? 0 : 1];
}

void HomeBuyedSell::CashPayment() {
  Choose(true);
  const int32_t r = rent;
  scene_.SetText(Accept, buy ? "Buy" : "Sell");
  if (buy) {
    // A rent of 1,200 shows a value of 600,000 and a rent income of 2,400 a month.
    scene_.SetText(text, "Purchase " + Name() + "\n\nValue " + Dollars(Mul32(r, 500)) + "\nRent Income: " +
                             Dollars(Mul32(r, 2)) + " / month");
  } else {
    scene_.SetText(text, "Sell " + Name() + "\n\nValue " + Dollars(Mul32(r, 500)));
  }
  scene_.SetInteractable(acceptButton_, true);
}

void HomeBuyedSell::MortgagePayment() {
  Choose(false);
  const int32_t r = rent;
  const int32_t value = Mul32(r, 500);
  // Multiplies before dividing so the division truncates only once: rent 1,000 gives 2,000,000 /
  // 1200 = 1,666.
  const std::string bank = "\nBank payment:  " + Dollars(Mul32(r, 2000) / 1200) + " / month";
  scene_.SetText(Accept, "Mortgage");
  if (buy) {
    // With rent 1,200 the down payment is 60,000, yet the liability is the full 600,000: the down
    // payment is not taken off the debt.
    scene_.SetText(text, "Mortgage " + Name() + "\n\nValue  " + Dollars(value) + "\nRent Income:  " +
                             Dollars(Mul32(r, 2)) + " / month\nDownpayment:  " + Dollars(value / 10) +
                             "\n\nMortgage Liability:  " + Dollars(value) + bank);
  } else {
    // An owned home yields 400 times its rent in cash but owes 500 times: at rent 1,200, 480,000
    // received against a debt of 600,000.
    scene_.SetText(text, "Mortgage " + Name() + "\n\nValue " + Dollars(value) + "\nGet Cash:  " +
                             Dollars(Mul32(r, 400)) + "\n\nMortgage Liability:  " + Dollars(value) + bank);
  }
  scene_.SetInteractable(acceptButton_, true);
}

void HomeBuyedSell::Notice(std::string str) { play_.ShowNotice(std::move(str)); }

// Must run before any trade, since the trades index the home vectors with num unchecked. An
// out-of-range num is refused silently; the other refusals show a notice.
bool HomeBuyedSell::Refuses() {
  const SavedState& s = play_.Store().state;
  // A num set from outside (the console) that names no home has nothing to trade.
  if (num < 0 || static_cast<size_t>(num) >= s.Home_Owned.size() || static_cast<size_t>(num) >= s.Home_Mortgage.size() ||
      static_cast<size_t>(num) >= s.Home_Liability.size())
    return true;
  if (!Flag(s.Course_Completed, course_role::kRealEstate)) {
    Notice(RowOr(play_.Catalogue().Names_Courses, course_role::kRealEstate) +
           " required to buy/sell/mortgage rental properties");
    return true;
  }
  // Stops both selling a mortgaged home and mortgaging it a second time.
  if (Flag(s.Home_Mortgage, num)) {
    Notice(Name() + " is mortgaged!\nCannot sell mortgaged property");
    return true;
  }
  return false;
}

void HomeBuyedSell::HomeBuySellTransaction() {
  // Read afresh because num may have changed since the preview; the trades compute their amounts
  // from this field.
  rent = RowOr(play_.Catalogue().Home_Rent_Amount, num);
  if (Refuses()) return;
  if (!buy) {
    CashType ? SellForCash() : MortgageOwned();
  } else {
    CashType ? BuyForCash() : BuyWithMortgage();
  }
}

void HomeBuyedSell::SellForCash() {
  SavedState& s = play_.Store().state;
  const int32_t value = Mul32(rent, 500);
  s.Home_Owned[static_cast<size_t>(num)] = false;
  s.Cash_in_Hand = Add64(s.Cash_in_Hand, value);
  const std::string message = "Sold " + Name() + " for Cash " + Dollars(value);
  Notice(message);
  play_.RecordHistoryItem(message);
  TransactionSuccess();
}

void HomeBuyedSell::MortgageOwned() {
  SavedState& s = play_.Store().state;
  // Tested before anything is written, so a refusal leaves cash, flags and liability as they were.
  if (AnyMortgage(s)) return Notice("Can only mortgage one rental property!");
  s.Home_Mortgage[static_cast<size_t>(num)] = true;
  s.Cash_in_Hand = Add64(s.Cash_in_Hand, Mul32(rent, 400));
  s.Home_Liability[static_cast<size_t>(num)] = Mul32(rent, 500);
  const std::string message = "Mortgaged " + Name() + " for cash!";
  play_.RecordHistoryItem(message);
  Notice(message);
  TransactionSuccess();
}

void HomeBuyedSell::BuyForCash() {
  SavedState& s = play_.Store().state;
  const int32_t value = Mul32(rent, 500);
  // Cash exactly equal to the value is enough.
  if (s.Cash_in_Hand < value) return Notice("Not enough Cash!");
  s.Home_Owned[static_cast<size_t>(num)] = true;
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, value);
  const std::string message = "Purchased " + Name() + " with Cash";
  play_.RecordHistoryItem(message);
  Notice(message);
  TransactionSuccess();
}

void HomeBuyedSell::BuyWithMortgage() {
  SavedState& s = play_.Store().state;
  const int32_t value = Mul32(rent, 500);
  if (AnyMortgage(s)) return Notice("Can only mortgage one rental property!");
  // Only a tenth is needed in hand: 60,000 for a home valued at 600,000.
  if (s.Cash_in_Hand < value / 10) return Notice("Not enough Cash!");
  // The bank counts the net worth as the two panels do.
  play_.RefreshPanel(panel::kLiabilities);
  play_.RefreshPanel(panel::kAssets);
  // Equal totals are refused too. This and the next test read the totals just refreshed, before
  // the new home or its debt is entered.
  if (play_.TotalLiabilityValue >= play_.TotalAssetsValue)
    return Notice("Bank rejected your offer. Your loans are greater than your assets.");
  // Net worth must cover the whole value, not just the loan's down payment: assets of 900,000 and
  // liabilities of 300,000 leave 600,000, which just passes for a 600,000 home.
  if (Sub64(play_.TotalAssetsValue, play_.TotalLiabilityValue) < value)
    return Notice("Bank rejected your offer. Loan amount is greater than your net worth.");
  // All tests are behind us here; ownership, mortgage flag, cash and liability change together.
  s.Home_Owned[static_cast<size_t>(num)] = true;
  s.Home_Mortgage[static_cast<size_t>(num)] = true;
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, value / 10);
  s.Home_Liability[static_cast<size_t>(num)] = value;
  const std::string message = "Purchased " + Name() + " with Mortgage liability";
  play_.RecordHistoryItem(message);
  Notice(message);
  TransactionSuccess();
}

// Call only after the state has changed: the recalculations come first so that the refreshed Home
// panel shows their result. The accept button stays disabled until a payment choice enables it
// again.
void HomeBuyedSell::TransactionSuccess() {
  scene_.SetInteractable(acceptButton_, false);
  play_.CalculateHome(num, false);
  // The mortgage's bank payment follows the transaction at once, as rent and bills do.
  play_.CalculateHomeMortgage();
  play_.RefreshPanel(panel::kHome);
  play_.HidePanel(panel::kHomeBuy);
}

}  // namespace vantorel
