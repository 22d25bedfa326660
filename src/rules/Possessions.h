#pragma once
// The seven possession families as one table: every figure of an item (price, running cost, followers,
// income, sale) from its catalogue amount, for the shops, the month and the Assets panel alike. Rare items'
// figures are exact in 64 bits; every other family's are the 32-bit products the shops show.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Arith.h"
#include "state/GameSystems.h"
#include "state/Rows.h"
#include "state/SavedState.h"

namespace vantorel::rules {

struct PossessionRule {
  std::string_view key;  // "Cars"
  const std::vector<std::string> GameSystems::*names;
  const std::vector<int32_t> GameSystems::*amounts;
  std::vector<bool> SavedState::*owned;
  SavedField ownedField;  // the same array, for its fixed length
  int64_t (*price)(int32_t amount);
  int64_t (*upkeep)(int32_t amount);     // a month's running cost; null: costs nothing to keep
  int64_t (*followers)(int32_t amount);  // null: brings none (a camera raises the growth instead)
  int64_t (*income)(int32_t amount);     // a month's income; null: earns nothing
  int64_t (*sale)(int32_t amount);       // half the price
};

enum Family : size_t { kCars, kBikes, kBoats, kPlanes, kPets, kCameras, kRareItems, kFamilyCount };

namespace possession {
inline int64_t Times(int32_t a, int32_t k) { return Mul32(a, k); }
// Cars, boats and pets: the amount is in thousands of dollars.
inline int64_t ThousandsPrice(int32_t a) { return Times(a, 1000); }
inline int64_t ThousandsUpkeep(int32_t a) { return Times(a, 100); }
inline int64_t ThousandsFollowers(int32_t a) { return Times(a, 10); }
inline int64_t ThousandsSale(int32_t a) { return Times(a, 500); }
// Bikes: the amount is in dollars.
inline int64_t BikesPrice(int32_t a) { return a; }
inline int64_t BikesUpkeep(int32_t a) { return a / 10; }
inline int64_t BikesFollowers(int32_t a) { return a / 100; }
inline int64_t BikesSale(int32_t a) { return a / 2; }
// Planes: the amount is in tens of thousands of dollars.
inline int64_t PlanesPrice(int32_t a) { return Times(a, 10000); }
inline int64_t PlanesUpkeep(int32_t a) { return Times(a, 1000); }
inline int64_t PlanesFollowers(int32_t a) { return Times(a, 100); }
inline int64_t PlanesSale(int32_t a) { return Times(a, 5000); }
// Cameras: the amount is in hundreds of dollars.
inline int64_t CamerasPrice(int32_t a) { return Times(a, 100); }
inline int64_t CamerasUpkeep(int32_t a) { return Times(a, 10); }
inline int64_t CamerasSale(int32_t a) { return Times(a, 50); }
// Rare items: the amount is in millions of dollars.
inline int64_t RareItemsPrice(int32_t a) { return int64_t{a} * 1000000; }
inline int64_t RareItemsFollowers(int32_t a) { return int64_t{a} * 10000; }
inline int64_t RareItemsIncome(int32_t a) { return int64_t{a} * 1000; }
inline int64_t RareItemsSale(int32_t a) { return int64_t{a} * 500000; }
}  // namespace possession

inline constexpr std::array<PossessionRule, kFamilyCount> kPossessions = {{
    {"Cars", &GameSystems::Names_Cars, &GameSystems::Cars_Amount, &SavedState::Cars_Owned,
     SavedField::Cars_Owned, &possession::ThousandsPrice, &possession::ThousandsUpkeep,
     &possession::ThousandsFollowers, nullptr, &possession::ThousandsSale},
    {"Bikes", &GameSystems::Names_Bikes, &GameSystems::Bikes_Amount, &SavedState::Bikes_Owned,
     SavedField::Bikes_Owned, &possession::BikesPrice, &possession::BikesUpkeep, &possession::BikesFollowers,
     nullptr, &possession::BikesSale},
    {"Boats", &GameSystems::Names_Boats, &GameSystems::Boats_Amount, &SavedState::Boats_Owned,
     SavedField::Boats_Owned, &possession::ThousandsPrice, &possession::ThousandsUpkeep,
     &possession::ThousandsFollowers, nullptr, &possession::ThousandsSale},
    {"Planes", &GameSystems::Names_Planes, &GameSystems::Planes_Amount, &SavedState::Planes_Owned,
     SavedField::Planes_Owned, &possession::PlanesPrice, &possession::PlanesUpkeep,
     &possession::PlanesFollowers, nullptr, &possession::PlanesSale},
    {"Pets", &GameSystems::Names_Pets, &GameSystems::Pets_Amount, &SavedState::Pets_Owned,
     SavedField::Pets_Owned, &possession::ThousandsPrice, &possession::ThousandsUpkeep,
     &possession::ThousandsFollowers, nullptr, &possession::ThousandsSale},
    {"Cameras", &GameSystems::Names_Cameras, &GameSystems::Cameras_Amount, &SavedState::Cameras_Owned,
     SavedField::Cameras_Owned, &possession::CamerasPrice, &possession::CamerasUpkeep, nullptr, nullptr,
     &possession::CamerasSale},
    {"Rareitems", &GameSystems::Names_RareItems, &GameSystems::RareItems_Amount, &SavedState::RareItems_Owned,
     SavedField::RareItems_Owned, &possession::RareItemsPrice, nullptr, &possession::RareItemsFollowers,
     &possession::RareItemsIncome, &possession::RareItemsSale},
}};

// One figure summed over the family's owned items: each item's figure kept to the width `Term` (the low 32
// bits of it when Term is 32-bit, as a 32-bit product of the same factors holds), added up in `Sum`,
// wrapping. A null figure sums to 0.
template <class Sum, class Term = Sum>
Sum SumOwned(const PossessionRule& rule, const SavedState& s, const GameSystems& cat,
             int64_t (*figure)(int32_t)) {
  Sum sum = 0;
  if (figure == nullptr) return sum;
  const std::vector<bool>& owned = s.*rule.owned;
  const std::vector<int32_t>& amounts = cat.*rule.amounts;
  ForEachSet(owned, [&](size_t i) {
    const int64_t exact = figure(RowOr(amounts, static_cast<int64_t>(i)));
    int64_t term = exact;
    if constexpr (sizeof(Term) == 4) term = Wrap32(exact);
    if constexpr (sizeof(Sum) == 8) {
      sum = Add64(sum, term);
    } else {
      sum = Add32(sum, Wrap32(term));
    }
  });
  return sum;
}

// A family's running cost of the month: every item's 32-bit figure, summed in `Sum` (planes' in 64 bits).
template <class Sum>
Sum Upkeep(Family family, const SavedState& s, const GameSystems& cat) {
  const PossessionRule& rule = kPossessions[family];
  return SumOwned<Sum, int32_t>(rule, s, cat, rule.upkeep);
}

}  // namespace vantorel::rules
