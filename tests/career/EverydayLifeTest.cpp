// Food, clothes, health insurance, the gym, charity and social-media uploads.
#include <string>
#include <vector>

#include "career/CareerFixture.h"

namespace vantorel::testing {
namespace {

using EverydayLife = CareerTest;

// The month's expense for row 0 stays 0 even with a price of 75 in the catalogue, while the panel
// still prints that price.
TEST_F(EverydayLife, FoodZeroIsFreeWhateverItsPriceSays) {
  cat().Food_Amount[0] = 75;
  Call("FoodSelect.FoodButton", 2);
  // Food is stored as its plain row, unlike courses and clothes, where 0 means none.
  EXPECT_EQ(s().Current_Food, 2);
  EXPECT_EQ(play().month.CurrentFoodExpense, 400);
  EXPECT_EQ(play().month.TotalExpenses, 400);
  EXPECT_EQ(TextOf("FoodPanel.CurrentFood"), "Family Diner");
  EXPECT_EQ(TextOf("FoodPanel.Cost"), "$400 / month");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Started eating at Family Diner"});
  EXPECT_EQ(History(), std::vector<std::string>{"Month 0: Started eating at Family Diner"});

  Call("FoodSelect.FoodButton", 0);
  EXPECT_EQ(s().Current_Food, 0);
  EXPECT_EQ(play().month.CurrentFoodExpense, 0);
  EXPECT_EQ(TextOf("FoodPanel.Cost"), "$75 / month");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Started eating at Soup Kitchen"});

  // The same choice again repeats the message; the history holds one entry a month.
  Call("FoodSelect.FoodButton", 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Started eating at Soup Kitchen"});
  // The two entries are the diner and the soup kitchen; the repeated choice added none.
  EXPECT_EQ(History().size(), 2u);
}

TEST_F(EverydayLife, ClothesPanelKeepsItsLayoutTextsUntilClothesAreChosen) {
  Call("GamePlay.ClothesPanelOn");
  // With no clothes chosen the refresh leaves these texts alone, so they are what the layout
  // holds.
  EXPECT_EQ(TextOf("ClothesPanel.CurrentClothes"), "No clothes yet");
  EXPECT_EQ(TextOf("ClothesPanel.Cost"), "$0 / month");
  EXPECT_EQ(play().LastPanelOn, 3);

  ASSERT_EQ(Run("press ClothesPanel.Clothes4"), "ok");
  // Row 4 plus one, since 0 stands for no clothes.
  EXPECT_EQ(s().Current_Clothes, 5);
  EXPECT_EQ(play().month.CurrentClothesExpense, 2000);
  EXPECT_EQ(TextOf("ClothesPanel.CurrentClothes"), "Designer Labels");
  EXPECT_EQ(TextOf("ClothesPanel.Cost"), "$2000 / month");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Started buying Designer Labels"});
  EXPECT_EQ(History(), std::vector<std::string>{"Month 0: Started buying Designer Labels"});
}

// The steps build on one another in a single game, so their order matters: the gym is bought while
// insured and outlasts the insurance. The other columns hold what is expected after the command.
TEST_F(EverydayLife, HealthAndGymSwitchOnAndOffAndTheirTermsFollow) {
  const struct {
    const char* command;
    bool insured, gym;
    const char* notice;
    bool recorded;
    int health, gymFee;
  } steps[] = {
      {"HealthFitnessPanel.HealthBuy", true, false, "Purchased regular health insurance!", true, 200, 0},
      {"HealthFitnessPanel.GymBuy", true, true, "Started gym training!", true, 200, 150},
      {"HealthFitnessPanel.HealthCancel", false, true, "No health insurance!", false, 0, 150},
      {"HealthFitnessPanel.GymCancel", false, false, "Gym membership cancelled!", false, 0, 0},
      {"HealthFitnessPanel.GymCancel", false, false, "Gym membership cancelled!", false, 0, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.command);
    // Counted before the command, because purchases enter the history and cancellations do not.
    // The repeated gym cancellation gives its notice again and changes nothing.
    const size_t historyBefore = History().size();
    Call(step.command);
    EXPECT_EQ(s().Health_Insurance, step.insured);
    EXPECT_EQ(s().Gym_Mem, step.gym);
    EXPECT_EQ(Notices(), std::vector<std::string>{step.notice});
    EXPECT_EQ(History().size(), historyBefore + (step.recorded ? 1 : 0));
    if (step.recorded) {
      EXPECT_EQ(History().front(), std::string("Month 0: ") + step.notice);
    }
    EXPECT_EQ(play().month.HealthExpenses, step.health);
    EXPECT_EQ(play().month.GymExpenses, step.gymFee);
  }
  EXPECT_EQ(s().Health_Time, 0);
  EXPECT_EQ(s().Gym_Time, 0);
}

// The requirement is checked at the advance and not at the cancellation, which succeeds while the
// job is held.
TEST_F(EverydayLife, CancellingInsuranceAJobNeedsStopsTheNextAdvance) {
  MakeReady();
  // Replaces the job that MakeReady gave, so it must come after it. Jobs are stored as row plus
  // one: 13 is row 12, the one whose requirements are checked next.
  s().Current_Job = 13;  // the bus driver needs health insurance
  ASSERT_EQ(cat().Main_Req_Jobs[12], "exp|11,6|equ|1");
  Call("HealthFitnessPanel.HealthBuy");
  ASSERT_EQ(Advance(), "ok");
  ASSERT_EQ(s().Month, 1);
  Call("HealthFitnessPanel.HealthCancel");
  Notices();
  // The press itself answers "ok" even when the month is refused; the unchanged month and the
  // notice show the refusal.
  ASSERT_EQ(Advance(), "ok");
  EXPECT_EQ(s().Month, 1);
  EXPECT_EQ(Notices(),
            std::vector<std::string>{"Job requires health insurance!\nBuy health insurance from shop."});
}

// Shares are rounded down to whole dollars: a quarter of 1005 is 251.25 and gives 251, and a tenth
// of 9 gives 0. The label is the same amount with thousands separators.
TEST_F(EverydayLife, CharityPresetsAreSharesOfTheCashInHand) {
  const struct {
    const char* command;
    int64_t cash, price;
    const char* label;
  } cases[] = {
      {"CharityPanel.Donate10", 1005, 100, "100"},
      {"CharityPanel.Donate20", 1005, 201, "201"},
      {"CharityPanel.Donate25", 1005, 251, "251"},
      {"CharityPanel.Donate50", 1005, 502, "502"},
      {"CharityPanel.Donate10", 123456789, 12345678, "12,345,678"},
      {"CharityPanel.Donate50", 9, 4, "4"},
      {"CharityPanel.Donate10", 9, 0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + std::string(" of ") + std::to_string(c.cash));
    s().Cash_in_Hand = c.cash;
    Call(c.command);
    EXPECT_EQ(CharityPrice(), c.price);
    EXPECT_EQ(TextOf("CharityPanel.textField"), c.label);
    // A preset chooses an amount; no money moves until the donate button.
    EXPECT_EQ(s().Cash_in_Hand, c.cash);
  }
  Call("CharityPanel.EmptyInputField");
  EXPECT_EQ(CharityPrice(), 0);
  EXPECT_EQ(TextOf("CharityPanel.textField"), "");
}

// The gain is the gift times the draw, rounded down: 1000 x 0.05 = 50, while 10 x 0.05 = 0.5 gives
// none. The money is still given and the message still names 0 followers.
TEST_F(EverydayLife, ADonationGainsAShareOfItselfInFollowers) {
  const struct {
    int64_t cash;
    double draw;
    int32_t gained;
    const char* message;
  } cases[] = {
      {10000, 0.05, 50, "$1000 donated for charity purposes!\nGained 50 followers."},
      {10000, 0.01, 10, "$1000 donated for charity purposes!\nGained 10 followers."},
      {100, 0.05, 0, "$10 donated for charity purposes!\nGained 0 followers."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    game->store.state = MakeBlankState();
    s().Cash_in_Hand = c.cash;
    // A count other than zero shows that the gain is added and does not replace it.
    s().Followers = 7;
    Call("CharityPanel.Donate10");
    // Queues the next random draw, so the gain is known in advance.
    ASSERT_EQ(Run("random " + std::to_string(c.draw)), "ok");
    // The charity panel was never opened, so a press is refused as a player's would be. The
    // refused press uses no draw; the direct command below skips the check for visibility.
    ASSERT_EQ(Run("press CharityPanel.DonateButton"), "error: hidden: CharityPanel.DonateButton");
    Call("CharityPanel.DonateButton");
    // An empty queue proves that the donation took its draw.
    EXPECT_EQ(game->random.QueuedCount(), 0u);
    EXPECT_EQ(s().Cash_in_Hand, c.cash - c.cash / 10);
    EXPECT_EQ(s().Charity, c.cash / 10);
    EXPECT_EQ(s().Followers, 7 + c.gained);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.message});
    EXPECT_EQ(History(), std::vector<std::string>{std::string("Month 0: ") + c.message});
    EXPECT_EQ(CharityPrice(), 0);
    EXPECT_EQ(TextOf("CharityPanel.textField"), "");
  }

  // Unforced draws stay between a hundredth and a twentieth of the gift.
  game->store.state = MakeBlankState();
  for (int i = 0; i < 200; ++i) {
    // Refilled on each round, so the gift is 10,000 every time and the gain must lie between 100
    // and 500.
    s().Cash_in_Hand = 100000;
    const int32_t before = s().Followers;
    Call("CharityPanel.Donate10");
    Call("CharityPanel.DonateButton");
    EXPECT_GE(s().Followers - before, 100);
    EXPECT_LE(s().Followers - before, 500);
  }
}

// A gift so large that the gain passes 32 bits once read "Gained -2147483648 followers." and turned the count
// negative: gain and count saturate.
TEST_F(EverydayLife, AHugeGiftSaturatesTheGainAndTheFollowers) {
  // Gain and count are limited separately, so the message can name more than the count rises. In
  // the second case it says 500,000,000, while 2,147,483,000 has room for 647 more.
  const struct {
    int64_t cash;
    int32_t followersBefore;
    int32_t gained;
    int32_t followersAfter;
  } cases[] = {
      {1000000000000, 7, 2147483647, 2147483647},           // the gain alone is past 32 bits
      {10000000000, 2147483000, 500000000, 2147483647},     // within range, but not the sum
      {10000000000, 1000, 500000000, 500001000},            // neither: added as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cash);
    game->store.state = MakeBlankState();
    // Ten times the gift, so that the tenth chosen below is exactly the amount in the table.
    s().Cash_in_Hand = c.cash * 10;
    s().Followers = c.followersBefore;
    Call("CharityPanel.Donate10");
    ASSERT_EQ(Run("random 0.05"), "ok");
    Call("CharityPanel.DonateButton");
    EXPECT_EQ(s().Followers, c.followersAfter);
    EXPECT_EQ(Notices(), std::vector<std::string>{"$" + std::to_string(c.cash) +
                                                  " donated for charity purposes!\nGained " +
                                                  std::to_string(c.gained) + " followers."});
  }
}

// A refused donation is silent: no notice, no change to the state and no draw. The chosen amount
// stays, so the same gift goes through once the cash is back.
TEST_F(EverydayLife, NothingIsDonatedWithoutAnAmountOrWhenTheCashFellBelowIt) {
  s().Cash_in_Hand = 5000;
  Call("CharityPanel.DonateButton");  // no amount chosen
  Call("CharityPanel.Donate50");
  s().Cash_in_Hand = 2499;  // spent elsewhere since the preset
  // Queued as a probe: had the refused donation drawn a number, the queue would be empty
  // afterwards.
  ASSERT_EQ(Run("random 0.05"), "ok");
  const SavedState before = s();
  Call("CharityPanel.DonateButton");
  EXPECT_EQ(ChangedFields(before, s()), "");
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(game->random.QueuedCount(), 1u);  // no follower draw
  EXPECT_EQ(CharityPrice(), 2500);
  EXPECT_EQ(TextOf("CharityPanel.textField"), "2,500");

  // The whole cash may be given. The draw still waiting in the queue is used now: 2500 x 0.05 =
  // 125 followers.
  s().Cash_in_Hand = 2500;  // exactly enough again
  Call("CharityPanel.DonateButton");
  EXPECT_EQ(s().Cash_in_Hand, 0);
  EXPECT_EQ(s().Followers, 125);
}

TEST_F(EverydayLife, OpeningTheCharityPanelForgetsTheChosenAmount) {
  s().Cash_in_Hand = 5000;
  Call("GamePlay.ShopPanelOn");
  Call("GamePlay.CharityPanelOn");
  ASSERT_EQ(Run("press CharityPanel.Donate20Button"), "ok");
  EXPECT_EQ(CharityPrice(), 1000);
  Call("GamePlay.CharityPanelOff");
  // Reopening is what clears the amount and its text, so an old choice cannot be donated by
  // accident.
  Call("GamePlay.CharityPanelOn");
  EXPECT_EQ(CharityPrice(), 0);
  EXPECT_EQ(TextOf("CharityPanel.textField"), "");
  // The panel is open now, so the press is accepted; with an amount of 0 it gives nothing.
  EXPECT_EQ(Run("press CharityPanel.DonateButton"), "ok");
  EXPECT_EQ(s().Cash_in_Hand, 5000);
}

// The first case lacks both and gets the notice for the course, which fixes the order of the two
// checks.
TEST_F(EverydayLife, UploadsNeedTheCourseFirstAndThenACamera) {
  const struct {
    const char* what;
    bool course, camera;
    const char* notice;
  } gates[] = {
      {"neither", false, false, "Requires Social Media Marketing"},
      {"camera only", false, true, "Requires Social Media Marketing"},
      {"course only", true, false, "Do not own any camera.\nBuy a camera for pics and videos!"},
  };
  for (const auto& g : gates) {
    // Pictures and videos share the same two conditions, so both commands must give the same
    // notice.
    for (const char* command :
         {"SocialMediaButtons.SelectPicsUpload", "SocialMediaButtons.SelectVideosUpload"}) {
      SCOPED_TRACE(std::string(g.what) + ", " + command);
      game->store.state = MakeBlankState();
      // Row 15 is the Social Media Marketing course that the notice names.
      s().Course_Completed[15] = g.course;
      s().Cameras_Owned[2] = g.camera;
      const SavedState before = s();
      Call(command, 5);
      EXPECT_EQ(Notices(), std::vector<std::string>{g.notice});
      EXPECT_EQ(ChangedFields(before, s()), "");
    }
  }
}

TEST_F(EverydayLife, AnUploadChoiceOfZeroIsAcceptedAndStopsThatKind) {
  s().Course_Completed[15] = true;
  s().Cameras_Owned[0] = true;
  s().Followers = 12000;
  // The panels are opened in the order a player would, because a press on a hidden button is
  // refused.
  Call("GamePlay.BusinessPanelOn");
  Call("GamePlay.SocialMediaPanelOn");
  ASSERT_EQ(Run("press SocialMediaPanel.Pics10"), "ok");
  ASSERT_EQ(Run("press SocialMediaPanel.Videos2"), "ok");
  EXPECT_EQ(s().Social_Pics, 10);
  EXPECT_EQ(s().Social_Videos, 2);
  // The costs are per upload: 10 pics at 20 and 2 videos at 100 both come to 200.
  EXPECT_EQ(play().month.SocialPicsExpenses, 200);
  EXPECT_EQ(play().month.SocialVideosExpenses, 200);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Started uploading 10 pics per month",
                                                 "Started uploading 2 videos per month"}));
  // The newest entry comes first, so the order is the reverse of that of the notices.
  EXPECT_EQ(History(), (std::vector<std::string>{"Month 0: Started uploading 2 videos per month",
                                                 "Month 0: Started uploading 10 pics per month"}));

  ASSERT_EQ(Run("press SocialMediaPanel.Pics0"), "ok");
  EXPECT_EQ(s().Social_Pics, 0);
  EXPECT_EQ(play().month.SocialPicsExpenses, 0);
  // Pics and videos are kept apart: stopping one leaves the other's number and cost alone.
  EXPECT_EQ(play().month.SocialVideosExpenses, 200);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Started uploading 0 pics per month"});
  EXPECT_EQ(History().front(), "Month 0: Started uploading 0 pics per month");
}

TEST_F(EverydayLife, TheFollowerLabelShowsTheTotalOnlyWithTheCourse) {
  s().Followers = 12000;
  s().Current_Food = 6;  // 3,000 more
  // The fields were written directly, without a command, so the panel must be refreshed before its
  // label is read.
  play().RefreshPanel(panel::kSocialMedia);
  EXPECT_EQ(TextOf("SocialMediaPanel.Followers"), "0");
  s().Course_Completed[15] = true;
  play().RefreshPanel(panel::kSocialMedia);
  EXPECT_EQ(TextOf("SocialMediaPanel.Followers"), "15,000");
  // The total is worked out for the month from the stored followers and what the food adds: 12,000
  // + 3,000.
  EXPECT_EQ(play().month.TotalFollowers, 15000);
}

}  // namespace
}  // namespace vantorel::testing
