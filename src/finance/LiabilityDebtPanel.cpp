/*
 * Lets the player repay one auction-asset loan, in part or in full, from cash in hand. Opening a
 * row stores its index in num, PanelValues copies that loan's figures into the members, the
 * presets write an amount into the field, and PayAssetCredit reads it back from there. A payment
 * changes the loan list, the cash and, when it clears the debt, the asset's entry;
 * TransactionSuccess then recalculates expenses, redraws the liabilities and closes the panel.
 * Credit and name_num are copies, so PanelValues has to run before a preset or a payment.
 */
#include "finance/LiabilityDebtPanel.h"

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "finance/AssetIds.h"
#include "finance/LiabilitiesPanel.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "state/Entries.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace asset_ids;

// The amount field keeps digits only, so a preset's thousands separators (and a minus sign) fall away.
std::string DigitsOf(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

}  // namespace

LiabilityDebtPanel::LiabilityDebtPanel(const ModuleServices& services, LiabilitiesPanel& liabilities)
    : field(services.scene.Require(kDebtField, ElementKind::InputField)),
      play_(services.engine),
      store_(services.store),
      cat_(services.catalogue),
      scene_(services.scene),
      liabilities_(liabilities) {}

void LiabilityDebtPanel::OpenAssetCreditPanel(int32_t row) {
  const std::vector<std::string>& loans = store_.state.Liabilities;
  if (row < 0 || static_cast<size_t>(row) >= loans.size()) return;  // a row left over from an older list
  // Set before PanelValues, which looks the loan up by num; the labels are then filled before the
  // panel appears.
  num = row;
  PanelValues();
  play_.ShowPanel(panel::kLiabilityDebt);
  play_.LastPanelOn = panel::kLiabilityDebt;
}

void LiabilityDebtPanel::PanelValues() {
  const SavedState& s = store_.state;
  // Checked again because PanelValues is also a command of its own. With no readable loan Credit
  // becomes 0, so PayAssetCredit rejects any positive amount as above the debt.
  const bool exists = num >= 0 && static_cast<size_t>(num) < s.Liabilities.size();
  const auto loan = exists ? ParseEntry(s.Liabilities[static_cast<size_t>(num)]) : std::nullopt;
  name_num = loan ? loan->asset : -1;
  Credit = loan ? loan->amount : 0;
  b_payment = loan ? loan->Monthly() : 0;
  const auto asset = loan ? FindLoanAsset(s.Assets, *loan) : std::nullopt;
  asset_num = asset ? static_cast<int32_t>(*asset) : -1;
  scene_.SetText(scene_.Require(kDebtName, ElementKind::Label), AssetName() + " Credit");
  scene_.SetText(scene_.Require(kDebtDebt, ElementKind::Label), "$" + fmt::N0(Credit));
  scene_.SetText(scene_.Require(kDebtPayment, ElementKind::Label), "$" + fmt::N0(b_payment) + " / month");
  Fifty();
}

// Integer division drops the fraction: a Credit of 1001 gives 500 here and 250 for a quarter. A
// Credit of 1 gives 0, which PayAssetCredit refuses.
void LiabilityDebtPanel::Fifty() { Preset(Credit / 2); }
void LiabilityDebtPanel::TwentyFive() { Preset(Credit / 4); }
void LiabilityDebtPanel::Maximum() { Preset(Credit); }
void LiabilityDebtPanel::Minimum() {
  const int64_t cash = store_.state.Cash_in_Hand;
  // The smaller of cash and debt: with 1000 owed, 300 in hand offers 300, while 5000 in hand
  // offers 1000.
  Preset(cash < Credit ? cash : Credit);
}

// An amount of 12500 is formatted as "12,500" and stored as "12500", which PayAssetCredit can
// parse.
void LiabilityDebtPanel::Preset(int64_t amount) { scene_.SetText(field, DigitsOf(fmt::N0(amount))); }

void LiabilityDebtPanel::PayAssetCredit() {
  const auto amount = fmt::ParseInt32(scene_.Get(field).text);
  if (!amount) return;  // empty, or too long for a whole number
  if (*amount <= 0 || *amount > Credit) {
    NoticePanelOn("Amount not valid");
    return;
  }
  SavedState& s = store_.state;
  if (s.Cash_in_Hand < *amount) {
    NoticePanelOn("Not enough Cash!");
    return;
  }
  // Credit was copied when the panel was filled, so num is tested against the list as it stands
  // now before it is used as an index.
  if (num < 0 || static_cast<size_t>(num) >= s.Liabilities.size()) return;
  const auto at = static_cast<size_t>(num);
  // A copy, so the text stays intact while the list entry is erased or rewritten below.
  const std::string loanText = s.Liabilities[at];
  const auto loan = ParseEntry(loanText);
  if (!loan) return;
  std::string message;
  // Paying exactly the whole debt removes the loan and frees its asset; a smaller amount leaves
  // the asset's entry untouched.
  if (*amount == Credit) {
    // The asset is found again now rather than trusted from the opening: a loan whose asset entry is gone
    // frees nothing, never the entry that took its place.
    const auto asset = FindLoanAsset(s.Assets, *loan);
    asset_num = asset ? static_cast<int32_t>(*asset) : -1;
    if (asset) {
      const std::string assetText = s.Assets[*asset];
      s.Assets[*asset] = WithLast(*ParseEntry(assetText), kFreeFlag);
    }
    // Later loans move up one row, so num no longer stands for this loan; TransactionSuccess
    // redraws the list and hides the panel.
    s.Liabilities.erase(s.Liabilities.begin() + static_cast<std::ptrdiff_t>(at));
    s.Cash_in_Hand = Sub64(s.Cash_in_Hand, *amount);
    message = AssetName() + " Bank Credit paid in full";
  } else {
    // The amount is below Credit here, so at least 1 remains: 400 paid on 1000 rewrites the entry
    // with 600.
    s.Liabilities[at] = WithAmount(*loan, Sub32(Credit, *amount));
    s.Cash_in_Hand = Sub64(s.Cash_in_Hand, *amount);
    message = AssetName() + " Credit reduced by $" + fmt::N0(*amount);
  }
  NoticePanelOn(message);
  play_.RecordHistoryItem(message);
  TransactionSuccess();
}

void LiabilityDebtPanel::TransactionSuccess() {
  // Expenses are recalculated from the changed loans before the list is redrawn and the panel
  // hidden.
  play_.Calculate(MonthStep::kCalculateLiabilitiesExpenses);
  liabilities_.LiabilitiesPanelUI();
  play_.HidePanel(panel::kLiabilityDebt);
}

void LiabilityDebtPanel::NoticePanelOn(const std::string& str) { play_.ShowNotice(str); }

// Uses the index kept by PanelValues rather than the loan entry, so the message can still name the
// asset after the loan is erased.
std::string LiabilityDebtPanel::AssetName() const { return RowOr(cat_.Names_Assets, name_num); }

std::span<const CommandOf<LiabilityDebtPanel>> LiabilityDebtPanel::Commands() {
  static constexpr CommandOf<LiabilityDebtPanel> kCommands[] = {
      {"LiabilityButtons.OpenAssetCreditPanel", &LiabilityDebtPanel::OpenAssetCreditPanel},
      {"LiabilityDebtPanel.PanelValues", &LiabilityDebtPanel::PanelValues},
      {"LiabilityDebtPanel.Fifty", &LiabilityDebtPanel::Fifty},
      {"LiabilityDebtPanel.TwentyFive", &LiabilityDebtPanel::TwentyFive},
      {"LiabilityDebtPanel.Maximum", &LiabilityDebtPanel::Maximum},
      {"LiabilityDebtPanel.Minimum", &LiabilityDebtPanel::Minimum},
      {"LiabilityDebtPanel.PayAssetCredit", &LiabilityDebtPanel::PayAssetCredit},
  };
  return kCommands;
}

}  // namespace vantorel
