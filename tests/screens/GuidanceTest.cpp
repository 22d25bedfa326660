// What the screen shows of the state beside the Parts' texts: the month-end card, the first steps, the marks of
// the choices in force and of what the game would refuse. None of it changes the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestGame.h"
#include "platform/NumberFormat.h"

namespace vantorel::testing {
namespace {

class Guidance : public TestGameFixture {
 protected:
  Guidance() : TestGameFixture(5) {
    Run("type PlayerNamePanel.textField Ann Lee");
    Run("call PlayerNamePanel.ChangeName");
    Run("frame");
  }
  std::string Mark(const std::string& id) const { return E(id).mark; }
  // A player who may advance: the first job, the first home, the first clothes.
  void MakeReady() {
    s().Current_Job = 1;
    s().Current_Home = 1;
    s().Current_Clothes = 1;
  }
  bool MonthEndFired() const {
    const Scene::Handle card = game->scene.Find("MonthEnd");
    const auto& t = game->scene.PendingTriggers();
    return std::any_of(t.begin(), t.end(), [card](const auto& p) { return p.first == card && p.second == "MonthEndOn"; });
  }
};

std::string Signed(int64_t v) { return v < 0 ? "-$" + fmt::N0(v).substr(1) : "+$" + fmt::N0(v); }

// The card's figure is the month's change of the cash in hand, whatever share went to the bank.
TEST_F(Guidance, MonthEndFigureIsTheMonthsCashChange) {
  const struct {
    const char* name;
    int depositCommand;  // the direct-deposit share chosen, in percent
    int32_t home;        // the home lived in; the dearest makes a loss
    int64_t cash;
  } cases[] = {{"surplus", 0, 1, 1000}, {"surplus half banked", 50, 1, 1000}, {"loss", 0, 13, 900000}};
  for (const auto& c : cases) {
    MakeReady();
    s().Current_Home = c.home;
    s().Cash_in_Hand = c.cash;
    s().Month = 20;  // past the starter's months
    ASSERT_EQ(Run("call BankBalance.DirectDeposit" + std::to_string(c.depositCommand)), "ok") << c.name;
    Run("frame 10 1");  // the wait of the month before has run out
    game->scene.TakeTriggers();
    const int64_t cash = s().Cash_in_Hand, bank = s().Cash_in_Bank;
    ASSERT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok") << c.name;
    ASSERT_EQ(s().Month, 21) << c.name;
    EXPECT_TRUE(MonthEndFired()) << c.name;
    EXPECT_EQ(TextOf("MonthEnd.Change"), Signed(s().Cash_in_Hand - cash)) << c.name;
    const std::string detail = TextOf("MonthEnd.Detail");
    EXPECT_NE(detail.find("Income $"), std::string::npos) << detail;
    EXPECT_NE(detail.find("Expenses $"), std::string::npos) << detail;
    if (s().Cash_in_Bank > bank) {
      EXPECT_NE(detail.find("$" + fmt::N0(s().Cash_in_Bank - bank) + " to the bank"), std::string::npos) << detail;
    }
  }
  EXPECT_EQ(TextOf("MonthEnd.Change").substr(0, 2), "-$");  // the last case lost money
}

TEST_F(Guidance, ARefusedMonthShowsNoCard) {
  game->scene.TakeTriggers();
  ASSERT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok");
  EXPECT_EQ(Notices().back(), "Find a job to earn money!");
  EXPECT_FALSE(MonthEndFired());
}

TEST_F(Guidance, FirstStepsMarkTheNextThingToPressUntilTheFirstMonth) {
  EXPECT_TRUE(E("Starter").shown);
  EXPECT_EQ(Mark("Starter.Job"), "next");
  EXPECT_EQ(Mark("MainScreen.JobsButton"), "next");
  s().Current_Job = 1;
  Run("frame");
  EXPECT_EQ(Mark("Starter.Job"), "done");
  EXPECT_EQ(Mark("Starter.Home"), "next");
  EXPECT_EQ(Mark("MainScreen.JobsButton"), "");
  EXPECT_EQ(Mark("MainScreen.HomeButton"), "next");
  s().Current_Home = 1;
  Run("frame");
  EXPECT_EQ(Mark("Starter.Food"), "next");
  EXPECT_EQ(Mark("MainScreen.ShopButton"), "next");
  s().Current_Clothes = 1;  // the free food stands once the player has shopped
  Run("frame");
  EXPECT_EQ(Mark("Starter.Food"), "done");
  EXPECT_EQ(Mark("Starter.Clothes"), "done");
  EXPECT_EQ(Mark("Starter.NextMonth"), "next");
  EXPECT_EQ(Mark("MainScreen.ShopButton"), "");
  ASSERT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok");
  ASSERT_EQ(s().Month, 1);
  Run("frame");
  EXPECT_FALSE(E("Starter").shown);
  EXPECT_EQ(Run("shown Starter.Job"), "false");
}

// Each choice list marks the choice in force, and the mark moves with the state.
TEST_F(Guidance, CurrentChoiceMarksFollowTheState) {
  const struct {
    const char* name;
    const char* open;  // the panel's opener
    const char* first;   // sets a choice
    const char* firstId;
    const char* second;  // changes it
    const char* secondId;
    const char* mark;
  } cases[] = {
      {"food", "call GamePlay.FoodPanelOn", "set Current_Food 2", "FoodPanel.Food2", "call FoodSelect.FoodButton 4",
       "FoodPanel.Food4", "current"},
      {"clothes", "call GamePlay.ClothesPanelOn", "set Current_Clothes 1", "ClothesPanel.Clothes0",
       "call ClothesSelect.ClothesButton 3", "ClothesPanel.Clothes3", "current"},
      {"job", "call GamePlay.JobsPanelOn", "set Current_Job 2", "JobsPanel.Job1", "set Current_Job 3",
       "JobsPanel.Job2", "current"},
      {"course", "call GamePlay.EducationPanelOn", "set Current_Course 1", "EducationPanel.Course0",
       "set Current_Course 3", "EducationPanel.Course2", "current"},
      {"home", "call GamePlay.HomePanelOn", "call HomeSelect.HomeRentLive 0", "HomePanel.Home0",
       "call HomeSelect.HomeRentLive 4", "HomePanel.Home4", "current"},
      {"direct deposit", "call GamePlay.BankPanelOn", "call BankBalance.DirectDeposit10",
       "BankPanel.DirectDeposit10Button", "call BankBalance.DirectDeposit50", "BankPanel.DirectDeposit50Button",
       "current"},
      {"pictures", "call GamePlay.SocialMediaPanelOn", "set Social_Pics 5", "SocialMediaPanel.Pics5",
       "set Social_Pics 20", "SocialMediaPanel.Pics20", "current"},
      {"videos", "call GamePlay.SocialMediaPanelOn", "set Social_Videos 1", "SocialMediaPanel.Videos1",
       "set Social_Videos 10", "SocialMediaPanel.Videos10", "current"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Run(c.open), "ok") << c.name;
    ASSERT_EQ(Run(c.first), "ok") << c.name;
    Run("frame");
    EXPECT_EQ(Mark(c.firstId), c.mark) << c.name;
    EXPECT_EQ(Mark(c.secondId), "") << c.name;
    ASSERT_EQ(Run(c.second), "ok") << c.name;
    Run("frame");
    EXPECT_EQ(Mark(c.firstId), "") << c.name;
    EXPECT_EQ(Mark(c.secondId), c.mark) << c.name;
  }
  // The narrow upload chips carry a tick; the line under them names the choice.
  EXPECT_EQ(TextOf("SocialMediaPanel.Current"), "Current: 20 pictures and 10 videos a month");
}

TEST_F(Guidance, HeldInsuranceAndGymShowAsHeld) {
  ASSERT_EQ(Run("call GamePlay.ShopPanelOn"), "ok");
  ASSERT_EQ(Run("call GamePlay.HealthPanelOn"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("HealthPanel.HealthBuyButton"), "");
  EXPECT_EQ(Mark("HealthPanel.HealthCancelButton"), "blocked");
  ASSERT_EQ(Run("call HealthFitnessPanel.HealthBuy"), "ok");
  ASSERT_EQ(Run("call HealthFitnessPanel.GymBuy"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("HealthPanel.HealthBuyButton"), "held");
  EXPECT_EQ(Mark("HealthPanel.GymBuyButton"), "held");
  EXPECT_EQ(Mark("HealthPanel.HealthCancelButton"), "");
}

TEST_F(Guidance, CoursesShowDoneAndProgress) {
  s().Course_Completed[0] = true;
  s().Current_Course = 2;
  s().Current_Course_Time = 1;  // of two months
  ASSERT_EQ(Run("call GamePlay.EducationPanelOn"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("EducationPanel.Course0"), "done");
  EXPECT_FLOAT_EQ(E("EducationPanel.Course1").progress, 0.5f);
  EXPECT_LT(E("EducationPanel.Course2").progress, 0);
  EXPECT_EQ(TextOf("EducationPanel.Course1.Info"), "$100 / month \u00b7 2 months");
}

TEST_F(Guidance, JobChipsShowPayAndWhetherTheyAreOpen) {
  ASSERT_EQ(Run("call GamePlay.JobsPanelOn"), "ok");
  Run("frame");
  EXPECT_EQ(TextOf("JobsPanel.Job0.Pay"), "$1,200 / month");
  EXPECT_EQ(E("JobsPanel.Job0.Met").picture, "req_met");      // no requirements
  EXPECT_EQ(E("JobsPanel.Job3.Met").picture, "req_locked");   // three months of dish washing
  s().Worked_Jobs[0] = 3;
  Run("frame");
  EXPECT_EQ(E("JobsPanel.Job3.Met").picture, "req_met");
  // The chip agrees with the requirement panel's accept button.
  ASSERT_EQ(Run("press JobsPanel.Job3"), "ok");
  EXPECT_EQ(Run("interactable JobsReqPanel.AcceptButton"), "true");
}

TEST_F(Guidance, BuyCardTellsWhatABuyNeedsAndTheRefusalStillComes) {
  ASSERT_EQ(Run("call GamePlay.CarsPanelOn"), "ok");
  ASSERT_EQ(Run("call CarsSelect.PurchaseCar 0"), "ok");
  Run("frame");
  const std::string status = TextOf("CarsBuyPanel.Status");
  EXPECT_NE(status.find("Needs the course Driving License"), std::string::npos) << status;
  EXPECT_NE(status.find("You have $1,000"), std::string::npos) << status;
  EXPECT_EQ(Mark("CarsBuyPanel.TransactionButton"), "blocked");
  EXPECT_EQ(Run("interactable CarsBuyPanel.TransactionButton"), "true");
  ASSERT_EQ(Run("press CarsBuyPanel.TransactionButton"), "ok");
  EXPECT_EQ(Notices().back(), "Requires Driving License");
  // With the course and the cash, nothing stands in the way.
  s().Course_Completed[0] = true;
  s().Cash_in_Hand = 1'000'000;
  ASSERT_EQ(Run("call CarsSelect.PurchaseCar 0"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("CarsBuyPanel.TransactionButton"), "");
  EXPECT_EQ(Mark("CarsBuyPanel.Status"), "");
}

TEST_F(Guidance, QuitButtonsWithNothingToQuitLookOff) {
  ASSERT_EQ(Run("call GamePlay.JobsPanelOn"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("JobsPanel.QuitButton"), "blocked");
  s().Current_Job = 1;
  Run("frame");
  EXPECT_EQ(Mark("JobsPanel.QuitButton"), "");
  ASSERT_EQ(Run("call GamePlay.EducationPanelOn"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("EducationPanel.QuitButton"), "blocked");
}

// Controls that cannot apply look off and say why; their presses still give the refusal.
TEST_F(Guidance, ControlsThatCannotApplyLookOff) {
  // An asset whose loan is unpaid: neither tab nor the action can apply.
  ASSERT_EQ(Run("set Assets [\"1|500|0.01|0\"]"), "ok");
  ASSERT_EQ(Run("call GamePlay.AssetsPanelOn"), "ok");
  ASSERT_EQ(Run("call AssetsButtons.OpenAssetDetailPanel 0"), "ok");
  Run("frame");
  for (const char* id : {"AssetDetailsPanel.b0", "AssetDetailsPanel.b1", "AssetDetailsPanel.ActionButton"})
    EXPECT_EQ(Mark(id), "blocked") << id;
  EXPECT_EQ(Mark("AssetDetailsPanel.Status"), "warning");
  ASSERT_EQ(Run("press AssetDetailsPanel.ActionButton"), "ok");
  EXPECT_EQ(Notices().back(), "Loan not paid. Cannot Sell Asset!");

  // Selling a mortgaged home: the toggle and the action are off, and the card says why.
  s().Course_Completed[8] = true;
  s().Home_Owned[4] = true;
  s().Home_Mortgage[4] = true;
  ASSERT_EQ(Run("call GamePlay.HomePanelOn"), "ok");
  ASSERT_EQ(Run("call HomeSelect.HomeBuySell 4"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("HomeBuyedSell.b0"), "blocked");
  EXPECT_EQ(Mark("HomeBuyedSell.b1"), "blocked");
  EXPECT_EQ(Mark("HomeBuyPanel.AcceptButton"), "blocked");
  EXPECT_NE(TextOf("HomeBuyPanel.Status").find("mortgaged"), std::string::npos);
  // Buying another home while one is mortgaged: cash can apply, a mortgage cannot.
  s().Cash_in_Hand = 100'000'000;
  ASSERT_EQ(Run("call HomeSelect.HomeBuySell 2"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("HomeBuyedSell.b0"), "");
  EXPECT_EQ(Mark("HomeBuyedSell.b1"), "blocked");
  EXPECT_EQ(Mark("HomeBuyPanel.AcceptButton"), "");

  // Fifty garages: buying one more cannot apply.
  s().Course_Completed[12] = true;
  s().Taxi_Cab_Permit = true;
  s().Taxi_Cab_Office_Owned[0] = true;
  s().Taxi_Cab_Garages[0] = 50;
  ASSERT_EQ(Run("call GamePlay.BusinessPanelOn"), "ok");
  ASSERT_EQ(Run("call GamePlay.TaxiCabPanelOn"), "ok");
  ASSERT_EQ(Run("call TaxiCab.OpenGaragesDetails"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("TaxiCabDetailsPanel.ActionButton"), "blocked");
  EXPECT_EQ(Mark("TaxiCabDetails.b0"), "blocked");
  ASSERT_EQ(Run("press TaxiCabDetailsPanel.ActionButton"), "ok");
  EXPECT_EQ(Notices().back(), "Cannot purchase more than 50 garages.");
  ASSERT_EQ(Run("call TaxiCabDetails.SelectSell"), "ok");
  Run("frame");
  EXPECT_EQ(Mark("TaxiCabDetailsPanel.ActionButton"), "");
}

// A paid video shows its cash on the main screen at once; the figures are those last computed.
TEST_F(Guidance, ARewardShowsOnTheMainScreenAtOnce) {
  ASSERT_EQ(Run("ad ready rewardedVideo01"), "ok");
  ASSERT_EQ(Run("call AdController.RewardedAdHigh"), "ok");
  const int64_t before = s().Cash_in_Hand;
  ASSERT_EQ(Run("ad end completed"), "ok");
  ASSERT_GT(s().Cash_in_Hand, before);
  EXPECT_EQ(TextOf("GamePlay.TotalCash"), "Cash $" + fmt::N0(s().Cash_in_Hand));
}

}  // namespace
}  // namespace vantorel::testing
