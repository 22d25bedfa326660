/*
 * Shows one entry of the saved asset list and either sells it for its full value or mortgages it.
 * Opening a row copies the entry's figures into the members; the two tabs then set CashType and
 * rewrite the text, and SellorMortgageAsset acts on that flag. num is an index into the state's
 * Assets while name_num looks up the catalogue's names, so the two are not interchangeable. A
 * finished deal recalculates the month's figures, redraws the assets panel and hides this one.
 */
#include "finance/AssetDetailsPanel.h"

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "finance/AssetIds.h"
#include "finance/AssetsPanel.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "state/Entries.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace asset_ids;

constexpr int kSellTab = 0;
constexpr int kMortgageTab = 1;

// Four fifths of the value, in 32-bit: the product first, then the division.
int32_t MortgageCash(int32_t mortValue) { return Mul32(mortValue, 4) / 5; }

}  // namespace

// The tab colours are read once, here, from the two images that carry them: index 0 is normal, 1
// the highlight.
AssetDetailsPanel::AssetDetailsPanel(const ModuleServices& services, AssetsPanel& assets)
    : text(services.scene.Require(kDetailsText, ElementKind::Label)),
      Accept(services.scene.Require(kDetailsAccept, ElementKind::Label)),
      b{services.scene.Require(kDetailsSellTab, ElementKind::Button),
        services.scene.Require(kDetailsMortgageTab, ElementKind::Button)},
      color{services.scene.Get(services.scene.Require(kDetailsNormalColour, ElementKind::Image)).colour,
            services.scene.Get(services.scene.Require(kDetailsHighlightColour, ElementKind::Image)).colour},
      play_(services.engine),
      store_(services.store),
      cat_(services.catalogue),
      scene_(services.scene),
      assets_(assets) {}

void AssetDetailsPanel::OpenAssetDetailPanel(int32_t row) {
  const std::vector<std::string>& entries = store_.state.Assets;
  if (row < 0 || static_cast<size_t>(row) >= entries.size()) return;  // a row left over from an older list
  const Entry e = ParseEntry(entries[static_cast<size_t>(row)]).value_or(UnreadableEntry());
  num = row;
  name_num = e.asset;
  income = e.Monthly();
  value = e.amount;
  CanSell = e.Free();
  ChangeUI();
  play_.ShowPanel(panel::kAssetDetails);
  play_.LastPanelOn = panel::kAssetDetails;
}

void AssetDetailsPanel::ChangeUI() {
  scene_.SetText(scene_.Require(kDetailsName, ElementKind::Label), AssetName());
  // Starts on the sale tab, so CashType does not carry over from the asset opened before.
  CashPayment();
}

void AssetDetailsPanel::CashPayment() {
  scene_.SetText(Accept, "Sell");
  CashType = true;
  ChooseTab(kSellTab);
  scene_.SetText(text, "Sale Value:  $" + fmt::N0(value) + "\n\nIncome:  $" + fmt::N0(income) + " / month");
}

void AssetDetailsPanel::MortgagePayment() {
  scene_.SetText(Accept, "Mortgage");
  CashType = false;
  ChooseTab(kMortgageTab);
  mort_value = value;
  // The fraction is dropped: a rate of 0.05 on 1,010 gives 50.5, shown as 50.
  b_payment = TruncToInt32(store_.state.Bank_Interest_Rate * static_cast<float>(value));
  scene_.SetText(text, "Mortgage " + AssetName() + "\n\nGet Cash:  $" + fmt::N0(MortgageCash(mort_value)) +
                           "\n\nMortgage Liability:  $" + fmt::N0(mort_value) + "\nBank Payment:  $" +
                           fmt::N0(b_payment) + " / month");
}

void AssetDetailsPanel::SellorMortgageAsset() {
  // Taken from the entry when the panel opened; it bars mortgaging as well as selling.
  if (!CanSell) {
    NoticeOn("Loan not paid. Cannot Sell Asset!");
    return;
  }
  SavedState& s = store_.state;
  // Checked again, as the list may have changed since the row was opened; no cash has moved yet.
  if (num < 0 || static_cast<size_t>(num) >= s.Assets.size()) return;
  const auto at = static_cast<size_t>(num);
  std::string message;
  if (CashType) {
    s.Cash_in_Hand = Add64(s.Cash_in_Hand, value);
    // Later entries move down one index, so num no longer refers to the sold asset. The message
    // goes by name_num, which this leaves alone.
    s.Assets.erase(s.Assets.begin() + static_cast<std::ptrdiff_t>(at));
    message = AssetName() + " sold for Cash!";
  } else {
    const std::string entryText = s.Assets[at];
    const auto e = ParseEntry(entryText);
    if (!e) return;  // a damaged entry: nothing to mortgage
    // Paid only once the entry has parsed. With a mort_value of 5,000 the player receives 4,000
    // and owes 5,000.
    s.Cash_in_Hand = Add64(s.Cash_in_Hand, MortgageCash(mort_value));
    // The asset stays in the list, with the mortgaged flag as its last field.
    s.Assets[at] = WithLast(*e, kMortgagedFlag);
    s.Liabilities.push_back(MakeLiabilityEntry(*e, mort_value, s.Bank_Interest_Rate));
    message = "Mortgaged " + AssetName() + " with the bank!";
  }
  play_.RecordHistoryItem(message);
  NoticeOn(message);
  TransactionSuccess();
}

// Both recalculations come before the redraw, so the assets panel is not drawn from figures older
// than the deal.
void AssetDetailsPanel::TransactionSuccess() {
  play_.Calculate(MonthStep::kCalculateAssetsIncome);
  play_.Calculate(MonthStep::kCalculateLiabilitiesExpenses);
  assets_.AssetsPanelUI();
  play_.HidePanel(panel::kAssetDetails);
}

void AssetDetailsPanel::NoticeOn(const std::string& str) { play_.ShowNotice(str); }

void AssetDetailsPanel::ChooseTab(int tab) {
  scene_.Get(b[kSellTab]).colour = color[tab == kSellTab ? 1 : 0];
  scene_.Get(b[kMortgageTab]).colour = color[tab == kMortgageTab ? 1 : 0];
}

std::string AssetDetailsPanel::AssetName() const { return RowOr(cat_.Names_Assets, name_num); }

std::span<const CommandOf<AssetDetailsPanel>> AssetDetailsPanel::Commands() {
  static constexpr CommandOf<AssetDetailsPanel> kCommands[] = {
      {"AssetsButtons.OpenAssetDetailPanel", &AssetDetailsPanel::OpenAssetDetailPanel},
      {"AssetDetailsPanel.ChangeUI", &AssetDetailsPanel::ChangeUI},
      {"AssetDetailsPanel.CashPayment", &AssetDetailsPanel::CashPayment},
      {"AssetDetailsPanel.MortgagePayment", &AssetDetailsPanel::MortgagePayment},
      {"AssetDetailsPanel.SellorMortgageAsset", &AssetDetailsPanel::SellorMortgageAsset},
  };
  return kCommands;
}

}  // namespace vantorel
