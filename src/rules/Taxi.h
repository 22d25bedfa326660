#pragma once
// What a city's taxi business costs, sells for and earns: fixed fractions of the city's office price, in
// 32-bit arithmetic with divisions truncated toward zero. A divisor of 0 gives 0.

#include <cstdint>

#include "platform/Arith.h"
#include "state/GameSystems.h"
#include "state/Rows.h"
#include "state/SavedState.h"

namespace vantorel::rules::taxi {

inline constexpr int32_t kCities = 21;
inline constexpr int32_t kMaxGarages = 50;
inline constexpr int32_t kMaxCabs = 250;
inline constexpr int32_t kCabsPerGarage = 5;
inline constexpr int32_t kPermitPrice = 500000;

inline int32_t OfficePrice(const GameSystems& cat, int32_t city) {
  return Mul32(RowOr(cat.City_Office_Amount, city), 1000);
}
inline int32_t GaragePrice(int32_t officePrice) { return officePrice / 20; }
inline int32_t CabPrice(int32_t officePrice) { return officePrice / 40; }
// Everything sells for the truncated half of its price.
inline int32_t SalePrice(int32_t price) { return price / 2; }

struct CityHoldings {
  int32_t garages = 0;
  int32_t cabs = 0;
};

// Writes one city's element; a city outside the array changes nothing.
template <class Array, class T>
void SetCity(Array& array, int32_t city, T value) {
  if (city >= 0 && static_cast<size_t>(city) < array.size()) array[static_cast<size_t>(city)] = value;
}

inline CityHoldings HoldingsOf(const SavedState& s, int32_t city) {
  return {RowOr(s.Taxi_Cab_Garages, city), RowOr(s.Taxi_Cab_Cars, city)};
}

inline int32_t GaragesValue(int32_t officePrice, CityHoldings h) {
  return Mul32(h.garages, SalePrice(GaragePrice(officePrice)));
}
inline int32_t CabsValue(int32_t officePrice, CityHoldings h) {
  return Mul32(h.cabs, SalePrice(CabPrice(officePrice)));
}
// The office with all its garages and cabs, each at its sale price: what selling the business pays, a 32-bit
// sum. The Assets panel adds the same three parts in 64 bits (BusinessValue).
inline int32_t BusinessSalePrice(int32_t officePrice, CityHoldings h) {
  return Add32(Add32(GaragesValue(officePrice, h), SalePrice(officePrice)), CabsValue(officePrice, h));
}
inline int64_t BusinessValue(int32_t officePrice, CityHoldings h) {
  return Add64(Add64(int64_t{SalePrice(officePrice)}, GaragesValue(officePrice, h)),
               CabsValue(officePrice, h));
}

// One owned city's month, as the income and expense models count it.
struct CityMonth {
  int32_t fares = 0;
  int32_t office = 0;
  int32_t garages = 0;
  int32_t drivers = 0;
  int32_t fuel = 0;
};

inline CityMonth MonthOf(const SavedState& s, const GameSystems& cat, int32_t city) {
  const int32_t p = OfficePrice(cat, city);
  const CityHoldings h = HoldingsOf(s, city);
  CityMonth m;
  m.fares = Mul32(Div32(p, RowOr(s.Taxi_Cab_Income, city)), h.cabs);
  m.office = p / 40;
  m.garages = h.garages > 0 ? Mul32(h.garages, p / 500) : 0;
  m.drivers = Mul32(Div32(p, RowOr(s.Taxi_Cab_Driver_Salary, city)), h.cabs);
  m.fuel = Mul32(Div32(p, RowOr(s.Taxi_Cab_Fuel, city)), h.cabs);
  return m;
}

// The month of every city whose office is owned: the fares, and the costs added in the order listed above.
struct Totals {
  int32_t fares = 0;
  int32_t costs = 0;
};
inline Totals MonthOfOwned(const SavedState& s, const GameSystems& cat) {
  Totals t;
  ForEachSet(s.Taxi_Cab_Office_Owned, [&](size_t i) {
    const CityMonth m = MonthOf(s, cat, static_cast<int32_t>(i));
    t.fares = Add32(t.fares, m.fares);
    t.costs = Add32(Add32(Add32(Add32(t.costs, m.office), m.garages), m.drivers), m.fuel);
  });
  return t;
}

}  // namespace vantorel::rules::taxi
