/*
 * Pays down a home's mortgage from the cash in hand. HomeMortgageCredit finds the mortgaged home,
 * and PanelValues copies its debt into Credit, from which the preset buttons fill the amount
 * field. PayHomeDebt parses that field and checks it against the live debt and cash, not against
 * Credit. It then moves the money and clears the mortgage flag once nothing is owed.
 */
#include "homes/HomeMortgage.h"

#include <algorithm>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "rules/Homes.h"
#include "state/Rows.h"

namespace vantorel {

HomeMortgage::HomeMortgage(const ModuleServices& services)
    : field(services.scene.Require("HomeMortgage.field", ElementKind::InputField)),
      play_(services.engine),
      store_(services.store),
      cat_(services.catalogue),
      scene_(services.scene),
      title_(scene_.Require("HomeMortgagePanel.Title", ElementKind::Label)),
      debt_(scene_.Require("HomeMortgagePanel.Debt", ElementKind::Label)),
      payment_(scene_.Require("HomeMortgagePanel.Payment", ElementKind::Label)) {}

void HomeMortgage::HomeMortgageCredit() {
  const std::vector<bool>& mortgaged = store_.state.Home_Mortgage;
  // Counts down from the last row, so if several homes were flagged the highest index would be
  // opened. The test comes before the decrement, which keeps the unsigned index from wrapping and
  // makes an empty vector a no-op.
  for (size_t h = mortgaged.size(); h-- > 0;) {
    if (!mortgaged[h]) continue;
    num = static_cast<int32_t>(h);
    PanelValues();
    play_.ShowPanel(panel::kHomeMortgage);
    play_.LastPanelOn = panel::kHomeMortgage;
    return;
  }
}

void HomeMortgage::PanelValues() {
  const int32_t debt = RowOr(store_.state.Home_Liability, num);
  Credit = debt;
  scene_.SetText(title_, RowOr(cat_.Names_Home, num) + " Credit");
  scene_.SetText(debt_, "$" + fmt::N0(debt));
  scene_.SetText(payment_, "$" + fmt::N0(rules::MortgagePayment(debt)) + " / month");
  // The field starts at half the debt, so Credit has to be set above first.
  Fifty();
}

// The field keeps digits only, so a preset's thousands separators disappear.
void HomeMortgage::SetField(int64_t amount) {
  std::string digits;
  for (char c : fmt::N0(amount))
    if (c >= '0' && c <= '9') digits += c;
  scene_.SetText(field, digits);
}

// Integer division drops the remainder: a debt of 25,001 offers 12500.
void HomeMortgage::Fifty() { SetField(Credit / 2); }
void HomeMortgage::TwentyFive() { SetField(Credit / 4); }
// Offers as much of the debt as the cash allows: 25,000 in hand against 600,000 owed gives 25000.
// The explicit int64_t lets the 64-bit cash and the 32-bit debt be compared.
void HomeMortgage::Minimum() { SetField(std::min<int64_t>(store_.state.Cash_in_Hand, Credit)); }
void HomeMortgage::Maximum() { SetField(Credit); }

void HomeMortgage::PayHomeDebt() {
  SavedState& s = store_.state;
  const std::optional<int32_t> amount = fmt::ParseInt32(scene_.Get(field).text);
  // Text that does not parse as a 32-bit number ends the call without a notice.
  if (!amount) return;
  if (num < 0 || static_cast<size_t>(num) >= s.Home_Liability.size() ||
      static_cast<size_t>(num) >= s.Home_Mortgage.size())
    return;
  const int32_t a = *amount;
  // A reference into the saved state, so the assignments below update the stored liability
  // directly.
  int32_t& debt = s.Home_Liability[static_cast<size_t>(num)];
  // Keeps the debt from going below zero; paying exactly what is owed is allowed.
  if (a <= 0 || a > debt) return NoticePanelOn("Amount not valid");
  if (s.Cash_in_Hand < a) return NoticePanelOn("Not enough Cash!");
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, a);
  debt = Sub32(debt, a);
  const std::string name = RowOr(cat_.Names_Home, num);
  std::string message;
  // Paying 600,000 of 600,000 lands here. Clearing the flag is what lets the home be sold, or any
  // home be mortgaged, again.
  if (debt <= 0) {
    debt = 0;
    s.Home_Mortgage[static_cast<size_t>(num)] = false;
    message = name + " Mortgage payment completed";
  } else {
    message = name + " Credit reduced by $" + fmt::N0(a);
  }
  play_.RecordHistoryItem(message);
  NoticePanelOn(message);
  TransactionSuccess();
}

void HomeMortgage::NoticePanelOn(std::string str) { play_.ShowNotice(std::move(str)); }

// Runs after the debt has changed, so the recalculation and the liabilities panel work from the
// new amount.
void HomeMortgage::TransactionSuccess() {
  play_.Calculate(MonthStep::kCalculateHomeMortgage);
  play_.RefreshPanel(panel::kLiabilities);
  play_.HidePanel(panel::kHomeMortgage);
}

std::span<const CommandOf<HomeMortgage>> HomeMortgage::Commands() {
  // Static storage keeps the array alive behind the returned span.
  static constexpr CommandOf<HomeMortgage> kCommands[] = {
      {"GamePlay.HomeMortgageCredit", &HomeMortgage::HomeMortgageCredit},
      {"HomeMortgage.PanelValues", &HomeMortgage::PanelValues},
      {"HomeMortgage.Fifty", &HomeMortgage::Fifty},
      {"HomeMortgage.TwentyFive", &HomeMortgage::TwentyFive},
      {"HomeMortgage.Minimum", &HomeMortgage::Minimum},
      {"HomeMortgage.Maximum", &HomeMortgage::Maximum},
      {"HomeMortgage.PayHomeDebt", &HomeMortgage::PayHomeDebt},
  };
  return kCommands;
}

}  // namespace vantorel
