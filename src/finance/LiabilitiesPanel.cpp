// The Liabilities panel. The home row and the total write one space after "Debt:" and "Payment:", the loan
// rows two.
#include "finance/LiabilitiesPanel.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "finance/AssetIds.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "rules/Homes.h"
#include "state/Entries.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace asset_ids;

constexpr float kLoanPitch = 180;
constexpr float kSectionGap = 20;

std::string Payment(std::string_view caption, int64_t v) {
  return std::string(caption) + fmt::N0(v) + " / month";
}

}  // namespace

LiabilitiesPanel::LiabilitiesPanel(const ModuleServices& services)
    : play_(services.engine), store_(services.store), cat_(services.catalogue), scene_(services.scene), loans_(services.scene, kLoanRow) {}

void LiabilitiesPanel::LiabilitiesPanelUI() {
  const Owed home = HomeRow();
  const Owed loans = LoanList();
  play_.TotalLiabilityValue = Add64(loans.debt, home.debt);
  scene_.SetText(scene_.Require(kLiabilitiesTotalDebt, ElementKind::Label),
                 "Debt: $" + fmt::N0(play_.TotalLiabilityValue));
  scene_.SetText(scene_.Require(kLiabilitiesTotalPayment, ElementKind::Label),
                 Payment("Payment: $", Add64(loans.payment, home.payment)));
  StackSections(scene_, scene_.Require(kLiabilitiesBody, ElementKind::List), kSectionGap);
}

// Four per cent a year in twelve parts, of the one home that can be mortgaged at a time.
LiabilitiesPanel::Owed LiabilitiesPanel::HomeRow() {
  const SavedState& s = store_.state;
  const std::string row(kHomeLoanRow);
  const Scene::Handle panel = scene_.Require(row, ElementKind::Panel);
  if (const std::optional<int64_t> home = rules::MortgagedHome(s)) {
    const int64_t h = *home;
    const int32_t debt = RowOr(s.Home_Liability, h);
    const int32_t payment = rules::MortgagePayment(debt);
    scene_.SetText(scene_.Require(row + ".Name", ElementKind::Label),
                   RowOr(cat_.Names_Home, h) + " Credit");
    scene_.SetText(scene_.Require(row + ".Debt", ElementKind::Label), "Debt: $" + fmt::N0(debt));
    scene_.SetText(scene_.Require(row + ".Payment", ElementKind::Label), Payment("Payment: $", payment));
    scene_.SetShown(panel, true);
    return {debt, payment};
  }
  scene_.SetShown(panel, false);
  return {};
}

LiabilitiesPanel::Owed LiabilitiesPanel::LoanList() {
  const std::vector<std::string>& entries = store_.state.Liabilities;
  loans_.Show(entries.size(), kLoanPitch);
  Owed sum;
  for (size_t i = 0; i < entries.size(); ++i) {
    // A damaged entry (only a console edit makes one: the load repairs them) shows as nothing and owes
    // nothing.
    const Entry e = ParseEntry(entries[i]).value_or(UnreadableEntry());
    sum.debt = Add64(sum.debt, e.amount);
    sum.payment = Add64(sum.payment, e.Monthly());
    scene_.SetText(scene_.Require(loans_.PartId(i, "Name"), ElementKind::Label),
                   RowOr(cat_.Names_Assets, e.asset) + " Credit");
    scene_.SetText(scene_.Require(loans_.PartId(i, "Debt"), ElementKind::Label),
                   "Debt:  $" + fmt::N0(e.amount));
    scene_.SetText(scene_.Require(loans_.PartId(i, "Payment"), ElementKind::Label),
                   Payment("Payment:  $", e.Monthly()));
  }
  return sum;
}

}  // namespace vantorel
