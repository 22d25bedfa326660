// The monthly expense terms, and CalculateHome, which also makes a home the current one.
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "rules/Career.h"
#include "rules/Homes.h"
#include "rules/Possessions.h"
#include "rules/Taxi.h"
#include "state/Entries.h"
#include "state/Rows.h"

namespace vantorel {

void GamePlay::CalculateExpenses() {
  CalculateFoodExpense();
  CalculateClothesExpense();
  CalculateCourseExpense();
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

  int32_t partial = CurrentFoodExpense;
  for (int32_t term :
       {CurrentClothesExpense, CurrentCourseExpense, CurrentHomeRent, CurrentHomeRunningExpense,
        HomeMortgageExpense, CarsExpenses, BikesExpenses, BoatsExpenses})
    partial = Add32(partial, term);
  int64_t total = Add64(partial, PlanesExpenses);
  for (int64_t term : {int64_t{PetsExpenses}, int64_t{CamerasExpenses}, int64_t{HealthExpenses},
                       int64_t{GymExpenses}, int64_t{SocialPicsExpenses}, int64_t{SocialVideosExpenses},
                       LiabilitiesExpenses, int64_t{TaxiCabExpenses}})
    total = Add64(total, term);
  TotalExpenses = total;
}

void GamePlay::CalculateFoodExpense() { CurrentFoodExpense = rules::FoodCost(S(), cat_); }

void GamePlay::CalculateClothesExpense() { CurrentClothesExpense = rules::ClothesCost(S(), cat_); }

void GamePlay::CalculateCourseExpense() { CurrentCourseExpense = rules::CourseCost(S(), cat_); }

void GamePlay::CalculateHome(int32_t num, bool newNotice) {
  SavedState& s = S();
  if (num >= 0) {
    s.Current_Home = Add32(num, 1);
    const int32_t rent = rules::Rent(cat_, num);
    const bool owned = Flag(s.Home_Owned, num);
    if (newNotice)
      ShowNotice((owned ? "Started living in  " : "Now renting  ") + RowOr(cat_.Names_Home, num));
    CurrentHomeRent = owned ? 0 : rent;
    CurrentHomeRunningExpense = rules::RunningCost(rent);
  }
  HomeRentIncome = rules::OwnedRentIncome(s, cat_, num);
}

void GamePlay::CalculateHomeMortgage() { HomeMortgageExpense = rules::MonthlyMortgagePayment(S()); }

void GamePlay::CalculateCarsExpenses() { CarsExpenses = rules::Upkeep<int32_t>(rules::kCars, S(), cat_); }
void GamePlay::CalculateBikesExpenses() { BikesExpenses = rules::Upkeep<int32_t>(rules::kBikes, S(), cat_); }
void GamePlay::CalculateBoatsExpenses() { BoatsExpenses = rules::Upkeep<int32_t>(rules::kBoats, S(), cat_); }
void GamePlay::CalculatePlanesExpenses() {
  PlanesExpenses = rules::Upkeep<int64_t>(rules::kPlanes, S(), cat_);
}
void GamePlay::CalculatePetsExpenses() { PetsExpenses = rules::Upkeep<int32_t>(rules::kPets, S(), cat_); }
void GamePlay::CalculateCamerasExpenses() {
  CamerasExpenses = rules::Upkeep<int32_t>(rules::kCameras, S(), cat_);
}

void GamePlay::CalculateHealthExpenses() { HealthExpenses = rules::HealthCost(S()); }
void GamePlay::CalculateGymExpenses() { GymExpenses = rules::GymCost(S()); }

void GamePlay::CalculateSocialMediaExpenses() {
  SocialPicsExpenses = rules::SocialPicsCost(S());
  SocialVideosExpenses = rules::SocialVideosCost(S());
}

void GamePlay::CalculateLiabilitiesExpenses() { LiabilitiesExpenses = SumOfMonthly(S().Liabilities); }

void GamePlay::CalculateTaxiCabExpenses() { TaxiCabExpenses = rules::taxi::MonthOfOwned(S(), cat_).costs; }

}  // namespace vantorel
