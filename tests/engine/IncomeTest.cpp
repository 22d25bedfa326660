// The monthly income terms, their total and the follower total.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace vantorel::testing {
namespace {

// Checks each monthly income and the follower total by setting the saved state or the catalogue,
// running a MonthStep or CalculateIncomes, and reading play.month. Social-media income and
// dividends are worked out once and then kept behind SMI_Calculated and DI_Calculated, so a test
// that wants a new figure must clear the flag first. The rent of owned homes is computed on the
// expense side, which is why CalculateExpenses has to run before CalculateIncomes when the total
// should include it.
class EngineIncome : public EngineFixture {};

// Current_Job holds row + 1, so 3 pays the Streamer's 3000 from row 2; 0 and negative values pay
// nothing.
TEST_F(EngineIncome, SalaryIsTheCurrentJobsRow) {
  struct Case {
    int32_t job;
    int32_t salary;
  };
  for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{1, 1000}, Case{3, 3000}}) {
    s().Current_Job = c.job;
    play.Calculate(MonthStep::kCalculateSalaryIncome);
    EXPECT_EQ(play.month.CurrentJobIncome, c.salary) << c.job;
  }
}

// The rate is 0.0015 a month, truncated: 10000 gives 15 and 1000 gives 1. Below 1000 nothing is
// paid, although 999 would still come to 1.4985, and an overdrawn account earns 0 and not a
// negative sum.
TEST_F(EngineIncome, BankInterestFromOneThousandInSinglePrecision) {
  struct Case {
    int64_t bank;
    int64_t interest;
  };
  const Case cases[] = {
      {999, 0},
      {1000, 1},
      {10000, 15},
      {-50000, 0},
      {5463333, 8195},  // exactly 8194.9995; single precision rounds the product up to 8195
      {1023333331, 1535000},
  };
  for (const Case& c : cases) {
    s().Cash_in_Bank = c.bank;
    play.Calculate(MonthStep::kCalculateInterestIncome);
    EXPECT_EQ(play.month.BankInterestIncome, c.interest) << c.bank;
  }
}

TEST_F(EngineIncome, SocialMediaIncomeNeedsTheCourse) {
  s().Followers = 1000000;
  // The flag and the 99 imitate an income already kept for this month. The missing course must
  // still reset it to 0, so the course is tested ahead of the flag.
  play.month.SMI_Calculated = true;
  play.month.SocialMediaIncome = 99;
  play.Calculate(MonthStep::kCalculateSocialMediaIncome);
  EXPECT_EQ(play.month.SocialMediaIncome, 0);
  EXPECT_TRUE(play.month.SMI_Calculated);  // the flag is not touched
}

TEST_F(EngineIncome, SocialMediaIncomeIsDrawnOnceAndKept) {
  s().Course_Completed[kSocialMediaCourse] = true;
  s().Followers = 100000;
  random.Queue(0.002);
  // Left in the queue on purpose: a second draw would turn the income from 200 into 250 and empty
  // the queue.
  random.Queue(0.0025);
  play.CalculateIncomes();
  EXPECT_EQ(play.month.SocialMediaIncome, 200);
  EXPECT_TRUE(play.month.SMI_Calculated);
  play.CalculateIncomes();
  EXPECT_EQ(play.month.SocialMediaIncome, 200);
  EXPECT_EQ(random.QueuedCount(), 1u);
}

TEST_F(EngineIncome, SocialMediaIncomeLiesBetweenATenthAndAQuarterPercent) {
  s().Course_Completed[kSocialMediaCourse] = true;
  s().Followers = 100000;
  int32_t low = INT32_MAX, high = INT32_MIN;
  for (int i = 0; i < 2000; ++i) {
    // Without clearing the flag, every round after the first would return the kept figure and the
    // range would never be sampled.
    play.month.SMI_Calculated = false;
    play.Calculate(MonthStep::kCalculateSocialMediaIncome);
    low = std::min(low, play.month.SocialMediaIncome);
    high = std::max(high, play.month.SocialMediaIncome);
  }
  EXPECT_GE(low, 100);
  EXPECT_LE(high, 250);
  // The first two checks hold the bounds; these two make sure that the draws come close to both
  // ends, so a constant or a narrower range fails.
  EXPECT_LT(low, 110);
  EXPECT_GT(high, 240);
}

struct FollowerCase {
  const char* name;
  std::function<void(SavedState&, GameSystems&)> setup;
  int32_t total;
};

// Followers per unit of amount are 10 for cars, boats and pets, 100 for planes and 10000 for rare
// items, while bikes give amount / 100, so 150 adds 1 and 99 adds none. Food is selected by row,
// clothes and home by row + 1.
TEST_F(EngineIncome, FollowerTotalAddsFoodClothesHomeAndPossessions) {
  const std::vector<FollowerCase> cases = {
      {"earned only", [](SavedState&, GameSystems&) {}, 1000},
      {"food row 2, clothes row 1, home row 3",
       [](SavedState& st, GameSystems&) {
         st.Current_Food = 2;
         st.Current_Clothes = 2;
         st.Current_Home = 4;
       },
       1000 + 20 + 50 + 30},
      {"car of amount 1", [](SavedState& st, GameSystems&) { st.Cars_Owned[0] = true; }, 1010},
      {"boat of amount 3", [](SavedState& st, GameSystems&) { st.Boats_Owned[2] = true; }, 1030},
      {"bike of amount 150",
       [](SavedState& st, GameSystems& c) {
         c.Bikes_Amount[4] = 150;
         st.Bikes_Owned[4] = true;
       },
       1001},
      {"bike of amount 99",
       [](SavedState& st, GameSystems& c) {
         c.Bikes_Amount[4] = 99;
         st.Bikes_Owned[4] = true;
       },
       1000},
      {"plane of amount 2", [](SavedState& st, GameSystems&) { st.Planes_Owned[1] = true; }, 1200},
      {"pet of amount 20", [](SavedState& st, GameSystems&) { st.Pets_Owned[19] = true; }, 1200},
      {"rare item of amount 14", [](SavedState& st, GameSystems&) { st.RareItems_Owned[13] = true; }, 141000},
      {"cameras add none", [](SavedState& st, GameSystems&) { st.Cameras_Owned.assign(8, true); }, 1000},
      {"int32 wraps",
       [](SavedState& st, GameSystems& c) {
         // 300000 * 10000 wraps to -1294967296, so the follower total becomes negative.
         c.RareItems_Amount[0] = 300000;  // 3000000000 followers
         st.RareItems_Owned[0] = true;
       },
       1000 + static_cast<int32_t>(3000000000LL - 4294967296LL)},
  };
  for (const FollowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    s() = MakeBlankState();
    cat = MakeTestCatalogue();
    // Set after the blank state, which would wipe it, and before the setup, so that each total
    // starts from 1000 earned followers.
    s().Followers = 1000;
    c.setup(s(), cat);
    play.Calculate(MonthStep::kCalculateTotalFollowers);
    EXPECT_EQ(play.month.TotalFollowers, c.total);
  }
}

// The buy panel shows the income in 64 bits; the month pays what it shows.
TEST_F(EngineIncome, RareItemsEarnAThousandthOfTheirPriceIn64Bits) {
  s().RareItems_Owned[0] = true;  // amount 1
  s().RareItems_Owned[4] = true;  // amount 5
  play.Calculate(MonthStep::kCalculateRareItemsIncome);
  EXPECT_EQ(play.month.RareItemsIncome, 6000);
  // 2200000 * 1000 is above the largest int32, 2147483647, so the sum stays positive only if the
  // product is formed in 64 bits.
  cat.RareItems_Amount[4] = 2200000;
  play.Calculate(MonthStep::kCalculateRareItemsIncome);
  EXPECT_EQ(play.month.RareItemsIncome, 1000 + 2200000000LL);
}

// The second field of an asset's text is its cost and the third its monthly rate. A negative cost
// is not refused: -4000 at 0.01 takes 40 off the sum.
TEST_F(EngineIncome, AssetsEarnTheirRateOfCostTruncated) {
  struct Case {
    std::vector<std::string> assets;
    int64_t income;
  };
  const Case cases[] = {
      {{}, 0},
      {{"0|200000|0.01|no"}, 2000},
      {{"0|200000|0.01|yes"}, 2000},     // mortgaged earns the same
      {{"1|999|0.0125|no"}, 12},         // 12.4875
      {{"1|1456711|0.0225|no"}, 32776},  // 32775.9975, rounded up in single precision
      {{"0|200000|0.01|no", "1|999|0.0125|yes", "2|-4000|0.01|no"}, 2000 + 12 - 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.assets));
    s().Assets = c.assets;
    play.Calculate(MonthStep::kCalculateAssetsIncome);
    EXPECT_EQ(play.month.AssetsIncome, c.income);
  }
}

// Month 12 pays nothing although it is a multiple of 12; 24 and 36 do. In the test catalogue a
// row's dividend per share equals its row number, so 10 shares of row 7 and 2 of row 17 make 70 +
// 34 = 104. Row 6 would add 600 if it were let through.
TEST_F(EngineIncome, DividendsOnlyInYearMonthsFromRowsSevenUp) {
  struct Case {
    const char* name;
    bool course;
    int32_t month;
    int64_t dividends;
  };
  const Case cases[] = {
      {"month 12", true, 12, 0},
      {"month 13", true, 13, 0},
      {"month 24", true, 24, 7 * 10 + 17 * 2},
      {"month 36", true, 36, 7 * 10 + 17 * 2},
      {"month 24 without the course", false, 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s() = MakeBlankState();
    s().Course_Completed[kInvestingCourse] = c.course;
    s().Month = c.month;
    s().Stocks_Owned[0] = 100;  // rows 0 to 6 never pay, whatever their record says
    s().Stocks_Owned[6] = 100;
    s().Stocks_Owned[7] = 10;
    s().Stocks_Owned[17] = 2;
    // The play object outlives the case, so a flag set by the case before would return that case's
    // dividends.
    play.month.DI_Calculated = false;
    play.Calculate(MonthStep::kCalculateDividendsIncome);
    EXPECT_EQ(play.month.DividendsIncome, c.dividends);
    // With the course the flag is set even in a month that pays nothing; without it the flag stays
    // clear.
    EXPECT_EQ(play.month.DI_Calculated, c.course);
  }
}

TEST_F(EngineIncome, DividendsAreKeptUntilTheFlagIsCleared) {
  s().Course_Completed[kInvestingCourse] = true;
  s().Month = 24;
  s().Stocks_Owned[8] = 3;
  play.Calculate(MonthStep::kCalculateDividendsIncome);
  EXPECT_EQ(play.month.DividendsIncome, 24);
  s().Stocks_Owned[8] = 30;  // shares bought in that month do not change its dividend
  play.Calculate(MonthStep::kCalculateDividendsIncome);
  EXPECT_EQ(play.month.DividendsIncome, 24);
  // Now the 30 shares count, at 8 each.
  play.month.DI_Calculated = false;
  play.Calculate(MonthStep::kCalculateDividendsIncome);
  EXPECT_EQ(play.month.DividendsIncome, 240);
}

TEST_F(EngineIncome, TaxiCabsEarnAShareOfTheOfficePricePerCab) {
  struct Case {
    const char* name;
    int32_t amount, divisor, cabs;
    bool owned;
    int32_t income;
  };
  const Case cases[] = {
      {"office 1000, divisor 250, 10 cabs", 1000, 250, 10, true, 40000},
      {"integer division first", 1, 200, 10, true, 50},  // 1000 / 200 = 5 per cab
      {"divisor 0 gives 0", 1000, 0, 10, true, 0},
      {"not owned", 1000, 250, 10, false, 0},
      {"price wraps in int32", 3000000, 200, 1, true,
       static_cast<int32_t>(3000000000LL - 4294967296LL) / 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s() = MakeBlankState();
    cat.City_Office_Amount[20] = c.amount;
    s().Taxi_Cab_Office_Owned[20] = c.owned;
    // Despite its name this field is a divisor of the office price: 1000 * 1000 / 250 = 4000 per
    // cab, so 40000 for 10 cabs. A smaller value means more income, except 0, which gives none.
    s().Taxi_Cab_Income[20] = c.divisor;
    s().Taxi_Cab_Cars[20] = c.cabs;
    play.Calculate(MonthStep::kCalculateTaxiCabIncome);
    EXPECT_EQ(play.month.TaxiCabIncome, c.income);
  }
}

TEST_F(EngineIncome, TaxiCabIncomeSumsTheCitiesInInt32) {
  for (size_t i : {0u, 1u}) {
    s().Taxi_Cab_Office_Owned[i] = true;
    s().Taxi_Cab_Income[i] = 250;
    s().Taxi_Cab_Cars[i] = 5;
  }
  play.Calculate(MonthStep::kCalculateTaxiCabIncome);
  // The amounts 10 and 20 make prices of 10000 and 20000, so the two cities bring 200 + 400 = 600.
  EXPECT_EQ(play.month.TaxiCabIncome, (10000 / 250) * 5 + (20000 / 250) * 5);
}

TEST_F(EngineIncome, TotalIsTheSumOfTheEightTermsInInt64) {
  s().Current_Job = kAthlete + 1;       // 5000
  s().Cash_in_Bank = 10000000000LL;     // 15000000
  s().RareItems_Owned[1] = true;        // 2000
  s().Assets = {"0|100000|0.02|no"};    // 2000
  s().Taxi_Cab_Office_Owned[0] = true;  // 10000 / 200 * 3 = 150
  s().Taxi_Cab_Income[0] = 200;
  s().Taxi_Cab_Cars[0] = 3;
  s().Home_Owned[1] = true;  // 1200, computed by CalculateHome
  // Must come first: it fills HomeRentIncome with 2 * 600, which CalculateIncomes merely adds.
  // Social media and dividends stay at 0 here because neither course is completed.
  play.CalculateExpenses();
  play.CalculateIncomes();
  EXPECT_EQ(play.month.HomeRentIncome, 1200);
  EXPECT_EQ(play.month.TotalIncome, 5000 + 15000000 + 2000 + 2000 + 150 + 1200);
}

TEST_F(EngineIncome, TotalIncomeDoesNotRecomputeTheHomeRent) {
  s().Home_Owned[1] = true;
  // A mark that cannot be mistaken for the 1200 that the owned home would earn if the rent were
  // computed again.
  play.month.HomeRentIncome = 5;
  play.CalculateIncomes();
  EXPECT_EQ(play.month.HomeRentIncome, 5);
  EXPECT_EQ(play.month.TotalIncome, 5);
}

}  // namespace
}  // namespace vantorel::testing
