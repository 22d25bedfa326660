/*
 * Trades the garages and cabs of one city for cash, or sells the city's whole business, through
 * one action button whose meaning depends on type and buy. ChangeUI derives the prices from num
 * and picks a view; the view stores its side in buy, which TransactionButton reads to choose the
 * trade. ChangeUI has to run before a trade, since the trades use its prices. A garage or cab
 * trade tests its refusals, changes cash and count, reports the deal and refreshes the panel,
 * while selling the business closes it. Bulk purchases repeat the same button press.
 */
#include "taxi/TaxiCabDetails.h"

#include "engine/GamePlay.h"
#include "platform/NumberFormat.h"
#include "taxi/TaxiIds.h"
#include "taxi/TaxiPrices.h"

namespace vantorel {

namespace {

using namespace taxi_ids;

std::string Money(int64_t amount) { return "$" + fmt::N0(amount); }

}  // namespace

// The colours, the description's rectangle and the top of the tabs are copied once, before
// ColourTabs and PlaceText start to overwrite the live elements. The header's member order
// matters: the scene, then the handles, then the values read through them.
TaxiCabDetails::TaxiCabDetails(GamePlay& play)
    : play_(play),
      scene_(play.GetScene()),
      heading_(scene_.Require(kHeading, ElementKind::Label)),
      optionButtons_(scene_.Require(kOptionButtons, ElementKind::Panel)),
      buyTab_(scene_.Require(kBuyTab, ElementKind::Button)),
      sellTab_(scene_.Require(kSellTab, ElementKind::Button)),
      text_(scene_.Require(kText, ElementKind::Label)),
      accept_(scene_.Require(kAccept, ElementKind::Label)),
      bulkButtons_(scene_.Require(kBulkButtons, ElementKind::Panel)),
      // The two tab colours are set with the layout, on two hidden swatches.
      normal_(scene_.Get(scene_.Require(kNormalColour, ElementKind::Image)).colour),
      highlighted_(scene_.Get(scene_.Require(kHighlightColour, ElementKind::Image)).colour),
      textRect_(scene_.Get(text_).rect),
      tabsTop_(scene_.Get(optionButtons_).rect.y) {}

void TaxiCabDetails::ChangeUI() {
  // The garage and cab prices both derive from the office price, so this one comes first.
  Price = taxi::OfficePrice(play_.Catalogue(), num);
  GaragePrice = taxi::GaragePrice(Price);
  CarPrice = taxi::CabPrice(Price);
  scene_.SetText(heading_, heading);
  // buy keeps the side in use across a refresh, so the panel stays on the sell view after a sale.
  // The business has only the sell view, even if buy is still true from earlier.
  if (type != kBusiness && buy)
    SelectBuy();
  else
    SelectSell();
}

void TaxiCabDetails::ColourTabs(bool buyView) {
  scene_.Get(buyTab_).colour = buyView ? highlighted_ : normal_;
  scene_.Get(sellTab_).colour = buyView ? normal_ : highlighted_;
}

void TaxiCabDetails::PlaceText(bool tabsShown) {
  Rect& r = scene_.Get(text_).rect;
  // Starting from the layout's rectangle keeps repeated calls from adding up.
  r = textRect_;
  if (!tabsShown) {
    // The height grows before the top moves, as it needs the old top. With the text at 120, 200
    // high, and the tabs at 80, it becomes 240 high at 80, and its lower edge stays at 320.
    r.h += r.y - tabsTop_;
    r.y = tabsTop_;
  }
}

void TaxiCabDetails::SelectBuy() {
  const taxi::CityHoldings h = taxi::HoldingsOf(play_.Store().state, num);
  scene_.SetText(accept_, "Buy");
  // Stored for TransactionButton, and for the next ChangeUI, which returns to this view.
  buy = true;
  ColourTabs(true);
  scene_.SetShown(optionButtons_, true);
  // Shown under the same conditions on type and view that BuyRepeatedly tests before it buys.
  scene_.SetShown(bulkButtons_, type == kGarages || type == kCabs);
  PlaceText(true);
  if (type == kGarages) {
    scene_.SetText(text_, "Purchase garages to store cabs.\nEach garage can store 5 cabs.\n\nOwned:  " +
                              std::to_string(h.garages) + " / 50\n\nPurchase Price:  " + Money(GaragePrice) +
                              "\nSale Price:  " + Money(taxi::SalePrice(GaragePrice)));
  } else if (type == kCabs) {
    scene_.SetText(
        text_,
        "Purchase cabs to generate taxi fares income.\nYou will have to pay driver's salaries and fuel "
        "expenses.\n\nOwned:  " +
            std::to_string(h.cabs) + " / 250\n\nPurchase Price:  " + Money(CarPrice) +
            "\nSale Price:  " + Money(taxi::SalePrice(CarPrice)));
  }
}

void TaxiCabDetails::SelectSell() {
  const taxi::CityHoldings h = taxi::HoldingsOf(play_.Store().state, num);
  scene_.SetText(accept_, "Sell");
  // From here on the action button sells, and the bulk purchases return at once.
  buy = false;
  ColourTabs(false);
  // Selling the business offers no buy view.
  scene_.SetShown(optionButtons_, type != kBusiness);
  scene_.SetShown(bulkButtons_, false);
  PlaceText(type != kBusiness);
  if (type == kGarages) {
    scene_.SetText(text_, "Sell garage for cash.\n\nOwned:  " + std::to_string(h.garages) +
                              " / 50\n\nSale Price:  " + Money(taxi::SalePrice(GaragePrice)));
  } else if (type == kCabs) {
    scene_.SetText(text_, "Sell cabs for cash.\n\nOwned:  " + std::to_string(h.cabs) +
                              " / 250\n\nSale Price:  " + Money(taxi::SalePrice(CarPrice)));
  } else if (type == kBusiness) {
    // Works out the payment from the same Price and holdings that SellBusiness uses, so the offer
    // shown is the amount paid while neither changes.
    scene_.SetText(text_, "Sell taxi business for cash.\n\nOffice Value:  " + Money(taxi::SalePrice(Price)) +
                              "\nGarages Value:  " + Money(taxi::GaragesValue(Price, h)) +
                              "\nCabs Value:  " + Money(taxi::CabsValue(Price, h)) +
                              "\n\nGet Cash:  " + Money(taxi::BusinessSalePrice(Price, h)));
  }
}

// One press, one trade. The business case ignores buy, and an unknown type does nothing.
void TaxiCabDetails::TransactionButton() {
  if (num < 0 || num >= taxi::kCities) return;  // no such city: nothing to trade
  switch (type) {
    case kGarages:
      buy ? BuyGarage() : SellGarage();
      return;
    case kCabs:
      buy ? BuyCab() : SellCab();
      return;
    case kBusiness:
      SellBusiness();
      return;
    default:
      return;
  }
}

void TaxiCabDetails::BuyTen() { BuyRepeatedly(10); }

// Never more than the city's limit of presses: every success moves a count towards its cap.
void TaxiCabDetails::BuyMax() { BuyRepeatedly(taxi::kMaxCabs + 1); }

// Each round is a full press of the action button, with its own tests, notice and history entry.
// With cash for only three garages, BuyTen buys three, records three entries and ends on the cash
// notice of the fourth press. A success runs ChangeUI, which leaves buy true, so the next round
// buys again.
bool TaxiCabDetails::BuyRepeatedly(int32_t times) {
  if (!buy || (type != kGarages && type != kCabs) || num < 0 || num >= taxi::kCities) return false;
  bool any = false;
  for (int32_t k = 0; k < times; ++k) {
    // TransactionButton returns nothing, so a purchase is recognised by comparing the holdings
    // before and after it.
    const taxi::CityHoldings before = taxi::HoldingsOf(play_.Store().state, num);
    TransactionButton();
    const taxi::CityHoldings after = taxi::HoldingsOf(play_.Store().state, num);
    // A refusal changed nothing and showed its notice.
    if (after.garages == before.garages && after.cabs == before.cabs) break;
    any = true;
  }
  return any;
}

void TaxiCabDetails::BuyGarage() {
  SavedState& s = play_.Store().state;
  const taxi::CityHoldings h = taxi::HoldingsOf(s, num);
  // The limit is tested before the cash, so a city that is full says so even to a player who
  // cannot pay.
  if (h.garages >= taxi::kMaxGarages) return play_.ShowNotice("Cannot purchase more than 50 garages.");
  if (s.Cash_in_Hand < GaragePrice) return play_.ShowNotice("Not enough Cash to purchase this garage.");
  taxi::SetCity(s.Taxi_Cab_Garages, num, h.garages + 1);
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, GaragePrice);
  Succeeded("Purchased garage in ", GaragePrice);
  ChangeUI();
}

void TaxiCabDetails::BuyCab() {
  SavedState& s = play_.Store().state;
  const taxi::CityHoldings h = taxi::HoldingsOf(s, num);
  // The limit is tested before the space, and the space before the cash.
  if (h.cabs >= taxi::kMaxCabs) return play_.ShowNotice("Cannot purchase more than 250 cabs in this city.");
  // At five cabs per garage, two garages hold ten: the tenth cab is accepted, the eleventh
  // refused. A city without garages refuses the first cab.
  if (h.cabs >= Mul32(h.garages, taxi::kCabsPerGarage))
    return play_.ShowNotice("Not enough space to store this cab.\nPurchase a new garage.");
  if (s.Cash_in_Hand < CarPrice) return play_.ShowNotice("Not enough Cash to purchase this cab.");
  taxi::SetCity(s.Taxi_Cab_Cars, num, h.cabs + 1);
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, CarPrice);
  Succeeded("Purchased cab in ", CarPrice);
  ChangeUI();
}

// Cabs are never dropped to make a sale possible. With 3 garages and 11 cabs the two garages left
// would hold only 10, so the sale is refused; once a cab is sold it goes through.
void TaxiCabDetails::SellGarage() {
  SavedState& s = play_.Store().state;
  const taxi::CityHoldings h = taxi::HoldingsOf(s, num);
  if (h.garages < 1) return play_.ShowNotice("Do not own any garage in this city.");
  // The garages left must still hold every cab.
  if (Mul32(h.garages - 1, taxi::kCabsPerGarage) < h.cabs)
    return play_.ShowNotice("Cannot sell garage when cabs are stored.\nSell cabs to empty garage.");
  const int32_t amount = taxi::SalePrice(GaragePrice);
  s.Cash_in_Hand = Add64(s.Cash_in_Hand, amount);
  taxi::SetCity(s.Taxi_Cab_Garages, num, h.garages - 1);
  Succeeded("Sold garage in ", amount);
  ChangeUI();
}

void TaxiCabDetails::SellCab() {
  SavedState& s = play_.Store().state;
  const taxi::CityHoldings h = taxi::HoldingsOf(s, num);
  if (h.cabs < 1) return play_.ShowNotice("Do not own any cabs in this city.");
  const int32_t amount = taxi::SalePrice(CarPrice);
  s.Cash_in_Hand = Add64(s.Cash_in_Hand, amount);
  taxi::SetCity(s.Taxi_Cab_Cars, num, h.cabs - 1);
  Succeeded("Sold cab in ", amount);
  ChangeUI();
}

// Nothing is tested: the panel is reachable only from a city whose office is owned.
void TaxiCabDetails::SellBusiness() {
  SavedState& s = play_.Store().state;
  // Taken before the counts are cleared below, because the amount depends on the garages and cabs
  // still held.
  const int32_t amount = taxi::BusinessSalePrice(Price, taxi::HoldingsOf(s, num));
  s.Cash_in_Hand = Add64(s.Cash_in_Hand, amount);
  taxi::SetCity(s.Taxi_Cab_Garages, num, 0);
  taxi::SetCity(s.Taxi_Cab_Cars, num, 0);
  taxi::SetCity(s.Taxi_Cab_Office_Owned, num, false);
  Succeeded("Sold taxi business in ", amount);
  // The city has no office any more, so the panel closes instead of being refreshed.
  ClosePanel();
}

void TaxiCabDetails::Succeeded(const std::string& words, int32_t amount) {
  // The words end in "in ", and the city name follows directly, giving "Sold cab in", the city,
  // "for" and the amount. A new caller has to keep that trailing space.
  const std::string message = words + RowOr(play_.Catalogue().Names_Cities, num) + " for " + Money(amount);
  play_.RecordHistoryItem(message);
  play_.ShowNotice(message);
}

// As the panel's own closer does: the taxi panel under it comes back filled afresh.
void TaxiCabDetails::ClosePanel() { play_.ClosePanel(taxi_ids::kDetailsPanel); }

}  // namespace vantorel
