// The monthly market moves: share prices, the auction offer, the bank's rate and the taxi divisors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace vantorel::testing {
namespace {

// Drives the monthly market routines of `play` straight from the fixture and reads the results
// back from the saved state. A test either queues draws in `random`, which the engine takes in
// order, to get exact values, or leaves the draws to the random source and checks ranges over many
// calls. The order of queued values therefore has to match the order in which the engine draws.
// `StocksPrices` depends on the month: month 0 builds fresh price histories, a later month shifts
// the stored ones, so the stock tests set `Month` before they call it. State carries over between
// loop passes unless a test sets it again.
class EngineMarkets : public EngineFixture {
 protected:
  std::vector<std::string> Fields(size_t row) {
    // A company with no stored history reads as empty text, which cannot give the twelve fields
    // the tests ask for. The text is a local copy and the split yields views into it, so each
    // field is copied to a string before returning.
    const std::string text = s().Stocks_Owned_Price[row].value_or("");
    std::vector<std::string> out;
    for (std::string_view f : SplitText(text, '|')) out.emplace_back(f);
    return out;
  }
  // Text that does not parse becomes -1, so a check against a positive lowest price fails instead
  // of passing by accident.
  float Price(std::string_view text) { return fmt::ParseFloat(text).value_or(-1); }
  // A history of eleven old prices and the current one.
  static std::string HistoryEndingIn(const std::string& current) {
    // Gives 21.00 to 31.00, each with a bar after it, so that `current` becomes the twelfth field.
    std::string text;
    for (int i = 1; i <= 11; ++i) text += std::to_string(20 + i) + ".00|";
    return text + current;
  }
};

TEST_F(EngineMarkets, NewGameHistoriesStartNearTheTopAndStepUpToSevenPercent) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    // Seeding anew for each pass makes a failure repeatable from the seed in the trace.
    random = RandomSource(seed);
    play.StocksPrices();  // month 0: fresh histories
    for (size_t j = 0; j < 18; ++j) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", company " << j);
      const StockRecord& rec = cat.StockRecords[j];
      const std::vector<std::string> f = Fields(j);
      ASSERT_EQ(f.size(), 12u);
      for (const std::string& p : f) {
        EXPECT_TRUE(IsF2Text(p)) << p;
        EXPECT_GE(Price(p), rec.low);
        EXPECT_LE(Price(p), rec.high);
      }
      // The first price is 80 to 95 percent of the highest one. For a highest price of 100 that is
      // 80.00 to 95.00, and the 0.005 allows for rounding to two decimals.
      EXPECT_GE(Price(f[0]), 0.8f * rec.high - 0.005f);
      EXPECT_LE(Price(f[0]), 0.95f * rec.high + 0.005f);
      // Both neighbours are rounded to cents and each may be off by 0.005, hence the slack of 0.01
      // on a step.
      for (size_t k = 1; k < 12; ++k)
        EXPECT_LE(std::abs(Price(f[k]) - Price(f[k - 1])), 0.07f * rec.high + 0.01f);
    }
  }
}

TEST_F(EngineMarkets, NewGameHistoryDrawsDirectionThenStepAndClampsWithoutRounding) {
  // The first draw is a share of the highest price: 0.9 of 100 is 90. Eleven pairs of direction
  // and step follow.
  random.Queue(0.9);  // company 0 (10 to 100) starts at 90
  for (int k = 0; k < 11; ++k) {
    random.Queue(0);  // up
    random.Queue(1.25);
  }
  play.StocksPrices();
  // Eight steps of 1.25 lead from 90 to exactly 100, and the last three are held there. The
  // direction is drawn even at the top here, unlike in the monthly move: otherwise a queued 0
  // would be taken as a step and the pairs would slip.
  EXPECT_EQ(*s().Stocks_Owned_Price[0],
            "90.00|91.25|92.50|93.75|95.00|96.25|97.50|98.75|100.00|100.00|100.00|100.00");
}

TEST_F(EngineMarkets, NewGameHistoryGoesDownWithDirectionOne) {
  random.Queue(0.8);  // 80
  for (int k = 0; k < 11; ++k) {
    random.Queue(1);  // down
    random.Queue(7.0);
  }
  // Ten steps of 7 lead from 80 to 10. The eleventh would give 3 and is held at the lowest price,
  // 10.
  play.StocksPrices();
  EXPECT_EQ(*s().Stocks_Owned_Price[0],
            "80.00|73.00|66.00|59.00|52.00|45.00|38.00|31.00|24.00|17.00|10.00|10.00");
}

TEST_F(EngineMarkets, MonthlyMoveDropsTheOldestAndAppendsTheNewPrice) {
  DrawHistories();
  // Any month but 0 will do. In month 0 the call would build new histories and the comparison with
  // the old fields would fail.
  s().Month = 5;
  std::vector<std::vector<std::string>> before;
  for (size_t j = 0; j < 18; ++j) before.push_back(Fields(j));
  play.StocksPrices();
  for (size_t j = 0; j < 18; ++j) {
    SCOPED_TRACE(j);
    const std::vector<std::string> after = Fields(j);
    ASSERT_EQ(after.size(), 12u);
    // Old fields 1 to 11 must now be fields 0 to 10, compared as text.
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 11),
              std::vector<std::string>(before[j].begin() + 1, before[j].end()));
    EXPECT_TRUE(IsF2Text(after[11])) << after[11];
  }
}

TEST_F(EngineMarkets, MonthlyMoveKeepsOldFieldsAsText) {
  s().Month = 5;
  // The same price is spelled in several ways, so parsing and rewriting the old fields would show
  // up as a changed spelling.
  s().Stocks_Owned_Price[0] = std::string("50|50.0|50.00|50.000|50|50|50|50|50|50|50|50.00");
  random.Queue(0);    // band 1
  random.Queue(0);    // up
  random.Queue(0.5);  // step
  play.StocksPrices();
  EXPECT_EQ(*s().Stocks_Owned_Price[0], "50.0|50.00|50.000|50|50|50|50|50|50|50|50.00|50.50");
}

TEST_F(EngineMarkets, NearTheBottomItOnlyRisesAndNearTheTopItOnlyFalls) {
  struct Case {
    const char* current;
    const char* next;  // after band 1 and a step of 0.5, with no direction drawn
  };
  // With only a band and a step queued, a direction draw would take the 0.5 meant for the step. In
  // the last case 99.999 - 0.5 is 99.499, which is written as 99.50.
  for (const Case c :
       {Case{"10.05", "10.55"}, Case{"10.00", "10.50"}, Case{"100.00", "99.50"}, Case{"99.999", "99.50"}}) {
    SCOPED_TRACE(c.current);
    s().Month = 5;
    s().Stocks_Owned_Price[0] = HistoryEndingIn(c.current);
    random.ClearQueue();
    random.Queue(0);
    random.Queue(0.5);
    play.StocksPrices();
    EXPECT_EQ(Fields(0).back(), c.next);
  }
}

TEST_F(EngineMarkets, InTheMiddleTheDirectionIsDrawn) {
  // The same step of 6.5 is added for direction 0 and taken away for direction 1.
  for (int direction : {0, 1}) {
    s().Month = 5;
    s().Stocks_Owned_Price[0] = HistoryEndingIn("50.00");
    random.ClearQueue();
    random.Queue(999);  // band 7: up to 7.00
    random.Queue(direction);
    random.Queue(6.5);
    play.StocksPrices();
    EXPECT_EQ(Fields(0).back(), direction == 0 ? "56.50" : "43.50");
  }
}

TEST_F(EngineMarkets, BandsBoundTheMonthlyStep) {
  struct Case {
    int32_t k;
    float maxStep;  // band % of the highest price 100
  };
  // Queued draws beyond 0 to 999 fall in the end bands.
  const Case cases[] = {{0, 1},   {599, 1}, {600, 2}, {699, 2}, {700, 3}, {799, 3},    {800, 4},
                        {849, 4}, {850, 5}, {949, 5}, {950, 7}, {999, 7}, {-40, 1},    {-2147483647, 1},
                        {1000, 7}, {1049, 7}, {2147483647, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    float largest = 0;
    // The step itself is left to the random source. If it is uniform, the chance that 300 trials
    // all stay below nine tenths of the band is 0.9 to the power of 300, so the lower check is
    // practically certain to hold.
    for (int trial = 0; trial < 300; ++trial) {
      s().Month = 5;
      s().Stocks_Owned_Price[0] = HistoryEndingIn("50.00");
      random.ClearQueue();
      random.Queue(c.k);
      random.Queue(0);  // up
      play.StocksPrices();
      largest = std::max(largest, Price(Fields(0).back()) - 50);
    }
    EXPECT_LE(largest, c.maxStep + 0.005f);
    EXPECT_GT(largest, c.maxStep * 0.9f);
  }
}

TEST_F(EngineMarkets, PricesStayInRangeOverManyMonths) {
  DrawHistories();
  // Starts at 1 because month 0 would rebuild the histories. Each move begins from the price the
  // last one wrote, so any drift past a limit would build up over the 600 months.
  for (int month = 1; month <= 600; ++month) {
    s().Month = month;
    play.StocksPrices();
    for (size_t j = 0; j < 18; ++j) {
      const std::vector<std::string> f = Fields(j);
      ASSERT_EQ(f.size(), 12u) << "month " << month << ", company " << j;
      const float p = Price(f.back());
      ASSERT_TRUE(IsF2Text(f.back())) << f.back();
      ASSERT_GE(p, cat.StockRecords[j].low) << "month " << month << ", company " << j;
      ASSERT_LE(p, cat.StockRecords[j].high) << "month " << month << ", company " << j;
    }
  }
}

TEST_F(EngineMarkets, AuctionFromAllRowsWhenNothingIsOwnedIncludingARowOfNoUnits) {
  std::set<int32_t> offered;
  for (int i = 0; i < 300; ++i) {
    // Read again on each pass, since the auction month keeps growing by 3 from its own last value,
    // not from the current month.
    const int32_t month = s().Auction_Month;
    play.AuctionValuesChange();
    EXPECT_EQ(s().Auction_Month, month + 3);
    offered.insert(s().Auction_Asset_Num);
  }
  EXPECT_EQ(offered, (std::set<int32_t>{0, 1, 2}));  // row 2 has Num_Assets 0
}

TEST_F(EngineMarkets, AuctionOffersOnlyRowsWithUnitsLeft) {
  cat.Num_Assets = {1, 2};
  struct Case {
    const char* name;
    std::vector<std::string> assets;
    std::set<int32_t> offered;
  };
  // The first field of an asset is its row. In the second case row 0 has 1 of 1 owned and drops
  // out, while row 1 has 1 of 2 owned and stays.
  const std::vector<Case> cases = {
      {"row 0 owned", {"0|550|0.01|no"}, {1}},
      {"one unit of each row owned: row 1 has one left", {"0|550|0.01|no", "1|1500|0.01|yes"}, {1}},
      {"one of row 1 owned", {"1|1500|0.01|no"}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s().Assets = c.assets;
    std::set<int32_t> offered;
    for (int i = 0; i < 200; ++i) {
      // No row has the number -1, so a call that made no offer would add it to the set and fail
      // the comparison.
      s().Auction_Asset_Num = -1;
      play.AuctionValuesChange();
      offered.insert(s().Auction_Asset_Num);
    }
    EXPECT_EQ(offered, c.offered);
  }
}

TEST_F(EngineMarkets, AuctionIsCancelledWhenEveryUnitIsOwned) {
  cat.Num_Assets = {1, 2};
  // One unit of row 0 and two of row 1 use up the counts of 1 and 2.
  s().Assets = {"0|550|0.01|no", "1|1500|0.01|yes", "1|1200|0.02|no"};
  s().Auction_Month = 6;
  s().Auction_Asset_Num = 1;
  s().Auction_Asset_Cost = 1234;
  s().Auction_Asset_DownPayment = 300;
  s().Auction_Asset_Income = 0.01f;
  s().Auction_Asset_BankPayment = 0.02f;
  s().Auction_Fees_Paid = true;
  s().Auction_Asset_Sold = true;
  // The copy is taken before the call and only its month is moved on, from 6 to 9. Comparing whole
  // states shows that the old offer and both flags stay as they were.
  SavedState expected = s();
  expected.Auction_Month = 9;
  play.AuctionValuesChange();
  EXPECT_EQ(DifferingFields(expected, s()), "");
}

TEST_F(EngineMarkets, AuctionOfferFieldsFromTheirDraws) {
  s().Auction_Fees_Paid = true;
  s().Auction_Asset_Sold = true;
  // The down payment is 0.25 of 1500, so 375. The yearly rates are stored by the month: 0.12 / 12
  // is 0.01 and 0.09 / 12 is 0.0075.
  random.Queue(1);     // row 1: 10-20
  random.Queue(1500);  // cost
  random.Queue(0.25);  // down payment share
  random.Queue(0.12);  // yearly yield
  random.Queue(0.09);  // yearly loan rate
  play.AuctionValuesChange();
  EXPECT_EQ(s().Auction_Asset_Num, 1);
  EXPECT_EQ(s().Auction_Asset_Cost, 1500);
  EXPECT_EQ(s().Auction_Asset_DownPayment, 375);
  EXPECT_FLOAT_EQ(s().Auction_Asset_Income, 0.01f);
  EXPECT_FLOAT_EQ(s().Auction_Asset_BankPayment, 0.0075f);
  EXPECT_FALSE(s().Auction_Fees_Paid);
  EXPECT_FALSE(s().Auction_Asset_Sold);
  EXPECT_EQ(s().Auction_Month, 3);
}

TEST_F(EngineMarkets, AuctionCostAndDownPaymentRanges) {
  // Req_Assets 5-6: 500 to 599 dollars.
  int32_t low = INT32_MAX, high = INT32_MIN;
  for (int i = 0; i < 3000; ++i) {
    // Fixes the row at 0, and the other four draws come from the random source.
    random.Queue(0);
    play.AuctionValuesChange();
    ASSERT_EQ(s().Auction_Asset_Num, 0);
    low = std::min(low, s().Auction_Asset_Cost);
    high = std::max(high, s().Auction_Asset_Cost);
    const float share =
        static_cast<float>(s().Auction_Asset_DownPayment) / static_cast<float>(s().Auction_Asset_Cost);
    // A down payment in whole dollars can fall just under its share: a tenth of 509 is 50.9, and
    // 50 / 509 is 0.0982.
    ASSERT_GE(share, 0.098f);
    ASSERT_LE(share, 0.4f);
    ASSERT_GE(s().Auction_Asset_Income, 0.01f / 12 - 1e-7f);
    ASSERT_LE(s().Auction_Asset_Income, 0.22f / 12 + 1e-7f);
    ASSERT_GE(s().Auction_Asset_BankPayment, 0.005f);
    ASSERT_LE(s().Auction_Asset_BankPayment, 0.025f);
  }
  EXPECT_EQ(low, 500);
  EXPECT_EQ(high, 599);
}

TEST_F(EngineMarkets, LoanRateIsClampedToHalfAPercentAndTwoAndAHalfPercentAMonth) {
  struct Case {
    double yield, rate;
    float monthly;
  };
  // The clamp applies to the monthly rate: 0.03 / 12 is 0.0025 and rises to 0.005, 0.27 / 12 is
  // 0.0225 and stays, 0.36 / 12 is 0.03 and falls to 0.025.
  const Case cases[] = {
      {0.01, -0.05, 0.005f},
      {0.01, 0.03, 0.005f},
      {0.22, 0.27, 0.0225f},
      {0.22, 0.36, 0.025f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    random.ClearQueue();
    for (double v : {0.0, 550.0, 0.2, c.yield, c.rate}) random.Queue(v);
    play.AuctionValuesChange();
    EXPECT_FLOAT_EQ(s().Auction_Asset_BankPayment, c.monthly);
  }
  // With a yield of 0.01 the loan rate lies between -0.05 and 0.06: a twelfth of it never passes 0.005.
  for (int i = 0; i < 500; ++i) {
    // Four values are queued and the loan rate, the fifth draw, is left to the random source.
    for (double v : {0.0, 550.0, 0.2, 0.01}) random.Queue(v);
    play.AuctionValuesChange();
    ASSERT_FLOAT_EQ(s().Auction_Asset_BankPayment, 0.005f);
  }
}

TEST_F(EngineMarkets, BankRateBetweenEightAndThirtyPercentAYear) {
  float low = 1, high = 0;
  for (int i = 0; i < 5000; ++i) {
    play.BankInterestRate();
    low = std::min(low, s().Bank_Interest_Rate);
    high = std::max(high, s().Bank_Interest_Rate);
  }
  EXPECT_GE(low, 0.0066666664f);
  EXPECT_LE(high, 0.025f);
  // These two checks make sure that the range is also used nearly to its ends, 0.08 / 12 and 0.30
  // / 12. A narrower range would pass the two above.
  EXPECT_LT(low, 0.0067f);
  EXPECT_GT(high, 0.0249f);
}

TEST_F(EngineMarkets, TaxiDivisorsInTheirRangesInAll21Cities) {
  for (int i = 0; i < 200; ++i) {
    play.TaxiCabValuesChange();
    for (size_t c = 0; c < 21; ++c) {
      ASSERT_GE(s().Taxi_Cab_Driver_Salary[c], 400) << c;
      ASSERT_LE(s().Taxi_Cab_Driver_Salary[c], 2000) << c;
      ASSERT_GE(s().Taxi_Cab_Fuel[c], 400) << c;
      ASSERT_LE(s().Taxi_Cab_Fuel[c], 800) << c;
      ASSERT_GE(s().Taxi_Cab_Income[c], 200) << c;
      ASSERT_LE(s().Taxi_Cab_Income[c], 250) << c;
    }
  }
}

TEST_F(EngineMarkets, TaxiDrawsEverySalaryThenEveryFuelThenEveryIncome) {
  // Each group has its own range of values and rises by city. Drawing city by city would put 1001
  // into the first city's fuel.
  for (int i = 0; i < 21; ++i) random.Queue(1000 + i);
  for (int i = 0; i < 21; ++i) random.Queue(500 + i);
  for (int i = 0; i < 21; ++i) random.Queue(220 + i);
  play.TaxiCabValuesChange();
  for (int i = 0; i < 21; ++i) {
    const auto c = static_cast<size_t>(i);
    EXPECT_EQ(s().Taxi_Cab_Driver_Salary[c], 1000 + i);
    EXPECT_EQ(s().Taxi_Cab_Fuel[c], 500 + i);
    EXPECT_EQ(s().Taxi_Cab_Income[c], 220 + i);
  }
}

}  // namespace
}  // namespace vantorel::testing
