/*
 * Holds the table that turns one set of shop classes into seven shops, plus the functions its rows
 * point to. Descriptions take their figures from the family's PossessionRule, while labels shorten
 * the raw amount on their own, so a change of an amount's unit has to be made in both places.
 * ElementId joins rule->key and a suffix, so the key's spelling decides which elements a shop
 * reaches.
 */
#include "possessions/ShopFamilies.h"

#include <array>

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "rules/CourseRoles.h"
#include "rules/Possessions.h"
#include "state/GameSystems.h"

namespace vantorel {

namespace {

using fmt::N0;

std::string Digits(int64_t n) { return std::to_string(n); }

// The buy panel of everything that costs money to keep.
std::string Upkeep(const rules::PossessionRule& r, int32_t a, const std::string& followers) {
  // Calls r.upkeep without a null check, so it can't serve rare items, whose upkeep is null. A car
  // of amount 25 shows 2500 a month, price 25000 and sale value 12500.
  return "Costs  $" + N0(r.upkeep(a)) + " / month to run\n\nFollowers  +" + followers +
         "\n\nPurchase Value:  $" + N0(r.price(a)) + "\n\nSale Value:  $" + N0(r.sale(a));
}
std::string UpkeepDescription(const rules::PossessionRule& r, int32_t a, int) {
  return Upkeep(r, a, N0(r.followers(a)));
}
// A better camera grows followers faster, by its place.
std::string CamerasDescription(const rules::PossessionRule& r, int32_t a, int index) {
  // The cameras' rule has a null followers figure, so the text is built from the index instead:
  // item 0 gives 0%, item 3 gives 60%.
  return Upkeep(r, a, N0(Mul32(index, 20)) + "%");
}
// Rare items earn instead of costing.
std::string RareItemsDescription(const rules::PossessionRule& r, int32_t a, int) {
  return "Income  $" + N0(r.income(a)) + " / month\n\nFollowers  " + N0(r.followers(a)) +
         "\n\nPurchase Value:  $" + N0(r.price(a)) + "\n\nSale Value:  $" + N0(r.sale(a));
}

// Cars, boats and pets: the amount is in thousands of dollars.
std::string ThousandsLabel(int32_t a) {
  // Integer division keeps whole millions only: 999 gives "$999k", 2000 gives "$2M".
  return a >= 1000 ? "$" + Digits(a / 1000) + "M" : "$" + Digits(a) + "k";
}
// Bikes: the amount is in dollars.
std::string BikesLabel(int32_t a) {
  const auto f = static_cast<float>(a);
  // Float division keeps the fraction that an integer one would drop: 1500 becomes 1.5 before
  // formatting.
  return a <= 500 ? "$" + fmt::General(f) : "$" + fmt::General(f / 1000.0f) + "k";
}
// Planes: the amount is in tens of thousands of dollars.
std::string PlanesLabel(int32_t a) {
  const auto f = static_cast<float>(a);
  // The switch to millions comes at 100, which is $1,000,000: 99 gives 990 thousand, 250 gives 2.5
  // million.
  return a < 100 ? "$" + fmt::General(f * 10.0f) + "k" : "$" + fmt::General(f / 100.0f) + "M";
}
// Cameras: the amount is in hundreds of dollars.
std::string CamerasLabel(int32_t a) {
  // Ten hundreds make a thousand: 9 gives "$900", 30 gives "$3k".
  return a >= 10 ? "$" + Digits(a / 10) + "k" : "$" + Digits(Mul32(a, 100));
}
// Rare items: the amount is in millions of dollars.
std::string RareItemsLabel(int32_t a) {
  // Amounts up to 500 stay in millions; 2000 gives "$2B".
  return a <= 500 ? "$" + Digits(a) + "M" : "$" + Digits(a / 1000) + "B";
}

// Entries are matched to ShopFamily's fields by position, and five neighbouring ones are
// string_views, so two swapped names would still compile. Indexing kPossessions by rules::kCars
// and the like ties each shop to its rule whatever the row order here.
const std::array<ShopFamily, 7> kFamilies = {{
    {panel::kCars, panel::kCarsBuy, "CarsSelect", "CarsBuySell", "GamePlay.CarsPanelUI",
     "CarsSelect.PurchaseCar", "CarsBuySell.CarsBuySellTransaction", &rules::kPossessions[rules::kCars],
     course_role::kCarsAndBikes, &UpkeepDescription, &ThousandsLabel, MonthStep::kCalculateCarsExpenses},
    {panel::kBikes, panel::kBikesBuy, "BikesSelect", "BikesBuySell", "GamePlay.BikesPanelUI",
     "BikesSelect.PurchaseBike", "BikesBuySell.BikesBuySellTransaction", &rules::kPossessions[rules::kBikes],
     course_role::kCarsAndBikes, &UpkeepDescription, &BikesLabel, MonthStep::kCalculateBikesExpenses},
    {panel::kBoats, panel::kBoatsBuy, "BoatsSelect", "BoatsBuySell", "GamePlay.BoatsPanelUI",
     "BoatsSelect.PurchaseBoat", "BoatsBuySell.BoatsBuySellTransaction", &rules::kPossessions[rules::kBoats],
     course_role::kBoats, &UpkeepDescription, &ThousandsLabel, MonthStep::kCalculateBoatsExpenses},
    {panel::kPlanes, panel::kPlanesBuy, "PlanesSelect", "PlanesBuySell", "GamePlay.PlanesPanelUI",
     "PlanesSelect.PurchasePlane", "PlanesBuySell.PlanesBuySellTransaction",
     &rules::kPossessions[rules::kPlanes], course_role::kPlanes, &UpkeepDescription, &PlanesLabel,
     MonthStep::kCalculatePlanesExpenses},
    {panel::kPets, panel::kPetsBuy, "PetsSelect", "PetsBuySell", "GamePlay.PetsPanelUI",
     "PetsSelect.PurchasePet", "PetsBuySell.PetsBuySellTransaction", &rules::kPossessions[rules::kPets],
     course_role::kPets, &UpkeepDescription, &ThousandsLabel, MonthStep::kCalculatePetsExpenses},
    {panel::kCameras, panel::kCamerasBuy, "CamerasSelect", "CamerasBuySell", "GamePlay.CamerasPanelUI",
     "CamerasSelect.PurchaseCamera", "CamerasBuySell.CamBuySellTransaction",
     &rules::kPossessions[rules::kCameras], kNoCourse, &CamerasDescription, &CamerasLabel,
     MonthStep::kCalculateCamerasExpenses},
    {panel::kRareitems, panel::kRareitemsBuy, "RareitemsSelect", "RareitemsBuySell",
     "GamePlay.RareitemsPanelUI", "RareitemsSelect.PurchaseRareitem",
     "RareitemsBuySell.ItemBuySellTransaction", &rules::kPossessions[rules::kRareItems], kNoCourse,
     &RareItemsDescription, &RareItemsLabel, MonthStep::kCalculateRareItemsIncome},
}};

}  // namespace

// The span points at a static array, so references to its rows stay valid for the whole run.
std::span<const ShopFamily> ShopFamilies() { return kFamilies; }

std::string ElementId(const ShopFamily& family, std::string_view suffix) {
  std::string id(family.rule->key);
  id += suffix;
  return id;
}

std::string RowPrefix(const ShopFamily& family) { return ElementId(family, "Panel.Row"); }

}  // namespace vantorel
