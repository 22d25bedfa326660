// The Assets panel. Possessions count at half their shop price, homes and the taxi business at their sale
// price, auction assets at their cost; mortgaged homes and assets add nothing, their loans being liabilities.
#include "finance/AssetsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "finance/AssetIds.h"
#include "platform/Arith.h"
#include "platform/ElementIds.h"
#include "platform/NumberFormat.h"
#include "rules/Homes.h"
#include "rules/Possessions.h"
#include "rules/Shares.h"
#include "rules/Taxi.h"
#include "state/Entries.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace asset_ids;

// Row pitches of the lists and the gap between the body's sections (content/panels/finance.json).
constexpr float kSharePitch = 85;
constexpr float kHomePitch = 180;
constexpr float kAssetPitch = 180;
constexpr float kSectionGap = 20;

constexpr std::string_view kMortgagedSuffix = " - Mortgaged";

std::string Dollars(int64_t v) { return "$" + fmt::N0(v); }
std::string Monthly(int64_t v) { return "Income: $" + fmt::N0(v) + " / month"; }

// A single-precision amount as "N0" shows it: rounded to whole dollars, half away from zero.
std::string RoundedDollars(float v) {
  const double r = std::round(static_cast<double>(v));
  if (!(r > -9.2e18 && r < 9.2e18)) return "$" + fmt::F0(r);
  return Dollars(static_cast<int64_t>(r));
}

}  // namespace

AssetsPanel::AssetsPanel(const ModuleServices& services)
    : play_(services.engine), store_(services.store),
      cat_(services.catalogue),
      scene_(services.scene),
      s_(services.store.state),
      auction_(services.scene, kAuctionRow) {}

void AssetsPanel::AssetsPanelUI() {
  scene_.SetText(scene_.Require(kCashValue, ElementKind::Label), Dollars(s_.Cash_in_Hand));
  const int32_t cars = PossessionRow(rules::kCars);
  const int32_t bikes = PossessionRow(rules::kBikes);
  const int32_t boats = PossessionRow(rules::kBoats);
  const int32_t planes = PossessionRow(rules::kPlanes);
  const int32_t pets = PossessionRow(rules::kPets);
  const int32_t cameras = PossessionRow(rules::kCameras);
  const int64_t taxi = TaxiRow();
  const int64_t shares = SharesList();

  const std::string bank(kBankRow);
  scene_.SetText(scene_.Require(bank + ".Value", ElementKind::Label), "Value: " + Dollars(s_.Cash_in_Bank));
  scene_.SetText(scene_.Require(bank + ".Income", ElementKind::Label), Monthly(play_.month.BankInterestIncome));

  const int64_t rareItems = RareItemsRow();
  const int32_t homeAdjustment = HomesList();
  const int64_t auction = AuctionList();

  int64_t total = shares;
  for (int64_t part : {int64_t{homeAdjustment}, auction, s_.Cash_in_Hand, s_.Cash_in_Bank,
                       int64_t{Mul32(250, play_.month.HomeRentIncome)}, int64_t{cars}, int64_t{bikes},
                       int64_t{boats}, int64_t{planes}, int64_t{pets}, int64_t{cameras}, taxi, rareItems})
    total = Add64(total, part);
  play_.TotalAssetsValue = total;

  // Salary, social-media and taxi income are not earned by what is listed here.
  int64_t income = play_.month.BankInterestIncome;
  for (int64_t part : {int64_t{play_.month.HomeRentIncome}, int64_t{play_.month.RareItemsIncome}, play_.month.AssetsIncome,
                       play_.month.DividendsIncome})
    income = Add64(income, part);
  scene_.SetText(scene_.Require(kAssetsTotalValue, ElementKind::Label), "Value: " + Dollars(total));
  scene_.SetText(scene_.Require(kAssetsTotalIncome, ElementKind::Label), Monthly(income));

  StackSections(scene_, scene_.Require(kAssetsBody, ElementKind::List), kSectionGap);
}

// A possession's value is its sale value, each a 32-bit figure, summed in 32 bits.
int32_t AssetsPanel::PossessionRow(rules::Family family) {
  const rules::PossessionRule& rule = rules::kPossessions[family];
  const std::vector<bool>& owned = s_.*rule.owned;
  const int32_t count = static_cast<int32_t>(std::count(owned.begin(), owned.end(), true));
  const int32_t sum = rules::SumOwned<int32_t>(rule, s_, cat_, rule.sale);
  const std::string row = "AssetsPanel." + std::string(rule.key);
  scene_.SetText(scene_.Require(row + ".Name", ElementKind::Label),
                 std::string(rule.key) + " x" + std::to_string(count));
  scene_.SetText(scene_.Require(row + ".Value", ElementKind::Label), Dollars(sum));
  scene_.SetShown(scene_.Require(row, ElementKind::Panel), count >= 1);
  return sum;
}

// A city's business counts its sale value's three parts, each 32-bit, added in 64 bits.
int64_t AssetsPanel::TaxiRow() {
  int64_t sum = 0;
  for (size_t c = 0; c < s_.Taxi_Cab_Office_Owned.size(); ++c) {
    if (!s_.Taxi_Cab_Office_Owned[c]) continue;
    const auto city = static_cast<int32_t>(c);
    sum = Add64(sum, rules::taxi::BusinessValue(rules::taxi::OfficePrice(cat_, city),
                                                rules::taxi::HoldingsOf(s_, city)));
  }
  scene_.SetText(scene_.Require(kTaxiValue, ElementKind::Label), Dollars(sum));
  return sum;
}

// The rows round each holding's value; the total adds it truncated, so the rows may add up to a little more.
int64_t AssetsPanel::SharesList() {
  int64_t sum = 0;
  for (size_t k = 0; k < s_.Stocks_Owned.size(); ++k) {
    const int row = static_cast<int>(k);
    const Scene::Handle panel = scene_.Find(RowId(kShareRowPrefix, row));
    const int32_t held = s_.Stocks_Owned[k];
    if (held < 1) {
      if (panel != Scene::kNone) scene_.SetShown(panel, false);
      continue;
    }
    const float value = rules::HoldingValue(rules::CurrentPrice(RowOr(s_.Stocks_Owned_Price, row)), held);
    sum = Add64(sum, TruncToInt64(value));
    const std::string name = k < cat_.StockRecords.size() ? cat_.StockRecords[k].name : std::string();
    scene_.SetText(scene_.Require(RowId(kShareRowPrefix, row, "Name"), ElementKind::Label),
                   name + " (x" + fmt::N0(held) + ")");
    scene_.SetText(scene_.Require(RowId(kShareRowPrefix, row, "Value"), ElementKind::Label),
                   RoundedDollars(value));
    scene_.SetShown(scene_.Require(RowId(kShareRowPrefix, row), ElementKind::Panel), true);
  }
  FitList(scene_, scene_.Require(kSharesList, ElementKind::List), kSharePitch);
  return sum;
}

int64_t AssetsPanel::RareItemsRow() {
  // Each item's sale value as a 32-bit figure, summed in 64 bits.
  const rules::PossessionRule& rare = rules::kPossessions[rules::kRareItems];
  const int64_t sum = rules::SumOwned<int64_t, int32_t>(rare, s_, cat_, rare.sale);
  const std::string row(kRareItemsRow);
  scene_.SetText(scene_.Require(row + ".Value", ElementKind::Label), "Value: " + Dollars(sum));
  scene_.SetText(scene_.Require(row + ".Income", ElementKind::Label), Monthly(play_.month.RareItemsIncome));
  scene_.SetShown(scene_.Require(row, ElementKind::Panel), sum > 0);
  return sum;
}

// The homes rented out are already in the total as 250 months of their rent income; this adjustment adds the
// home lived in and takes out the mortgaged ones.
int32_t AssetsPanel::HomesList() {
  int32_t adjustment = 0;
  for (size_t i = 0; i < cat_.Names_Home.size(); ++i) {
    const int h = static_cast<int>(i);
    const Scene::Handle panel = scene_.Require(RowId(kHomeRowPrefix, h), ElementKind::Panel);
    if (!Flag(s_.Home_Owned, h)) {
      scene_.SetShown(panel, false);
      continue;
    }
    const int32_t rent = rules::Rent(cat_, h);
    const int32_t value = rules::HomeValue(rent);
    const bool mortgaged = Flag(s_.Home_Mortgage, h);
    const bool livedIn = s_.Current_Home == h + 1;
    std::string valueText = "Value: " + Dollars(value);
    if (mortgaged) valueText += kMortgagedSuffix;
    if (livedIn && !mortgaged) adjustment = Add32(adjustment, value);
    if (!livedIn && mortgaged) adjustment = Sub32(adjustment, value);
    scene_.SetText(scene_.Require(RowId(kHomeRowPrefix, h, "Value"), ElementKind::Label),
                   std::move(valueText));
    scene_.SetText(scene_.Require(RowId(kHomeRowPrefix, h, "Income"), ElementKind::Label),
                   Monthly(livedIn ? 0 : rules::RentIncome(rent)));
    scene_.SetShown(panel, true);
  }
  FitList(scene_, scene_.Require(kHomesList, ElementKind::List), kHomePitch);
  return adjustment;
}

int64_t AssetsPanel::AuctionList() {
  const std::vector<std::string>& entries = s_.Assets;
  auction_.Show(entries.size(), kAssetPitch);
  int64_t sum = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    // A damaged entry (only a console edit makes one: the load repairs them) shows as nothing and adds
    // nothing.
    const Entry e = ParseEntry(entries[i]).value_or(UnreadableEntry());
    const bool mortgaged = e.Mortgaged();
    if (!mortgaged) sum = Add64(sum, e.amount);
    std::string value = "Value: " + Dollars(e.amount);
    if (mortgaged) value += kMortgagedSuffix;
    scene_.SetText(scene_.Require(auction_.PartId(i, "Name"), ElementKind::Label),
                   RowOr(cat_.Names_Assets, e.asset));
    scene_.SetText(scene_.Require(auction_.PartId(i, "Value"), ElementKind::Label), std::move(value));
    scene_.SetText(scene_.Require(auction_.PartId(i, "Income"), ElementKind::Label), Monthly(e.Monthly()));
  }
  return sum;
}

}  // namespace vantorel
