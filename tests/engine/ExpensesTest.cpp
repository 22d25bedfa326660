// The monthly expense terms, their total, and CalculateHome.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace vantorel::testing {
namespace {

// Checks each monthly cost by writing the saved state or the catalogue, running one MonthStep or
// the whole of CalculateExpenses, and reading the result from play.month. The engine reads the
// same state and catalogue objects that the tests edit, so a change counts at the next
// calculation. Table tests that reuse them put back a blank state, and a new catalogue where
// prices were changed, before a case. CalculateHome also fills the rent income here, although that
// is an income term. Several cases pin the exact point where 32-bit arithmetic wraps.
class EngineExpenses : public EngineFixture {};

// The selectors differ in base: Current_Food is the row itself, while clothes and course hold row
// + 1 with 0 for none. Course 18 is therefore row 17, at 100 + 10 * 17 = 270.
TEST_F(EngineExpenses, FoodClothesAndCourseByTheirSelectors) {
  struct Case {
    int32_t food, clothes, course;
    int32_t foodCost, clothesCost, courseCost;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},        // food row 0 is free although its amount is 400
      {2, 2, 1, 300, 250, 100},  // food by row, clothes and course by row + 1
      {1, 1, 18, 150, 100, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.food << "/" << c.clothes << "/" << c.course);
    s().Current_Food = c.food;
    s().Current_Clothes = c.clothes;
    s().Current_Course = c.course;
    play.Calculate(MonthStep::kCalculateFoodExpense);
    play.Calculate(MonthStep::kCalculateClothesExpense);
    play.Calculate(MonthStep::kCalculateCourseExpense);
    EXPECT_EQ(play.month.CurrentFoodExpense, c.foodCost);
    EXPECT_EQ(play.month.CurrentClothesExpense, c.clothesCost);
    EXPECT_EQ(play.month.CurrentCourseExpense, c.courseCost);
  }
}

// Running costs are half the home's amount, truncated (1001 gives 500), and are due whether it is
// rented or owned. Each owned home the player does not live in brings in twice its amount: rows 1
// and 2 give 2 * (600 + 800) = 2800, but 1200 when row 2 is lived in.
TEST_F(EngineExpenses, HomeRentedOrOwnedAndTheRentOfOtherOwnedHomes) {
  struct Case {
    const char* name;
    std::vector<int> owned;
    int32_t live;  // row, or -1
    int32_t rent, running, rentIncome;
  };
  const std::vector<Case> cases = {
      {"renting row 4", {}, 4, 1001, 500, 0},
      {"owning and living in row 4", {4}, 4, 0, 500, 0},
      {"owning rows 1 and 2, living in 2", {1, 2}, 2, 0, 400, 1200},
      {"owning rows 1 and 2, renting row 0", {1, 2}, 0, 200, 100, 2800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the homes owned in one case would still earn rent in the next.
    s() = MakeBlankState();
    for (int row : c.owned) s().Home_Owned[static_cast<size_t>(row)] = true;
    play.CalculateHome(c.live, false);
    EXPECT_EQ(s().Current_Home, c.live + 1);
    EXPECT_EQ(play.month.CurrentHomeRent, c.rent);
    EXPECT_EQ(play.month.CurrentHomeRunningExpense, c.running);
    EXPECT_EQ(play.month.HomeRentIncome, c.rentIncome);
    EXPECT_EQ(Notices(), std::vector<std::string>{});
  }
}

// With Current_Home at 0 there is no lived-in row to leave out, so both homes earn. Rent and
// running costs start at zero because a calculation without a chosen row leaves them as they were.
TEST_F(EngineExpenses, BeforeAnyHomeIsChosenEveryOwnedHomeEarns) {
  s().Home_Owned[1] = true;
  s().Home_Owned[2] = true;
  play.month.CurrentHomeRent = 0;
  play.month.CurrentHomeRunningExpense = 0;
  play.CalculateExpenses();
  EXPECT_EQ(s().Current_Home, 0);
  EXPECT_EQ(play.month.HomeRentIncome, 2800);
  EXPECT_EQ(play.month.CurrentHomeRent, 0);
  EXPECT_EQ(play.month.CurrentHomeRunningExpense, 0);
}

// The second argument asks for the notice, and ownership picks its wording. Taking the notices
// also empties them, so the second check sees just the second text. The double space before the
// home's name is part of the expected text.
TEST_F(EngineExpenses, ChoosingAHomeShowsItsNoticeAndNoHistory) {
  play.CalculateHome(3, true);
  EXPECT_EQ(s().Current_Home, 4);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Now renting  Home 3"});
  s().Home_Owned[5] = true;
  play.CalculateHome(5, true);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Started living in  Home 5"});
  EXPECT_EQ(HistoryEntries(), std::vector<std::string>{});
}

// With -1 no row counts as lived in, so row 3 earns its 2000 although Current_Home still points to
// it. The values 77 and 33 are arbitrary marks that show rent and running costs are not rewritten.
TEST_F(EngineExpenses, NegativeRowOnlyRecomputesTheRentIncome) {
  s().Current_Home = 4;
  s().Home_Owned[3] = true;
  s().Home_Owned[1] = true;
  play.month.CurrentHomeRent = 77;
  play.month.CurrentHomeRunningExpense = 33;
  play.CalculateHome(-1, false);
  EXPECT_EQ(s().Current_Home, 4);
  EXPECT_EQ(play.month.CurrentHomeRent, 77);
  EXPECT_EQ(play.month.CurrentHomeRunningExpense, 33);
  EXPECT_EQ(play.month.HomeRentIncome, 1200 + 2000);
  EXPECT_EQ(Notices(), std::vector<std::string>{});
}

// The monthly cost is debt * 4 / 1200 in integers, so 299 gives 1196 / 1200 = 0 and 300 is the
// first debt that costs anything.
TEST_F(EngineExpenses, HomeMortgageCostsFourPercentAYearOfTheDebt) {
  struct Case {
    int32_t debt;
    int32_t cost;
  };
  for (const Case c : {Case{600, 2}, Case{299, 0}, Case{300, 1}, Case{3000000, 10000}}) {
    s().Home_Mortgage.assign(13, false);
    s().Home_Mortgage[7] = true;
    s().Home_Liability[7] = c.debt;
    play.Calculate(MonthStep::kCalculateHomeMortgage);
    EXPECT_EQ(play.month.HomeMortgageExpense, c.cost) << c.debt;
  }
  // The debt of the last case is still in Home_Liability[7]; clearing the mortgage flag alone must
  // bring the cost to 0.
  s().Home_Mortgage.assign(13, false);
  play.Calculate(MonthStep::kCalculateHomeMortgage);
  EXPECT_EQ(play.month.HomeMortgageExpense, 0);
}

// The multiplication comes before the division, so 4000000000 wraps to -294967296 and the month's
// cost turns negative, at -245806. Dividing first or widening the product would change this
// result.
TEST_F(EngineExpenses, HomeMortgageProductWrapsInInt32) {
  s().Home_Mortgage[0] = true;
  s().Home_Liability[0] = 1000000000;  // times 4 passes 2^31
  play.Calculate(MonthStep::kCalculateHomeMortgage);
  EXPECT_EQ(play.month.HomeMortgageExpense, static_cast<int32_t>(4000000000LL - 4294967296LL) / 1200);
}

// The setup also receives the catalogue because some cases need a price that the test catalogue
// does not have.
struct PossessionCase {
  const char* name;
  std::function<void(SavedState&, GameSystems&)> setup;
  int64_t cars, bikes, boats, planes, pets, cameras;
};

// Each kind scales its catalogue amount differently: cars, boats and pets cost 100 times the
// amount, planes 1000 times, cameras 10 times, and bikes a tenth of it, truncated, so 999 gives 99
// and 9 gives 0.
TEST_F(EngineExpenses, PossessionsCostATenthOfTheirPrice) {
  const std::vector<PossessionCase> cases = {
      {"car of amount 1 and 17",
       [](SavedState& st, GameSystems&) { st.Cars_Owned[0] = st.Cars_Owned[16] = true; }, 100 + 1700, 0, 0, 0,
       0, 0},
      {"bike of amount 9 costs nothing",
       [](SavedState& st, GameSystems& c) {
         c.Bikes_Amount[0] = 9;
         st.Bikes_Owned[0] = true;
       },
       0, 0, 0, 0, 0, 0},
      {"bike of amount 999",
       [](SavedState& st, GameSystems& c) {
         c.Bikes_Amount[0] = 999;
         st.Bikes_Owned[0] = true;
       },
       0, 99, 0, 0, 0, 0},
      {"boat, plane and pet",
       [](SavedState& st, GameSystems&) { st.Boats_Owned[1] = st.Planes_Owned[2] = st.Pets_Owned[3] = true; },
       0, 0, 200, 3000, 400, 0},
      {"camera of amount 50",
       [](SavedState& st, GameSystems& c) {
         c.Cameras_Amount[3] = 50;
         st.Cameras_Owned[3] = true;
       },
       0, 0, 0, 0, 0, 500},
      {"plane product wraps in int32 before the int64 field",
       [](SavedState& st, GameSystems& c) {
         // 3000000 * 1000 is past the int32 range, so the 64-bit field receives the already
         // wrapped -1294967296.
         c.Planes_Amount[0] = 3000000;
         st.Planes_Owned[0] = true;
       },
       0, 0, 0, 3000000000LL - 4294967296LL, 0, 0},
      {"car sum wraps in int32",
       [](SavedState& st, GameSystems& c) {
         // One such car costs 2000000000, which still fits in int32; it is adding the second that
         // wraps.
         c.Cars_Amount[0] = c.Cars_Amount[1] = 20000000;
         st.Cars_Owned[0] = st.Cars_Owned[1] = true;
       },
       4000000000LL - 4294967296LL, 0, 0, 0, 0, 0},
  };
  for (const PossessionCase& c : cases) {
    SCOPED_TRACE(c.name);
    s() = MakeBlankState();
    // Assigned in place, since play was built with a reference to this object; prices set by an
    // earlier case would otherwise carry over.
    cat = MakeTestCatalogue();
    c.setup(s(), cat);
    play.CalculateExpenses();
    EXPECT_EQ(play.month.CarsExpenses, c.cars);
    EXPECT_EQ(play.month.BikesExpenses, c.bikes);
    EXPECT_EQ(play.month.BoatsExpenses, c.boats);
    EXPECT_EQ(play.month.PlanesExpenses, c.planes);
    EXPECT_EQ(play.month.PetsExpenses, c.pets);
    EXPECT_EQ(play.month.CamerasExpenses, c.cameras);
  }
}

// Insurance and gym are flat amounts, while uploads are charged per piece: 3 pictures at 20 and 2
// videos at 100. The same uploads are checked before and after the course to show that the course
// alone starts the charge.
TEST_F(EngineExpenses, HealthGymAndSocialMedia) {
  play.CalculateExpenses();
  EXPECT_EQ(play.month.HealthExpenses, 0);
  EXPECT_EQ(play.month.GymExpenses, 0);
  s().Health_Insurance = true;
  s().Gym_Mem = true;
  s().Social_Pics = 3;
  s().Social_Videos = 2;
  play.CalculateExpenses();
  EXPECT_EQ(play.month.HealthExpenses, 200);
  EXPECT_EQ(play.month.GymExpenses, 150);
  EXPECT_EQ(play.month.SocialPicsExpenses, 0);  // uploads cost nothing before the course
  EXPECT_EQ(play.month.SocialVideosExpenses, 0);
  s().Course_Completed[kSocialMediaCourse] = true;
  play.Calculate(MonthStep::kCalculateSocialMediaExpenses);
  EXPECT_EQ(play.month.SocialPicsExpenses, 60);
  EXPECT_EQ(play.month.SocialVideosExpenses, 200);
}

// In each text the second field is the debt and the third its monthly rate, so 999 * 0.0125 =
// 12.4875 costs 12. The pair in the last field has no part in the cost.
TEST_F(EngineExpenses, LoansCostTheirRateOfTheDebtTruncated) {
  struct Case {
    std::vector<std::string> liabilities;
    int64_t cost;
  };
  const Case cases[] = {
      {{}, 0},
      {{"3|100000|0.0125|200000,0.01"}, 1250},
      {{"3|600|0.01|800,0.0125"}, 6},
      {{"1|1456711|0.0225|2000000,0.015"}, 32776},  // 32775.9975, rounded up in single precision
      {{"1|999|0.0125|2000,0.01"}, 12},
      {{"3|100000|0.0125|200000,0.01", "3|600|0.01|800,0.0125"}, 1256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.liabilities));
    s().Liabilities = c.liabilities;
    play.Calculate(MonthStep::kCalculateLiabilitiesExpenses);
    EXPECT_EQ(play.month.LiabilitiesExpenses, c.cost);
  }
}

// The office price is the city's amount times 1000, and a fortieth of it is due each month. Salary
// and fuel are divisors of that price, not sums of money: in the worked example fuel is 1000 / 400
// = 2 per cab after truncation, so 20 for 10 cabs. A divisor of 0 must yield no cost instead of a
// division by zero.
TEST_F(EngineExpenses, TaxiBusinessCostsOfficeGaragesDriversAndFuel) {
  struct Case {
    const char* name;
    int32_t amount, garages, cabs, salary, fuel;
    int32_t cost;
  };
  const Case cases[] = {
      {"the worked example", 1, 2, 10, 500, 400, 25 + 4 + 20 + 20},
      {"no garages", 1, 0, 10, 500, 400, 25 + 20 + 20},
      {"divisors 0 give 0", 1, 2, 10, 0, 0, 25 + 4},
      {"office only", 1000, 0, 0, 2000, 800, 25000},
      {"price wraps in int32", 3000000, 0, 0, 400, 400,
       static_cast<int32_t>(3000000000LL - 4294967296LL) / 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s() = MakeBlankState();
    cat.City_Office_Amount[5] = c.amount;
    s().Taxi_Cab_Office_Owned[5] = true;
    s().Taxi_Cab_Garages[5] = c.garages;
    s().Taxi_Cab_Cars[5] = c.cabs;
    s().Taxi_Cab_Driver_Salary[5] = c.salary;
    s().Taxi_Cab_Fuel[5] = c.fuel;
    play.Calculate(MonthStep::kCalculateTaxiCabExpenses);
    EXPECT_EQ(play.month.TaxiCabExpenses, c.cost);
  }
}

TEST_F(EngineExpenses, TaxiCostsOnlyForCitiesWithAnOffice) {
  s().Taxi_Cab_Cars[0] = 10;  // cabs without an office cost nothing
  s().Taxi_Cab_Driver_Salary[0] = 500;
  s().Taxi_Cab_Fuel[0] = 500;
  play.Calculate(MonthStep::kCalculateTaxiCabExpenses);
  EXPECT_EQ(play.month.TaxiCabExpenses, 0);
}

TEST_F(EngineExpenses, TotalFormsTheFirstNineTermsInInt32AndTheRestInInt64) {
  // Cars and boats at 2000000000 each: their int32 partial sum wraps; the pets' 2000000000 is added in int64.
  cat.Cars_Amount[0] = 20000000;
  cat.Boats_Amount[0] = 20000000;
  // The expected total is -294967296 + 2000000000 = 1705032704; adding everything in 64 bits from
  // the start would give 6000000000.
  cat.Pets_Amount[0] = 20000000;
  s().Cars_Owned[0] = s().Boats_Owned[0] = s().Pets_Owned[0] = true;
  play.CalculateExpenses();
  EXPECT_EQ(play.month.TotalExpenses, (4000000000LL - 4294967296LL) + 2000000000LL);

  s() = MakeBlankState();
  // The raised prices above have to go as well as the owned items, or the sums noted beside the
  // next lines would not hold.
  cat = MakeTestCatalogue();
  s().Current_Food = 2;         // 300
  s().Current_Clothes = 2;      // 250
  s().Current_Course = 2;       // 110
  s().Current_Home = 2;         // 600 + 300
  s().Home_Mortgage[4] = true;  // 1200000 * 4 / 1200 = 4000
  s().Home_Liability[4] = 1200000;
  s().Cars_Owned[0] = true;     // 100
  // Row 10 has amount 11; the amount 1 of row 0 would truncate to no cost and leave the bikes'
  // term untested.
  s().Bikes_Owned[10] = true;   // 11 / 10 = 1
  s().Boats_Owned[0] = true;    // 100
  s().Planes_Owned[0] = true;   // 1000
  s().Pets_Owned[0] = true;     // 100
  s().Cameras_Owned[0] = true;  // 10
  s().Health_Insurance = true;  // 200
  s().Gym_Mem = true;           // 150
  // Needed for the two upload costs below, which stay 0 without this course.
  s().Course_Completed[kSocialMediaCourse] = true;
  s().Social_Pics = 1;                          // 20
  s().Social_Videos = 1;                        // 100
  s().Liabilities = {"0|1000|0.01|2000,0.01"};  // 10
  s().Taxi_Cab_Office_Owned[0] = true;          // 10000 / 40 = 250
  play.CalculateExpenses();
  EXPECT_EQ(play.month.TotalExpenses, 300 + 250 + 110 + 600 + 300 + 4000 + 100 + 1 + 100 + 1000 + 100 + 10 +
                                          200 + 150 + 20 + 100 + 10 + 250);
}

}  // namespace
}  // namespace vantorel::testing
