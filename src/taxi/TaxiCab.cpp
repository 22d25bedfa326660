/*
 * Steps one panel through the cities and sells the player the taxi permit and the offices of those
 * cities. The permit and the owned flag of the city decide between three faces: the permit card
 * above the office offer, the offer alone, or the figures of an owned city. A purchase that passes
 * its tests takes the cash, sets the flag, reports it and runs ChangeUI, which redraws the panel
 * from the saved state. Garages, cabs and the sale of an office go to the details panel, which is
 * given its city, mode and heading before it is shown.
 */
#include "taxi/TaxiCab.h"

#include "engine/CourseRoles.h"
#include "engine/GamePlay.h"
#include "platform/NumberFormat.h"
#include "taxi/TaxiCabDetails.h"
#include "taxi/TaxiIds.h"
#include "taxi/TaxiPrices.h"

namespace vantorel {

namespace {

using namespace taxi_ids;

std::string Money(int64_t amount) { return "$" + fmt::N0(amount); }
std::string PerMonth(int64_t amount) { return Money(amount) + " / month"; }

}  // namespace

// The four layout places are copied here because PlaceOfficeOffer later overwrites the live
// rectangle. Members initialise in the header's order, which has to keep scene_ before the
// handles, and the handles before the floats read through them.
TaxiCab::TaxiCab(GamePlay& play, TaxiCabDetails& details)
    : play_(play),
      details_(details),
      scene_(play.GetScene()),
      cityName_(scene_.Require(kCityName, ElementKind::Label)),
      permit_(scene_.Require(kPermit, ElementKind::Panel)),
      locked_(scene_.Require(kLocked, ElementKind::Panel)),
      unlocked_(scene_.Require(kUnLocked, ElementKind::Panel)),
      office_(scene_.Require(kOffice, ElementKind::Panel)),
      officePrice_(scene_.Require(kOfficePrice, ElementKind::Label)),
      managerSalary_(scene_.Require(kManagerSalary, ElementKind::Label)),
      billsExpenses_(scene_.Require(kBillsExpenses, ElementKind::Label)),
      employeesSalary_(scene_.Require(kEmployeesSalary, ElementKind::Label)),
      otherExpenses_(scene_.Require(kOtherExpenses, ElementKind::Label)),
      garageOwned_(scene_.Require(kGarageOwned, ElementKind::Label)),
      carsOwned_(scene_.Require(kCarsOwned, ElementKind::Label)),
      income_(scene_.Require(kIncome, ElementKind::Label)),
      officeExpenses_(scene_.Require(kOfficeExpenses, ElementKind::Label)),
      garageExpenses_(scene_.Require(kGarageExpenses, ElementKind::Label)),
      driverSalary_(scene_.Require(kDriverSalary, ElementKind::Label)),
      fuelExpenses_(scene_.Require(kFuelExpenses, ElementKind::Label)),
      permitTop_(scene_.Get(permit_).rect.y),
      lockedTop_(scene_.Get(locked_).rect.y),
      lockedHeight_(scene_.Get(locked_).rect.h),
      officeTop_(scene_.Get(office_).rect.y) {}

void TaxiCab::NextOffice() {
  // Stepping wraps at both ends: with 21 cities, 20 is followed by 0, and PrevOffice goes from 0
  // back to 20.
  num = num < taxi::kCities - 1 ? num + 1 : 0;
  ChangeUI();
}

void TaxiCab::PrevOffice() {
  num = num > 0 ? num - 1 : taxi::kCities - 1;
  ChangeUI();
}

void TaxiCab::ChangeUI() {
  const SavedState& s = play_.Store().state;
  SetLabel(cityName_, RowOr(play_.Catalogue().Names_Cities, num));
  scene_.SetPictureIfPresent("TaxiCab.CityPicture", play_.Catalogue().PictureOf("Pictures_Cities", num));
  // Set for an owned city too, and before FillOfficeOffer, which derives its five labels from it.
  // PurchaseOffice later charges this same value.
  Price = taxi::OfficePrice(play_.Catalogue(), num);
  const bool owned = Flag(s.Taxi_Cab_Office_Owned, num);
  if (!s.Taxi_Cab_Permit || !owned) FillOfficeOffer();
  if (s.Taxi_Cab_Permit) {
    scene_.SetShown(permit_, false);
    if (owned) {
      scene_.SetShown(office_, false);
      scene_.SetShown(locked_, false);
      scene_.SetShown(unlocked_, true);
      FillOwnedCity();
      return;
    }
    scene_.SetShown(office_, true);
    scene_.SetShown(locked_, true);
    scene_.SetShown(unlocked_, false);
    // Comes after the SetShown calls, because the card's height depends on whether office_ is
    // shown.
    PlaceOfficeOffer(true);
    return;
  }
  // Without the permit the office offer is shown for its prices; its buy button keeps its visibility.
  scene_.SetShown(permit_, true);
  scene_.SetShown(locked_, true);
  scene_.SetShown(unlocked_, false);
  PlaceOfficeOffer(false);
}

// Once the permit card is gone the office offer moves up into its place, and without its buy button the
// offer's card ends above it, so neither leaves an empty hole.
void TaxiCab::PlaceOfficeOffer(bool permitHeld) {
  // officeTop_ serves as a height: the card is cut where the office panel begins. If the layout
  // gave a height of 400 and an office top of 320, the card would be 400 high with the button and
  // 320 without. The test is on the shown flag, not on permitHeld, since ChangeUI leaves that flag
  // as it was while the permit is missing.
  Rect& r = scene_.Get(locked_).rect;
  r.y = permitHeld ? permitTop_ : lockedTop_;
  r.h = scene_.Get(office_).shown ? lockedHeight_ : officeTop_;
}

// The four running costs add up to the office expenses, Price / 40.
void TaxiCab::FillOfficeOffer() {
  // For a Price of 1,000,000 the costs read 10,000, 5,000, 8,000 and 2,000, together 25,000. Each
  // division drops its remainder, so the sum can fall short of Price / 40 unless Price is a
  // multiple of 1,000.
  SetLabel(officePrice_, Money(Price));
  SetLabel(managerSalary_, PerMonth(Price / 100));
  SetLabel(billsExpenses_, PerMonth(Price / 200));
  SetLabel(employeesSalary_, PerMonth(Price / 125));
  SetLabel(otherExpenses_, PerMonth(Price / 500));
}

void TaxiCab::FillOwnedCity() {
  const SavedState& s = play_.Store().state;
  const taxi::CityHoldings h = taxi::HoldingsOf(s, num);
  const taxi::CityMonth m = taxi::MonthOf(s, play_.Catalogue(), num);
  // The 50 and 250 are only text. Buying is limited by taxi::kMaxGarages and taxi::kMaxCabs in the
  // details panel, so a new limit has to be changed in both places.
  SetLabel(garageOwned_, std::to_string(h.garages) + " / 50");
  SetLabel(carsOwned_, std::to_string(h.cabs) + " / 250");
  SetLabel(income_, Money(m.fares));
  SetLabel(officeExpenses_, Money(m.office));
  SetLabel(garageExpenses_, Money(m.garages));
  SetLabel(driverSalary_, Money(m.drivers));
  SetLabel(fuelExpenses_, Money(m.fuel));
}

std::string TaxiCab::MissingCourse(int first, int second) const {
  const SavedState& s = play_.Store().state;
  const GameSystems& cat = play_.Catalogue();
  for (int course : {first, second})
    if (!Flag(s.Course_Completed, course)) return "Requires " + RowOr(cat.Names_Courses, course);
  return {};
}

void TaxiCab::PurchasePermit() {
  SavedState& s = play_.Store().state;
  // With both courses missing, only kManagement is named; kRealEstate comes up once the first is
  // done.
  if (std::string missing = MissingCourse(course_role::kManagement, course_role::kRealEstate);
      !missing.empty())
    return play_.ShowNotice(std::move(missing));
  // Cash equal to the price is enough. Nothing has been changed up to this last test, so a refusal
  // leaves the state as it was.
  if (s.Cash_in_Hand < taxi::kPermitPrice)
    return play_.ShowNotice("Not enough cash to buy taxi business permit");
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, taxi::kPermitPrice);
  s.Taxi_Cab_Permit = true;
  // The amount is written out, so a new taxi::kPermitPrice needs this text changed with it.
  const std::string message = "Taxi business permit acquired for $500,000";
  play_.ShowNotice(message);
  play_.RecordHistoryItem(message);
  ChangeUI();
}

void TaxiCab::PurchaseOffice() {
  SavedState& s = play_.Store().state;
  // The courses are tested in the other order than for the permit.
  if (std::string missing = MissingCourse(course_role::kRealEstate, course_role::kManagement);
      !missing.empty())
    return play_.ShowNotice(std::move(missing));
  if (!s.Taxi_Cab_Permit) return play_.ShowNotice("Requires taxi business permit to buy an office");
  if (num < 0 || num >= taxi::kCities) return;  // no such city: nothing to buy
  const std::string city = RowOr(play_.Catalogue().Names_Cities, num);
  if (s.Cash_in_Hand < Price) return play_.ShowNotice("Not enough cash to buy the CEO office of " + city);
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, Price);
  taxi::SetCity(s.Taxi_Cab_Office_Owned, num, true);
  const std::string message = "Purchased CEO office of " + city + " for " + Money(Price);
  play_.ShowNotice(message);
  play_.RecordHistoryItem(message);
  ChangeUI();
}

void TaxiCab::OpenGaragesDetails() {
  details_.type = TaxiCabDetails::kGarages;
  // buy still holds the view of the last visit, so it is set again to open on the buy view.
  details_.buy = true;
  details_.heading = "Buy / Sell Garages";
  OpenDetailPanelNow();
}

void TaxiCab::OpenCabsDetails() {
  details_.type = TaxiCabDetails::kCabs;
  details_.buy = true;
  details_.heading = "Buy / Sell Cabs";
  OpenDetailPanelNow();
}

void TaxiCab::SellBusiness() {
  // buy is left alone, since the details panel takes the sell view for kBusiness whatever its
  // value.
  details_.type = TaxiCabDetails::kBusiness;
  details_.heading = "Sell " + RowOr(play_.Catalogue().Names_Cities, num) + " Office";
  OpenDetailPanelNow();
}

void TaxiCab::OpenDetailPanelNow() {
  // The city goes in before ChangeUI runs, because the details panel derives its three prices from
  // num.
  details_.num = num;
  play_.ShowPanel(kDetailsPanel);
  details_.ChangeUI();
  play_.LastPanelOn = kDetailsPanel;
}

}  // namespace vantorel
