// The month advance: its refusals, the money gate, the settlement and the monthly progress of the player.
#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace vantorel::testing {
namespace {

// Runs whole month advances through `MoveToNextMonth` and checks what they leave in the saved
// state, the notices, the screen, the save request and the ad counter. `MakeReady` sets up a
// player whom the advance accepts, with income `kReadyIncome` and expenses `kReadyExpenses`, and
// each test then changes the few fields it is about. Loops that need a clean start put a blank
// state in `s()` first and call `MakeReady` after it. An accepted advance settles the current
// month's money, moves progress and markets on, and computes the incomes of the new month.
class EngineMonthAdvance : public EngineFixture {
 protected:
  // Advances and expects success: the month moved on.
  void AdvanceOk() {
    const int32_t month = s().Month;
    play.MoveToNextMonth();
    // The message is built only on failure, so a successful advance leaves its notices for the
    // test to read. A fatal failure here ends this helper, not the test that called it.
    ASSERT_EQ(s().Month, month + 1) << "the advance was refused: " << ::testing::PrintToString(Notices());
  }
  // Makes this month's surplus exactly `surplus` (negative for a loss) by the Cook's salary.
  void SetSurplus(int64_t surplus) {
    // Surplus is salary minus expenses, so a surplus of -300 needs a salary 300 below
    // `kReadyExpenses`. This holds while the player works as the Cook and the test adds no other
    // income or cost.
    cat.Salary_Jobs[kCook] = static_cast<int32_t>(kReadyExpenses + surplus);
  }
};

struct RefusalCase {
  const char* name;
  std::function<void(SavedState&)> setup;  // applied to a ready player
  const char* notice;
};

// Most cases also break conditions that are tested later, so the single expected notice proves the
// order as well as the text. The order is job, home, clothes, insurance, camera, followers, gym
// and last the money.
TEST_F(EngineMonthAdvance, RefusesInOrderWithItsTextAndChangesNoState) {
  const std::vector<RefusalCase> cases = {
      {"no job in month 14, nor home nor clothes",
       [](SavedState& st) {
         st.Month = 14;
         st.Current_Job = 0;
         st.Current_Home = 0;
         st.Current_Clothes = 0;
       },
       "Find a job to earn money!"},
      {"no home, nor clothes",
       [](SavedState& st) {
         st.Current_Home = 0;
         st.Current_Clothes = 0;
       },
       "Find somewhere to stay!"},
      {"no clothes, and the job's requirements unmet",
       [](SavedState& st) {
         st.Current_Clothes = 0;
         st.Current_Job = kAthlete + 1;
       },
       "Get Food and Clothes from Shop."},
      {"no insurance, nor camera, followers or gym, and no money",
       [](SavedState& st) {
         st.Current_Job = kAthlete + 1;
         // The shortage of money must not show here, since the job's requirements are tested
         // before the money gate.
         st.Cash_in_Hand = -1000000;
       },
       "Job requires health insurance!\nBuy health insurance from shop."},
      {"insured, no camera",
       [](SavedState& st) {
         st.Current_Job = kAthlete + 1;
         st.Health_Insurance = true;
       },
       "Do not own any camera!\nBuy a camera or get another job."},
      {"insured, a camera, 499 followers",
       [](SavedState& st) {
         st.Current_Job = kAthlete + 1;
         st.Health_Insurance = true;
         st.Cameras_Owned[2] = true;
         // One below the 500 the job asks for. The next case has exactly 500 and gets past this
         // test.
         st.Followers = 499;
       },
       "Not enough social media followers!"},
      {"insured, a camera, 500 followers, 2 months of gym",
       [](SavedState& st) {
         st.Current_Job = kAthlete + 1;
         st.Health_Insurance = true;
         st.Cameras_Owned[2] = true;
         st.Followers = 500;
         st.Gym_Time = 2;
       },
       "Need more gym training!"},
      {"every requirement met, expenses above income and cash",
       [](SavedState& st) {
         st.Current_Job = kAthlete + 1;
         st.Health_Insurance = true;
         st.Cameras_Owned[2] = true;
         st.Followers = 500;
         st.Gym_Time = 3;
         st.Cash_in_Hand = -1000000;
       },
       "Your expenses are greater than your income!"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    s() = MakeBlankState();
    MakeReady();
    s().Month = 5;
    s().Cash_in_Hand = 1000;
    c.setup(s());
    // Drops notices and triggers left by the setup, so that those counted below come from this
    // advance.
    Notices();
    scene.TakeTriggers();
    const SavedState before = s();
    play.MoveTimer = 0;

    play.MoveToNextMonth();

    // A refusal may not leave a partial settlement behind, so the whole state is compared and not
    // just the month.
    EXPECT_EQ(DifferingFields(before, s()), "");
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    const auto triggers = scene.TakeTriggers();
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].second, "NoticeAnimOn");
    EXPECT_FALSE(store.SaveNow);
    EXPECT_EQ(play.MoveTimer, 0);  // no new wait
  }
}

TEST_F(EngineMonthAdvance, WithoutAJobRefusesUpToMonth14AndGoesOnFromMonth15) {
  MakeReady();
  // Jobs are stored as row + 1, and 0 stands for no job.
  s().Current_Job = 0;
  s().Cash_in_Hand = 1000;
  s().Month = 14;
  play.MoveToNextMonth();
  EXPECT_EQ(s().Month, 14);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Find a job to earn money!"});

  s().Month = 15;
  AdvanceOk();
  // With no job there is no salary, so the month's expenses come straight out of the cash.
  EXPECT_EQ(s().Cash_in_Hand, 1000 - kReadyExpenses);
  EXPECT_EQ(Notices(), std::vector<std::string>{});
}

TEST_F(EngineMonthAdvance, JobRequirementsWithOtherIndicesOrExperienceAreNotTested) {
  for (int32_t job : {kClerk, kManager}) {
    SCOPED_TRACE(cat.Names_Jobs[static_cast<size_t>(job)]);
    MakeReady();
    // The check is the advance itself: a refusal would leave the month where it was and fail in
    // `AdvanceOk`.
    s().Current_Job = job + 1;
    AdvanceOk();
  }
}

TEST_F(EngineMonthAdvance, FollowerRequirementCountsTheWholeFollowerTotal) {
  MakeReady();
  s().Current_Job = kStreamer + 1;
  s().Cameras_Owned[0] = true;
  s().Current_Clothes = 2;  // the designer clothes add 50
  s().Current_Home = 6;     // home row 5 adds 50
  // 399 + 50 + 50 is 499, one short of the 500 needed, and 400 gives exactly 500. The player's own
  // followers are below 500 in both cases, so testing them alone would refuse the second one too.
  s().Followers = 399;
  play.MoveToNextMonth();
  EXPECT_EQ(Notices(), std::vector<std::string>{"Not enough social media followers!"});
  // The total is worked out even when the advance is refused.
  EXPECT_EQ(play.month.TotalFollowers, 499);
  s().Followers = 400;
  AdvanceOk();
  EXPECT_EQ(play.month.TotalFollowers, 500);
}

TEST_F(EngineMonthAdvance, MoneyGateRefusesEqualityAndPassesOneDollarMore) {
  MakeReady();
  cat.Salary_Jobs[kCook] = 0;
  // Income is 0 here, so the gate compares cash with expenses alone. Income and cash together must
  // be greater than the expenses; being equal is not enough.
  s().Cash_in_Hand = kReadyExpenses;  // expenses equal income + cash
  play.MoveToNextMonth();
  EXPECT_EQ(s().Month, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Your expenses are greater than your income!"});

  s().Cash_in_Hand = kReadyExpenses + 1;
  AdvanceOk();
  EXPECT_EQ(s().Cash_in_Hand, 1);
}

TEST_F(EngineMonthAdvance, SettlesTheSurplusByTheDirectDepositShare) {
  struct Case {
    int64_t surplus;
    int32_t percent;
    int64_t toBank, toCash;
  };
  // The bank's share is cut to whole dollars and cash gets the rest, so no dollar is lost: 25 % of
  // 999 is 249.75, which gives 249 and 750.
  const Case cases[] = {
      {999, 25, 249, 750}, {1001, 50, 500, 501}, {1001, 0, 0, 1001}, {1000, 10, 100, 900}, {1, 50, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.surplus << " at " << c.percent << " %");
    s() = MakeBlankState();
    MakeReady();
    SetSurplus(c.surplus);
    play.DirectDepositPercent = c.percent;
    s().Cash_in_Hand = 50;
    // An empty account earns no interest that could blur the split.
    s().Cash_in_Bank = 0;
    AdvanceOk();
    EXPECT_EQ(s().Cash_in_Bank, c.toBank);
    EXPECT_EQ(s().Cash_in_Hand, 50 + c.toCash);
  }
}

// A fortune near the 64-bit limit once wrapped to a huge debt at the month's settlement (the bank's interest and
// the direct deposit past the limit), and the money gate's sum of income and cash wrapped and refused the month.
TEST_F(EngineMonthAdvance, BalancesNearTheLimitStopAtItInsteadOfWrapping) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    int64_t cash, bank, surplus;
    int32_t percent;
    // A `cashAfter` of -1 means that the exact amount is not checked, only that cash stays above
    // zero.
    int64_t cashAfter, bankAfter;
  };
  // In the second case 1000 is added to a balance 5 below the limit, and it stops at the limit.
  // The third must be exact to the dollar, which a double could not give, since its values lie
  // 1024 apart just below 2 to the power of 63.
  const Case cases[] = {
      // The interest on the balance alone (0.15 % of 9.2e18) carries it past the limit.
      {"the bank by its interest and deposit", 0, kMax - 10, 1000, 50, -1, kMax},
      {"cash in hand by the surplus", kMax - 5, 0, 1000, 0, kMax, 0},
      {"cash in hand, a loss paid from a fortune", kMax - 100, 0, -300, 0, kMax - 400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s() = MakeBlankState();
    MakeReady();
    SetSurplus(c.surplus);
    play.DirectDepositPercent = c.percent;
    s().Cash_in_Hand = c.cash;
    s().Cash_in_Bank = c.bank;
    AdvanceOk();
    if (c.cashAfter >= 0) {
      EXPECT_EQ(s().Cash_in_Hand, c.cashAfter);
    }
    EXPECT_GT(s().Cash_in_Hand, 0);
    EXPECT_EQ(s().Cash_in_Bank, c.bankAfter);
  }
}

TEST_F(EngineMonthAdvance, PaysALossFromCashAndLeavesTheBankAlone) {
  MakeReady();
  SetSurplus(-300);
  // A share of 50 would take 150 of the loss from the bank if losses were split like a surplus.
  play.DirectDepositPercent = 50;
  s().Cash_in_Hand = 1000;
  s().Cash_in_Bank = 500;
  AdvanceOk();
  EXPECT_EQ(s().Cash_in_Hand, 700);
  EXPECT_EQ(s().Cash_in_Bank, 500);
}

TEST_F(EngineMonthAdvance, CountsAMonthOfExperienceInTheCurrentJobOnly) {
  MakeReady();
  s().Current_Job = kCoach + 1;
  s().Gym_Time = 3;
  // `Worked_Jobs` is indexed by row, while `Current_Job` holds row + 1. The Cook's 2 months must
  // stay, as that job is not the current one.
  s().Worked_Jobs[kCoach] = 5;
  s().Worked_Jobs[kCook] = 2;
  AdvanceOk();
  EXPECT_EQ(s().Worked_Jobs[kCoach], 6);
  EXPECT_EQ(s().Worked_Jobs[kCook], 2);
}

TEST_F(EngineMonthAdvance, CourseCountsDownAndCompletesWithNoticeHistoryAndItsFee) {
  const int course = 3;  // Languages, fee 130
  const int32_t fee = cat.Course_Amount[course];
  MakeReady();
  s().Month = 6;
  s().Current_Course = course + 1;
  s().Current_Course_Time = 2;
  // Starting from no cash, each balance below is simply the sum of the months settled so far.
  s().Cash_in_Hand = 0;

  AdvanceOk();
  EXPECT_EQ(s().Current_Course_Time, 1);
  EXPECT_EQ(s().Current_Course, course + 1);
  EXPECT_FALSE(s().Course_Completed[course]);
  EXPECT_EQ(Notices(), std::vector<std::string>{});
  // The course fee is one more monthly expense while the course runs.
  EXPECT_EQ(s().Cash_in_Hand, kReadyIncome - kReadyExpenses - fee);

  AdvanceOk();
  EXPECT_EQ(s().Current_Course, 0);
  EXPECT_TRUE(s().Course_Completed[course]);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Languages completed"});
  // The course starts in month 6 and ends with the second advance. The history entry carries the
  // month being entered, 8, and not the one being left.
  EXPECT_EQ(HistoryEntries(), std::vector<std::string>{"Month 8: Languages completed"});
  // The completing advance still charges the fee; the month after it does not.
  EXPECT_EQ(s().Cash_in_Hand, 2 * (kReadyIncome - kReadyExpenses - fee));
  AdvanceOk();
  EXPECT_EQ(s().Cash_in_Hand, 2 * (kReadyIncome - kReadyExpenses - fee) + kReadyIncome - kReadyExpenses);
}

TEST_F(EngineMonthAdvance, CourseWithNoTimeLeftCompletesAtTheNextAdvance) {
  // A count that is already 0 or negative must complete too. If the advance looked for exactly 0
  // after counting down, 0 would become -1 and the course would never end.
  for (int32_t left : {0, 1, -2}) {
    SCOPED_TRACE(left);
    s() = MakeBlankState();
    MakeReady();
    s().Current_Course = 1;
    s().Current_Course_Time = left;
    AdvanceOk();
    EXPECT_EQ(s().Current_Course, 0);
    EXPECT_TRUE(s().Course_Completed[0]);
    EXPECT_EQ(Notices(), std::vector<std::string>{"Driving completed"});
  }
}

TEST_F(EngineMonthAdvance, CountsInsuranceAndGymMonthsOnlyWhileHeld) {
  struct Case {
    bool insured, gym;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "insured " << c.insured << ", gym " << c.gym);
    s() = MakeBlankState();
    MakeReady();
    s().Health_Insurance = c.insured;
    s().Gym_Mem = c.gym;
    s().Health_Time = 4;
    s().Gym_Time = 7;
    s().Cash_in_Hand = 0;
    AdvanceOk();
    // Without the insurance or the membership the count stays at its old value and is not reset to
    // 0.
    EXPECT_EQ(s().Health_Time, c.insured ? 5 : 4);
    EXPECT_EQ(s().Gym_Time, c.gym ? 8 : 7);
    // Insurance costs 200 and the gym 150 a month, so holding both takes 350 off the surplus.
    EXPECT_EQ(s().Cash_in_Hand, kReadyIncome - kReadyExpenses - (c.insured ? 200 : 0) - (c.gym ? 150 : 0));
  }
}

TEST_F(EngineMonthAdvance, GrowsFollowersFromUploadsByTheBestCamera) {
  struct Case {
    const char* name;
    std::vector<int> cameras;
    int32_t pics, videos;
    int32_t f, m;
    int32_t added;
  };
  // With camera row 0 a picture counts 20 times the first draw times 0.01: 10 pictures at 50 give
  // 100. A video gives a tenth of the second draw: one at 500 gives 50. Row 5 raises both by half,
  // to 150 and 75.
  const std::vector<Case> cases = {
      {"pictures, camera row 0", {0}, 10, 0, 50, 500, 100},
      {"pictures, camera row 5", {5}, 10, 0, 50, 500, 150},
      {"the highest row counts, not the number", {0, 5}, 10, 0, 50, 500, 150},
      {"videos, camera row 0", {0}, 0, 1, 5, 500, 50},
      {"videos, camera row 5", {5}, 0, 1, 5, 500, 75},
      {"both, draws at their tops", {0}, 10, 2, 100, 1000, 200 + 200},
      {"pictures truncated toward zero", {0}, 1, 0, 7, 50, 1},  // 7 * 20 * 0.01 = 1.4
      {"no camera", {}, 10, 1, 50, 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s() = MakeBlankState();
    MakeReady();
    s().Course_Completed[kSocialMediaCourse] = true;
    for (int row : c.cameras) s().Cameras_Owned[static_cast<size_t>(row)] = true;
    s().Social_Pics = c.pics;
    s().Social_Videos = c.videos;
    s().Followers = 1000;
    s().Cash_in_Hand = 100000;
    play.month.SMI_Calculated = true;  // no income draw before the follower draws
    random.ClearQueue();
    // The picture draw comes before the video draw, and both are queued even when a case has only
    // one kind of upload.
    random.Queue(c.f);
    random.Queue(c.m);
    AdvanceOk();
    EXPECT_EQ(s().Followers, 1000 + c.added);
  }
}

TEST_F(EngineMonthAdvance, FollowerGrowthProductWrapsInInt32) {
  MakeReady();
  s().Course_Completed[kSocialMediaCourse] = true;
  s().Cameras_Owned[0] = true;
  s().Social_Pics = 2000000;  // 40000000 a month; times f = 100 passes 2^31
  s().Cash_in_Hand = 100000000;
  play.month.SMI_Calculated = true;
  random.Queue(100);
  random.Queue(50);
  AdvanceOk();
  // 100 * 40000000 wraps to -294967296; times 0.01 in float is -2949673.
  EXPECT_EQ(s().Followers, -2949673);
}

TEST_F(EngineMonthAdvance, FollowerGrowthNeedsTheCourseAndStopsAtTheCap) {
  struct Case {
    const char* name;
    bool course;
    int32_t followers;
    int32_t after;
  };
  // The cap is tested before the growth is added: 10 pictures at a draw of 50 add 100, so a player
  // one below the cap ends 99 above it, while one at the cap gains nothing.
  const Case cases[] = {
      {"without the course", false, 1000, 1000},
      {"one below the cap", true, 199999999, 199999999 + 100},
      {"at the cap", true, 200000000, 200000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s() = MakeBlankState();
    MakeReady();
    s().Course_Completed[kSocialMediaCourse] = c.course;
    s().Cameras_Owned[0] = true;
    s().Social_Pics = 10;
    s().Followers = c.followers;
    s().Cash_in_Hand = 100000;
    play.month.SMI_Calculated = true;
    // A leftover value that must not survive: without the course the income has to come back as 0.
    play.month.SocialMediaIncome = 7;
    random.ClearQueue();
    random.Queue(50);
    random.Queue(50);
    AdvanceOk();
    EXPECT_EQ(s().Followers, c.after);
    if (c.course) {
      // Drawn afresh after the advance: at least 0.001 of 200 million.
      EXPECT_GE(play.month.SocialMediaIncome, 199999);
    } else {
      EXPECT_EQ(play.month.SocialMediaIncome, 0);
    }
  }
}

TEST_F(EngineMonthAdvance, WaitIsThreeSecondsBeforeMonth12AndFiveFromIt) {
  struct Case {
    int32_t month;
    float wait;
  };
  // The wait goes by the month being left. An advance from 11 enters month 12 and still waits 3
  // seconds.
  for (const Case c : {Case{0, 3}, Case{11, 3}, Case{12, 5}, Case{40, 5}}) {
    SCOPED_TRACE(c.month);
    s() = MakeBlankState();
    MakeReady();
    s().Month = c.month;
    play.MoveTimer = 0;
    // Switched on first, so that the disabled button below can only come from the advance.
    scene.SetInteractable(play.NextMonthButton, true);
    AdvanceOk();
    EXPECT_EQ(play.MoveTimer, c.wait);
    EXPECT_FALSE(scene.Get(play.NextMonthButton).interactable);
  }
}

TEST_F(EngineMonthAdvance, AsksForASaveAndRefreshesTheMainScreen) {
  MakeReady();
  s().Month = 3;
  s().Cash_in_Hand = 2000;
  EXPECT_FALSE(store.SaveNow);
  AdvanceOk();
  EXPECT_TRUE(store.SaveNow);
  EXPECT_EQ(TextOf(play.Date), "Month 4");
  // The screen shows the settled state: 2000 plus the surplus of 600 is 2600, under the new
  // month's number.
  EXPECT_EQ(TextOf(play.TotalCash), "Cash $2,600");
  EXPECT_EQ(TextOf(play.Profit), "Profit $600 / month");
}

TEST_F(EngineMonthAdvance, MakesTheNextAuctionOfferInTheMonthAfterAnAuction) {
  struct Case {
    int32_t month;
    int32_t auctionMonthAfter;
  };
  // An offer is made when the new month is exactly one past the auction month. Leaving 6 enters 7
  // and moves the auction to 9, leaving 5 is too early, and leaving 7 is already too late, so 6
  // stays.
  for (const Case c : {Case{5, 6}, Case{6, 9}, Case{7, 6}}) {
    SCOPED_TRACE(c.month);
    s() = MakeBlankState();
    MakeReady();
    s().Month = c.month;
    s().Auction_Month = 6;
    s().Auction_Asset_Sold = true;
    s().Auction_Fees_Paid = true;
    AdvanceOk();
    EXPECT_EQ(s().Auction_Month, c.auctionMonthAfter);
    const bool offered = c.auctionMonthAfter == 9;
    // Both flags start as true and a new offer clears them, so they also show whether an offer was
    // made.
    EXPECT_EQ(s().Auction_Asset_Sold, !offered);
    EXPECT_EQ(s().Auction_Fees_Paid, !offered);
  }
}

TEST_F(EngineMonthAdvance, MovesTheMarketsEveryMonth) {
  MakeReady();
  s().Month = 4;
  DrawHistories();
  // A full copy from before the advance, needed because the move overwrites the histories in
  // place.
  const SavedState before = s();
  AdvanceOk();
  EXPECT_NE(s().Bank_Interest_Rate, before.Bank_Interest_Rate);
  EXPECT_NE(s().Taxi_Cab_Income, before.Taxi_Cab_Income);
  for (size_t j = 0; j < 18; ++j) {
    const auto oldFields = SplitText(*before.Stocks_Owned_Price[j], '|');
    const auto newFields = SplitText(*s().Stocks_Owned_Price[j], '|');
    ASSERT_EQ(newFields.size(), 12u);
    // The old second price is now the first, so each history moved by one month in this advance.
    EXPECT_EQ(newFields[0], oldFields[1]) << "company " << j;
  }
}

TEST_F(EngineMonthAdvance, CountsTheInterstitialDownAndAsksForItAtZero) {
  struct Case {
    int32_t before;
    int32_t after;
    int requests;
  };
  // The counter goes down first and the ad is asked for at 0 or below. The advance does not wind
  // the counter up again, so it goes on to -1.
  for (const Case c : {Case{3, 2, 0}, Case{1, 0, 1}, Case{0, -1, 1}}) {
    SCOPED_TRACE(c.before);
    s() = MakeBlankState();
    MakeReady();
    // The ad counters are not part of the saved state, so the blank state above does not reset
    // them.
    ads.AdMonthNumber = c.before;
    ads.mainAdRequests = 0;
    AdvanceOk();
    EXPECT_EQ(ads.AdMonthNumber, c.after);
    EXPECT_EQ(ads.mainAdRequests, c.requests);
  }
}

TEST_F(EngineMonthAdvance, DividendsAreComputedAfreshForTheNewMonth) {
  MakeReady();
  s().Course_Completed[kInvestingCourse] = true;
  s().Stocks_Owned[7] = 10;
  s().Month = 23;
  s().Cash_in_Hand = 0;
  // Works out the incomes of month 23, the starting point that shows no dividend is due yet.
  play.CalculateIncomes();
  EXPECT_EQ(play.month.DividendsIncome, 0);
  AdvanceOk();
  EXPECT_EQ(play.month.DividendsIncome, 70);                   // month 24: 10 shares of row 7 at 7 a share
  // This advance settled month 23, so the 70 just computed is not in the cash yet. The next one
  // pays it and then works out the dividends anew, which gives 0 for month 25.
  EXPECT_EQ(s().Cash_in_Hand, kReadyIncome - kReadyExpenses);  // paid by the advance that leaves month 24
  AdvanceOk();
  EXPECT_EQ(play.month.DividendsIncome, 0);
  EXPECT_EQ(s().Cash_in_Hand, 2 * (kReadyIncome - kReadyExpenses) + 70);
}

}  // namespace
}  // namespace vantorel::testing
