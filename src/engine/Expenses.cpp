// The monthly expense terms, and CalculateHome, which also makes a home the current one.
#include "engine/CourseRoles.h"
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "state/Entries.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

// Sum over owned rows of perItem(catalogue amount of the row).
template <class Sum, class PerItem>
Sum SumOwned(const std::vector<bool>& owned, const std::vector<int32_t>& amounts, PerItem perItem) {
  // The owned flags drive the loop and their index picks the catalogue amount. Sum chooses the
  // width of the running total only; perItem still returns a 32-bit term even when the total is
  // 64-bit.
  Sum sum = 0;
  for (size_t i = 0; i < owned.size(); ++i) {
    if (!owned[i]) continue;
    const int32_t term = perItem(RowOr(amounts, static_cast<int64_t>(i)));
    if constexpr (sizeof(Sum) == 8) {
      sum = Add64(sum, term);
    } else {
      sum = Add32(sum, term);
    }
  }
  return sum;
}

}  // namespace

// Runs every expense step before adding, since each step leaves its result in a member that the
// sums below read.
void GamePlay::CalculateExpenses() {
  CalculateFoodExpense();
  CalculateClothesExpense();
  CalculateCourseExpense();
  // Current_Home is one-based and CalculateHome takes a zero-based row, so this writes the same
  // home back without a notice. With no home it passes -1, which leaves the rent and running cost
  // members as they are.
  CalculateHome(Sub32(S().Current_Home, 1), false);
  CalculateHomeMortgage();
  CalculateCarsExpenses();
  CalculateBikesExpenses();
  CalculateBoatsExpenses();
  CalculatePlanesExpenses();
  CalculatePetsExpenses();
  CalculateCamerasExpenses();
  CalculateHealthExpenses();
  CalculateGymExpenses();
  CalculateSocialMediaExpenses();
  CalculateLiabilitiesExpenses();
  CalculateTaxiCabExpenses();

  // The first nine terms are added in 32 bits, and only from the planes on does the total become
  // 64-bit and saturating. Moving a term between the two groups can change the result for very
  // large amounts.
  int32_t partial = CurrentFoodExpense;
  for (int32_t term :
       {CurrentClothesExpense, CurrentCourseExpense, CurrentHomeRent, CurrentHomeRunningExpense,
        HomeMortgageExpense, CarsExpenses, BikesExpenses, BoatsExpenses})
    partial = Add32(partial, term);
  int64_t total = SaturatingAdd64(partial, PlanesExpenses);
  for (int64_t term : {int64_t{PetsExpenses}, int64_t{CamerasExpenses}, int64_t{HealthExpenses},
                       int64_t{GymExpenses}, int64_t{SocialPicsExpenses}, int64_t{SocialVideosExpenses},
                       LiabilitiesExpenses, int64_t{TaxiCabExpenses}})
    total = SaturatingAdd64(total, term);
  TotalExpenses = total;
}

void GamePlay::CalculateFoodExpense() {
  const int32_t food = S().Current_Food;
  CurrentFoodExpense = food >= 1 ? RowOr(cat_.Food_Amount, food) : 0;
}

void GamePlay::CalculateClothesExpense() {
  // Zero means no clothes and costs nothing; the stored number is one-based, so 1 reads row 0.
  const int32_t clothes = S().Current_Clothes;
  CurrentClothesExpense = clothes >= 1 ? RowOr(cat_.Clothes_Amount, int64_t{clothes} - 1) : 0;
}

void GamePlay::CalculateCourseExpense() {
  // One-based like the clothes: zero is no course, and course 3 is charged from row 2.
  const int32_t course = S().Current_Course;
  CurrentCourseExpense = course >= 1 ? RowOr(cat_.Course_Amount, int64_t{course} - 1) : 0;
}

// Sets the lived-in home's costs when num is a row, and recounts the rent income in either case. A
// negative num matches no row, so every owned home then counts as let.
void GamePlay::CalculateHome(int32_t num, bool newNotice) {
  SavedState& s = S();
  if (num >= 0) {
    s.Current_Home = Add32(num, 1);
    const std::string name = newNotice ? RowOr(cat_.Names_Home, num) : std::string();  // only for the notice
    const int32_t rent = RowOr(cat_.Home_Rent_Amount, num);
    if (Flag(s.Home_Owned, num)) {
      if (newNotice) ShowNotice("Started living in  " + name);
      CurrentHomeRent = 0;
    } else {
      if (newNotice) ShowNotice("Now renting  " + name);
      CurrentHomeRent = rent;
    }
    // Running cost is half the rent whether the home is owned or not: at a rent of 900 a tenant
    // pays 900 + 450, an owner 0 + 450.
    CurrentHomeRunningExpense = rent / 2;
  }
  // Each owned home other than the one lived in earns twice its rent amount, so a second home
  // listed at 700 brings in 1400.
  int32_t income = 0;
  for (size_t i = 0; i < cat_.Names_Home.size(); ++i) {
    const auto row = static_cast<int64_t>(i);
    if (row != num && Flag(s.Home_Owned, row))
      income = Add32(income, Mul32(RowOr(cat_.Home_Rent_Amount, row), 2));
  }
  HomeRentIncome = income;
}

void GamePlay::CalculateHomeMortgage() {
  const SavedState& s = S();
  HomeMortgageExpense = 0;
  // Scans from the last row down and stops at the first mortgage found, so only the highest
  // mortgaged row is charged. The test before the decrement keeps the unsigned index from wrapping
  // at zero.
  for (size_t k = s.Home_Mortgage.size(); k-- > 0;) {
    if (!s.Home_Mortgage[k]) continue;
    // That is 4 percent a year spread over twelve months: a liability of 120000 gives 480000 /
    // 1200 = 400.
    HomeMortgageExpense = Mul32(RowOr(s.Home_Liability, static_cast<int64_t>(k)), 4) / 1200;
    return;
  }
}

void GamePlay::CalculateCarsExpenses() {
  CarsExpenses = SumOwned<int32_t>(S().Cars_Owned, cat_.Cars_Amount, [](int32_t a) { return Mul32(a, 100); });
}
void GamePlay::CalculateBikesExpenses() {
  // Each bike is divided on its own, dropping its fraction: two bikes at 15 cost 1 + 1 = 2, not 3.
  BikesExpenses = SumOwned<int32_t>(S().Bikes_Owned, cat_.Bikes_Amount, [](int32_t a) { return a / 10; });
}
void GamePlay::CalculateBoatsExpenses() {
  BoatsExpenses =
      SumOwned<int32_t>(S().Boats_Owned, cat_.Boats_Amount, [](int32_t a) { return Mul32(a, 100); });
}
void GamePlay::CalculatePlanesExpenses() {
  PlanesExpenses =
      SumOwned<int64_t>(S().Planes_Owned, cat_.Planes_Amount, [](int32_t a) { return Mul32(a, 1000); });
}
void GamePlay::CalculatePetsExpenses() {
  PetsExpenses = SumOwned<int32_t>(S().Pets_Owned, cat_.Pets_Amount, [](int32_t a) { return Mul32(a, 100); });
}
void GamePlay::CalculateCamerasExpenses() {
  CamerasExpenses =
      SumOwned<int32_t>(S().Cameras_Owned, cat_.Cameras_Amount, [](int32_t a) { return Mul32(a, 10); });
}

void GamePlay::CalculateHealthExpenses() { HealthExpenses = S().Health_Insurance ? 200 : 0; }
void GamePlay::CalculateGymExpenses() { GymExpenses = S().Gym_Mem ? 150 : 0; }

void GamePlay::CalculateSocialMediaExpenses() {
  const SavedState& s = S();
  // Until the course is completed both costs are zero, whatever the counts say. Afterwards 3
  // pictures cost 60 and 2 videos 200.
  const bool open = Flag(s.Course_Completed, course_role::kSocialMedia);
  SocialPicsExpenses = open ? Mul32(s.Social_Pics, 20) : 0;
  SocialVideosExpenses = open ? Mul32(s.Social_Videos, 100) : 0;
}

void GamePlay::CalculateLiabilitiesExpenses() { LiabilitiesExpenses = SumOfMonthly(S().Liabilities); }

void GamePlay::CalculateTaxiCabExpenses() {
  const SavedState& s = S();
  int32_t sum = 0;
  for (size_t i = 0; i < s.Taxi_Cab_Office_Owned.size(); ++i) {
    if (!s.Taxi_Cab_Office_Owned[i]) continue;
    const auto row = static_cast<int64_t>(i);
    // With a catalogue amount of 100 the price is 100000, and the office itself costs 100000 / 40
    // = 2500. Two garages add 2 * 200 = 400.
    const int32_t price = Mul32(RowOr(cat_.City_Office_Amount, row), 1000);
    const int32_t garages = RowOr(s.Taxi_Cab_Garages, row);
    const int32_t cabs = RowOr(s.Taxi_Cab_Cars, row);
    sum = Add32(sum, price / 40);
    if (garages > 0) sum = Add32(sum, Mul32(garages, price / 500));
    // The stored salary and fuel numbers are divisors, so a larger number means a cheaper cab. At
    // a price of 100000, a salary number of 50 costs 2000 for each cab, and three cabs cost 6000.
    sum = Add32(sum, Mul32(Div32(price, RowOr(s.Taxi_Cab_Driver_Salary, row)), cabs));
    sum = Add32(sum, Mul32(Div32(price, RowOr(s.Taxi_Cab_Fuel, row)), cabs));
  }
  TaxiCabExpenses = sum;
}

}  // namespace vantorel
