/*
 * Turns the one amount stored per item into a price, a buy panel text and a list label, with a set
 * of three functions for each unit the amounts are kept in. The table below ties such a set to a
 * shop's panels, commands, catalogue lists and owned flags through function and member pointers,
 * so the shop classes can run the same code for each family. The three functions of a set share
 * one scale: if the unit changes in one, the other two must follow.
 */
#include "possessions/ShopFamilies.h"

#include <array>

#include "engine/CourseRoles.h"
#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "state/GameSystems.h"

namespace vantorel {

namespace {

using fmt::N0;

std::string Digits(int64_t n) { return std::to_string(n); }

// The buy panel of everything that costs money to keep.
std::string Upkeep(int64_t monthly, const std::string& followers, int64_t purchase, int64_t sale) {
  // Followers arrive as finished text, because cameras pass a percentage such as "60%" where the
  // other callers pass a plain count. The plus sign is added here.
  return "Costs  $" + N0(monthly) + " / month to run\n\nFollowers  +" + followers + "\n\nPurchase Value:  $" +
         N0(purchase) + "\n\nSale Value:  $" + N0(sale);
}

// Cars, boats and pets: the amount is in thousands of dollars.
int64_t ThousandsPrice(int32_t a) { return Mul32(a, 1000); }
// For an amount of 20 the text gives 2000 a month, 200 followers, 20000 to buy and 10000 back.
std::string ThousandsDescription(int32_t a, int) {
  return Upkeep(Mul32(a, 100), N0(Mul32(a, 10)), Mul32(a, 1000), Mul32(a, 500));
}
// Integer division keeps whole millions: 999 gives "$999k", 2000 gives "$2M", and 2500 gives "$2M"
// as well.
std::string ThousandsLabel(int32_t a) {
  return a >= 1000 ? "$" + Digits(a / 1000) + "M" : "$" + Digits(a) + "k";
}

// Bikes: the amount is in dollars.
int64_t BikesPrice(int32_t a) { return a; }
// The amount is divided here, so remainders are dropped: 750 gives 75 a month, 7 followers and a
// sale value of 375.
std::string BikesDescription(int32_t a, int) { return Upkeep(a / 10, N0(a / 100), a, a / 2); }
std::string BikesLabel(int32_t a) {
  // Float keeps the fraction: 1500 becomes "$1.5k", while 500 is still written in dollars as
  // "$500".
  const auto f = static_cast<float>(a);
  return a <= 500 ? "$" + fmt::General(f) : "$" + fmt::General(f / 1000.0f) + "k";
}

// Planes: the amount is in tens of thousands of dollars.
int64_t PlanesPrice(int32_t a) { return Mul32(a, 10000); }
std::string PlanesDescription(int32_t a, int) {
  return Upkeep(Mul32(a, 1000), N0(Mul32(a, 100)), Mul32(a, 10000), Mul32(a, 5000));
}
// 50 becomes "$500k" and 250 becomes "$2.5M"; integer division would lose the half.
std::string PlanesLabel(int32_t a) {
  const auto f = static_cast<float>(a);
  return a < 100 ? "$" + fmt::General(f * 10.0f) + "k" : "$" + fmt::General(f / 100.0f) + "M";
}

// Cameras: the amount is in hundreds of dollars; a better camera grows followers faster, by its place.
int64_t CamerasPrice(int32_t a) { return Mul32(a, 100); }
// The follower figure comes from the index and not from the amount: index 3 gives 60%, index 0
// gives 0%. Reordering the catalogue therefore changes the text of the items that move.
std::string CamerasDescription(int32_t a, int index) {
  return Upkeep(Mul32(a, 10), N0(Mul32(index, 20)) + "%", Mul32(a, 100), Mul32(a, 50));
}
std::string CamerasLabel(int32_t a) {
  return a >= 10 ? "$" + Digits(a / 10) + "k" : "$" + Digits(Mul32(a, 100));
}

// Rare items: the amount is in millions of dollars, so every figure is 64-bit.
int64_t RareItemsPrice(int32_t a) { return int64_t{a} * 1000000; }
std::string RareItemsDescription(int32_t a, int) {
  // Widened before multiplying: an amount of 3000 is 3000000000 dollars, more than a 32-bit int
  // holds. These items earn money, so the wording of Upkeep does not fit them.
  const int64_t x = a;
  return "Income  $" + N0(x * 1000) + " / month\n\nFollowers  " + N0(x * 10000) + "\n\nPurchase Value:  $" +
         N0(x * 1000000) + "\n\nSale Value:  $" + N0(x * 500000);
}
std::string RareItemsLabel(int32_t a) {
  return a <= 500 ? "$" + Digits(a) + "M" : "$" + Digits(a / 1000) + "B";
}

// Values follow the declaration order of ShopFamily. Command names are written out and not built
// from the key, since they do not all follow it: the cameras' ends in CamBuySellTransaction, the
// rare items' in ItemBuySellTransaction. Cars and bikes share one required course; cameras and
// rare items need none.
const std::array<ShopFamily, 7> kFamilies = {{
    {"Cars", panel::kCars, panel::kCarsBuy, "CarsSelect", "CarsBuySell", "GamePlay.CarsPanelUI",
     "CarsSelect.PurchaseCar", "CarsBuySell.CarsBuySellTransaction", &GameSystems::Names_Cars,
     &GameSystems::Cars_Amount, &SavedState::Cars_Owned, SavedField::Cars_Owned, course_role::kCarsAndBikes,
     &ThousandsPrice, &ThousandsDescription, &ThousandsLabel, &GamePlay::CalculateCarsExpenses},
    {"Bikes", panel::kBikes, panel::kBikesBuy, "BikesSelect", "BikesBuySell", "GamePlay.BikesPanelUI",
     "BikesSelect.PurchaseBike", "BikesBuySell.BikesBuySellTransaction", &GameSystems::Names_Bikes,
     &GameSystems::Bikes_Amount, &SavedState::Bikes_Owned, SavedField::Bikes_Owned,
     course_role::kCarsAndBikes, &BikesPrice, &BikesDescription, &BikesLabel,
     &GamePlay::CalculateBikesExpenses},
    {"Boats", panel::kBoats, panel::kBoatsBuy, "BoatsSelect", "BoatsBuySell", "GamePlay.BoatsPanelUI",
     "BoatsSelect.PurchaseBoat", "BoatsBuySell.BoatsBuySellTransaction", &GameSystems::Names_Boats,
     &GameSystems::Boats_Amount, &SavedState::Boats_Owned, SavedField::Boats_Owned, course_role::kBoats,
     &ThousandsPrice, &ThousandsDescription, &ThousandsLabel, &GamePlay::CalculateBoatsExpenses},
    {"Planes", panel::kPlanes, panel::kPlanesBuy, "PlanesSelect", "PlanesBuySell", "GamePlay.PlanesPanelUI",
     "PlanesSelect.PurchasePlane", "PlanesBuySell.PlanesBuySellTransaction", &GameSystems::Names_Planes,
     &GameSystems::Planes_Amount, &SavedState::Planes_Owned, SavedField::Planes_Owned, course_role::kPlanes,
     &PlanesPrice, &PlanesDescription, &PlanesLabel, &GamePlay::CalculatePlanesExpenses},
    {"Pets", panel::kPets, panel::kPetsBuy, "PetsSelect", "PetsBuySell", "GamePlay.PetsPanelUI",
     "PetsSelect.PurchasePet", "PetsBuySell.PetsBuySellTransaction", &GameSystems::Names_Pets,
     &GameSystems::Pets_Amount, &SavedState::Pets_Owned, SavedField::Pets_Owned, course_role::kPets,
     &ThousandsPrice, &ThousandsDescription, &ThousandsLabel, &GamePlay::CalculatePetsExpenses},
    {"Cameras", panel::kCameras, panel::kCamerasBuy, "CamerasSelect", "CamerasBuySell",
     "GamePlay.CamerasPanelUI", "CamerasSelect.PurchaseCamera", "CamerasBuySell.CamBuySellTransaction",
     &GameSystems::Names_Cameras, &GameSystems::Cameras_Amount, &SavedState::Cameras_Owned,
     SavedField::Cameras_Owned, kNoCourse, &CamerasPrice, &CamerasDescription, &CamerasLabel,
     &GamePlay::CalculateCamerasExpenses},
    {"Rareitems", panel::kRareitems, panel::kRareitemsBuy, "RareitemsSelect", "RareitemsBuySell",
     "GamePlay.RareitemsPanelUI", "RareitemsSelect.PurchaseRareitem",
     "RareitemsBuySell.ItemBuySellTransaction", &GameSystems::Names_RareItems, &GameSystems::RareItems_Amount,
     &SavedState::RareItems_Owned, SavedField::RareItems_Owned, kNoCourse, &RareItemsPrice,
     &RareItemsDescription, &RareItemsLabel, &GamePlay::CalculateRareItemsIncome},
}};

}  // namespace

// The span views a table that lives as long as the program, so callers may keep references to its
// rows.
std::span<const ShopFamily> ShopFamilies() { return kFamilies; }

// Nothing is put between key and suffix, so any dot must come with the suffix.
std::string ElementId(const ShopFamily& family, std::string_view suffix) {
  std::string id(family.key);
  id += suffix;
  return id;
}

std::string RowPrefix(const ShopFamily& family) { return ElementId(family, "Panel.Row"); }

}  // namespace vantorel
