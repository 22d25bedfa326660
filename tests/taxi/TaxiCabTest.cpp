// The taxi cab panel: stepping through the cities, the permit and office purchases, and each city's month.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/NumberFormat.h"
#include "taxi/TaxiFixture.h"

namespace vantorel {
namespace {

using testing::TaxiTest;

// Drives a running game through console commands and checks what the taxi cab panel shows and what
// the saved state becomes. Tests write the saved state first and then open the panel or step it to
// a city, so the texts they read come from those values. Purchases are checked by copying the
// state, issuing the command, then comparing notices and the list of changed fields. The later
// tests check the figures shown for a city against the month's own models, and follow the panel's
// buttons into the details panel.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The city number is set directly before each press, so no row depends on where the last one
// ended. With cities 0 to 20, next from 20 has to give 0 rather than 21, and previous from 0 has
// to give 20 rather than -1.
TEST_F(TaxiTest, NextAndPreviousWrapBetweenTheLastCityAndTheFirst) {
  OpenTaxiPanel();
  struct Case {
    int from;
    const char* button;
    int to;
  };
  const Case cases[] = {{20, "NextButton", 0},  {0, "PrevButton", 20}, {0, "NextButton", 1},
                        {20, "PrevButton", 19}, {7, "NextButton", 8},  {7, "PrevButton", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.button);
    ASSERT_EQ(Run("set TaxiCab.num " + std::to_string(c.from)), "ok");
    ASSERT_EQ(Run(std::string("press TaxiCabPanel.") + c.button), "ok");
    EXPECT_EQ(City(), c.to);
    EXPECT_EQ(TextOf("TaxiCab.CityName"), CityName(c.to));
    EXPECT_EQ(TextOf("TaxiCab.OfficePrice"), "$" + fmt::N0(OfficePrice(c.to)));
  }
  // Setting the number does not wrap as the buttons do: 21 is refused with an error.
  EXPECT_EQ(Run("set TaxiCab.num 21"), "error: TaxiCab.num: a city is 0 to 20");
}

TEST_F(TaxiTest, ReopeningShowsTheCityLastShown) {
  OpenTaxiPanel();
  ShowCity(5);
  ASSERT_EQ(Run("press TaxiCabPanel.CloseButton"), "ok");
  ASSERT_EQ(Run("call GamePlay.AllPanelsOff"), "ok");
  OpenTaxiPanel();
  EXPECT_EQ(TextOf("TaxiCab.CityName"), CityName(5));
  // The text command answers with the text in double quotes, so the expected price is quoted to
  // match.
  EXPECT_EQ(Run("text TaxiCab.OfficePrice"), Quoted("$" + fmt::N0(OfficePrice(5))));
}

TEST_F(TaxiTest, ARestartShowsTheFirstCityAndEachGameKeepsItsOwn) {
  GameOptions options;
  // The restarted game gets these same folders, which is how it finds the save written below.
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 5;
  s().Taxi_Cab_Permit = true;
  OpenTaxiPanel();
  ShowCity(9);
  // The flag asks for a save and the frame after it carries the save out. Without both, the permit
  // would not be there after the restart.
  game->store.SaveNow = true;
  game->Frame(0.1f, false);

  // Another game beside this one (on its own data folder) starts on city 0 and leaves this one's city alone.
  {
    testing::ScratchDir otherDir;
    GameOptions otherOptions = options;
    otherOptions.dataDir = otherDir / "data";
    otherOptions.configDir = otherDir / "config";
    Game other(otherOptions);
    other.Start();
    // The fixture's console is bound to the first game, so the second one's city is read through
    // its own field table.
    EXPECT_EQ(other.fields.Find("TaxiCab.num")->get(), 0);
    EXPECT_EQ(City(), 9);
  }

  // The console was built on a reference to the game, so it goes before the game it refers to.
  console.reset();
  game.reset();  // the old game lets go of its data folder first
  game = std::make_unique<Game>(options);
  game->Start();
  console = std::make_unique<Console>(*game);
  OpenTaxiPanel();
  EXPECT_EQ(City(), 0);
  EXPECT_EQ(TextOf("TaxiCab.CityName"), CityName(0));
  EXPECT_FALSE(Shown("TaxiCab.Permit"));  // the permit was saved; the city was not
}

// The first three rows hold $900,000, well over the price, so only a course can be the reason for
// refusal. With both courses missing the notice names course 12, whereas the office purchase names
// course 8 first. The last two rows sit on either side of the limit: $499,999 is refused and
// $500,000 buys, leaving exactly 0.
TEST_F(TaxiTest, ThePermitNeedsBothCoursesAndExactlyItsPrice) {
  const std::string management = "Requires " + cat().Names_Courses[12];
  const std::string realEstate = "Requires " + cat().Names_Courses[8];
  struct Case {
    const char* name;
    bool course8, course12;
    int64_t cash;
    std::string notice;
    bool bought;
  };
  const Case cases[] = {
      {"both courses missing: course 12 named", false, false, 900000, management, false},
      {"course 8 missing", false, true, 900000, realEstate, false},
      {"course 12 missing", true, false, 900000, management, false},
      {"a dollar short", true, true, 499999, "Not enough cash to buy taxi business permit", false},
      {"exactly the price", true, true, 500000, "Taxi business permit acquired for $500,000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s().Taxi_Cab_Permit = false;
    s().Course_Completed[8] = c.course8;
    s().Course_Completed[12] = c.course12;
    s().Cash_in_Hand = c.cash;
    OpenTaxiPanel();
    // A copy taken after the panel is open, so the comparison sees only what the press itself
    // changed.
    const SavedState before = s();
    ASSERT_EQ(Run("press TaxiCabPanel.PermitButton"), "ok");
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    if (!c.bought) {
      // A refusal must leave the whole saved state untouched, history included, and not just the
      // cash.
      EXPECT_EQ(testing::ChangedFields(before, s()), "");
      EXPECT_TRUE(Shown("TaxiCab.Permit"));
      continue;
    }
    EXPECT_EQ(testing::ChangedFields(before, s()), "History_Items, Cash_in_Hand, Taxi_Cab_Permit");
    EXPECT_EQ(s().Cash_in_Hand, 0);
    EXPECT_TRUE(s().Taxi_Cab_Permit);
    EXPECT_EQ(History().front(), "Month 0: Taxi business permit acquired for $500,000");
    // The panel now offers the office of the city shown.
    EXPECT_FALSE(Shown("TaxiCab.Permit"));
    EXPECT_TRUE(Shown("TaxiCabPanel.OfficeButton"));
  }
}

TEST_F(TaxiTest, AnOfficeNeedsBothCoursesThePermitAndItsPrice) {
  const int city = 1;
  const int32_t price = OfficePrice(city);
  const std::string bought = "Purchased CEO office of " + CityName(city) + " for $" + fmt::N0(price);
  struct Case {
    const char* name;
    bool course8, course12, permit;
    int64_t cash;
    std::string notice;
  };
  // The buying row has to stay last: it makes city 1 owned, and the loop resets courses, permit
  // and cash but never the ownership.
  const Case cases[] = {
      {"both courses missing: course 8 named", false, false, true, price,
       "Requires " + cat().Names_Courses[8]},
      {"course 12 missing", true, false, true, price, "Requires " + cat().Names_Courses[12]},
      {"no permit", true, true, false, price, "Requires taxi business permit to buy an office"},
      {"a dollar short", true, true, true, price - 1,
       "Not enough cash to buy the CEO office of " + CityName(city)},
      {"exactly the price", true, true, true, price, bought},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s().Course_Completed[8] = c.course8;
    s().Course_Completed[12] = c.course12;
    s().Taxi_Cab_Permit = c.permit;
    s().Cash_in_Hand = c.cash;
    OpenTaxiPanel();
    ShowCity(city);
    const SavedState before = s();
    // The buy button is hidden without the permit; the command still refuses as a button would.
    ASSERT_EQ(Run("call TaxiCab.PurchaseOffice"), "ok");
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    // The rows carry no success flag; the purchase notice itself marks the one that buys.
    if (c.notice != bought) {
      EXPECT_EQ(testing::ChangedFields(before, s()), "");
      continue;
    }
    EXPECT_EQ(testing::ChangedFields(before, s()), "History_Items, Cash_in_Hand, Taxi_Cab_Office_Owned");
    EXPECT_EQ(s().Cash_in_Hand, 0);
    EXPECT_TRUE(s().Taxi_Cab_Office_Owned[city]);
    EXPECT_EQ(History().front(), "Month 0: " + bought);
    EXPECT_TRUE(Shown("TaxiCab.UnLocked"));
    EXPECT_FALSE(Shown("TaxiCab.Locked"));
    // A new office starts empty. The two limits agree with each other at five cabs to a garage: 50
    // × 5 = 250.
    EXPECT_EQ(TextOf("TaxiCab.GarageOwned"), "0 / 50");
    EXPECT_EQ(TextOf("TaxiCab.CarsOwned"), "0 / 250");
  }
}

TEST_F(TaxiTest, EachStageShowsItsViewAndTheOfficeOfferBreaksItsCostDown) {
  struct Case {
    const char* name;
    bool permit, owned;
    bool permitCard, offer, officeButton, business;
  };
  const Case cases[] = {
      {"no permit", false, false, true, true, false, false},
      {"permit, no office", true, false, false, true, true, false},
      {"office owned", true, true, false, false, false, true},
  };
  const int city = 6;  // $400,000
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s().Taxi_Cab_Permit = c.permit;
    s().Taxi_Cab_Office_Owned[city] = c.owned;
    // From the second row on the panel already stands on city 6, so ShowCity presses nothing.
    // Opening the panel again is what must bring the changed permit and ownership into view.
    OpenTaxiPanel();
    ShowCity(city);
    EXPECT_EQ(Shown("TaxiCab.Permit"), c.permitCard);
    EXPECT_EQ(Shown("TaxiCab.Locked"), c.offer);
    EXPECT_EQ(Shown("TaxiCab.Office"), c.officeButton);
    EXPECT_EQ(Shown("TaxiCab.UnLocked"), c.business);
    if (!c.offer) continue;
    EXPECT_EQ(TextOf("TaxiCab.OfficePrice"), "$400,000");
    // The four monthly costs are shares of the price P: P / 100, P / 200, P / 125 and P / 500.
    // Together they make $10,000, which is P / 40, the same share an owned office is charged as
    // its office expenses.
    EXPECT_EQ(TextOf("TaxiCab.ManagerSalary"), "$4,000 / month");
    EXPECT_EQ(TextOf("TaxiCab.BillsExpenses"), "$2,000 / month");
    EXPECT_EQ(TextOf("TaxiCab.EmployeesSalary"), "$3,200 / month");
    EXPECT_EQ(TextOf("TaxiCab.OtherExpenses"), "$800 / month");
    // Nothing of the offer is left under the permit card or below the offer's last row.
    const Rect permit = scene().Get(Id("TaxiCab.Permit")).rect;
    const Rect offer = scene().Get(Id("TaxiCab.Locked")).rect;
    if (c.permitCard) {
      EXPECT_GT(offer.y, permit.y + permit.h);
    } else {
      // With the permit card hidden the offer moves up into its place, so the card's rectangle
      // still has to hold its position while it is not shown.
      EXPECT_EQ(offer.y, permit.y);
    }
    const Rect button = scene().Get(Id("TaxiCab.Office")).rect;
    // The button's y is taken as a distance from the offer's own top. The offer reaches past that
    // point only when the button is shown, and otherwise ends at or above it.
    EXPECT_EQ(offer.h > button.y, c.officeButton);
  }
}

TEST_F(TaxiTest, AnOfficeWithoutCabsCostsItsOfficeAndGaragesAndEarnsNothing) {
  // All three divisors are above zero, so the $0 figures can only come from having no cabs and not
  // from the rule for a zero divisor.
  s().Taxi_Cab_Income[4] = 200;
  s().Taxi_Cab_Driver_Salary[4] = 400;
  s().Taxi_Cab_Fuel[4] = 400;
  OwnCity(4, 3, 0);  // $300,000
  EXPECT_EQ(TextOf("TaxiCab.Income"), "$0");
  EXPECT_EQ(TextOf("TaxiCab.DriverSalary"), "$0");
  EXPECT_EQ(TextOf("TaxiCab.FuelExpenses"), "$0");
  EXPECT_EQ(TextOf("TaxiCab.OfficeExpenses"), "$7,500");  // P / 40
  EXPECT_EQ(TextOf("TaxiCab.GarageExpenses"), "$1,800");  // 3 × P / 500
}

TEST_F(TaxiTest, ACityShowsItsMonthAndADivisorOfZeroGivesNothing) {
  struct Case {
    const char* name;
    int32_t income, salary, fuel;
    const char *fares, *drivers, *fuelCost;
  };
  // City 4, $300,000, with 2 garages and 7 cabs.
  const Case cases[] = {
      {"drawn divisors", 250, 2000, 800, "$8,400", "$1,050", "$2,625"},
      {"fares divisor 0", 0, 400, 400, "$0", "$5,250", "$5,250"},
      {"salary divisor 0", 200, 0, 400, "$10,500", "$0", "$5,250"},
      {"fuel divisor 0", 200, 400, 0, "$10,500", "$5,250", "$0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // OwnCity leaves the divisors alone, so they are set before it opens the panel.
    s().Taxi_Cab_Income[4] = c.income;
    s().Taxi_Cab_Driver_Salary[4] = c.salary;
    s().Taxi_Cab_Fuel[4] = c.fuel;
    OwnCity(4, 2, 7);
    EXPECT_EQ(TextOf("TaxiCab.GarageOwned"), "2 / 50");
    EXPECT_EQ(TextOf("TaxiCab.CarsOwned"), "7 / 250");
    EXPECT_EQ(TextOf("TaxiCab.Income"), c.fares);
    EXPECT_EQ(TextOf("TaxiCab.DriverSalary"), c.drivers);
    EXPECT_EQ(TextOf("TaxiCab.FuelExpenses"), c.fuelCost);
    EXPECT_EQ(TextOf("TaxiCab.OfficeExpenses"), "$7,500");
    EXPECT_EQ(TextOf("TaxiCab.GarageExpenses"), "$1,200");
    // The month's models count the city the same way.
    play().Calculate(MonthStep::kCalculateTaxiCabIncome);
    play().Calculate(MonthStep::kCalculateTaxiCabExpenses);
    EXPECT_EQ(play().month.TaxiCabIncome, Dollars(c.fares));
    EXPECT_EQ(play().month.TaxiCabExpenses, Dollars(c.drivers) + Dollars(c.fuelCost) + 7500 + 1200);
  }
}

// The month's taxi income and costs are the sums of what the panel shows city by city.
TEST_F(TaxiTest, TheMonthsTaxiFiguresAreTheSumOfTheCitiesShown) {
  // The mix covers a full garage, an office with nothing in it, garages with room to spare (48
  // cabs where 50 fit) and a city at both limits, the last being city 20 at the end of the range.
  const struct {
    int city;
    int32_t garages, cabs;
  } owned[] = {{0, 1, 5}, {3, 0, 0}, {11, 10, 48}, {20, 50, 250}};
  s().Taxi_Cab_Permit = true;
  for (const auto& o : owned) {
    s().Taxi_Cab_Office_Owned[o.city] = true;
    s().Taxi_Cab_Garages[o.city] = o.garages;
    s().Taxi_Cab_Cars[o.city] = o.cabs;
  }
  s().Taxi_Cab_Cars[5] = 9;  // cabs with no office count nowhere
  OpenTaxiPanel();
  int64_t income = 0, costs = 0;
  for (int c = 0; c < 21; ++c) {
    ShowCity(c);
    // Cities without an office show no business figures, and city 5 with its stray cabs is passed
    // over here too.
    if (!Shown("TaxiCab.UnLocked")) continue;
    income += Dollars(TextOf("TaxiCab.Income"));
    for (const char* id :
         {"TaxiCab.OfficeExpenses", "TaxiCab.GarageExpenses", "TaxiCab.DriverSalary", "TaxiCab.FuelExpenses"})
      costs += Dollars(TextOf(id));
  }
  ASSERT_EQ(Run("press TaxiCabPanel.CloseButton"), "ok");  // back to the Business panel recomputes the month
  // Guards the comparison below, which would also hold if both sides were zero.
  EXPECT_GT(income, 0);
  EXPECT_EQ(play().month.TaxiCabIncome, income);
  EXPECT_EQ(play().month.TaxiCabExpenses, costs);
}

TEST_F(TaxiTest, TheBusinessButtonsOpenTheDetailsPanelOnTheCity) {
  struct Case {
    const char* button;
    int type;
    bool buy;
    std::string heading;
  };
  const Case cases[] = {{"GaragesButton", 0, true, "Buy / Sell Garages"},
                        {"CabsButton", 1, true, "Buy / Sell Cabs"},
                        {"SellButton", 2, false, "Sell " + CityName(8) + " Office"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The buttons belong to the view of an owned office, so the city is set up and the panel
    // opened afresh for every row.
    OwnCity(8, 1, 1);
    ASSERT_EQ(Run(std::string("press TaxiCabPanel.") + c.button), "ok");
    EXPECT_EQ(Run("panels"), "[10,41,42]");
    EXPECT_EQ(play().LastPanelOn, panel::kTaxiCabDetails);
    // The details panel must take over the city from the panel beneath it; city 8 is used because
    // the default of 0 could match by accident.
    EXPECT_EQ(Run("get TaxiCabDetails.num"), "8");
    EXPECT_EQ(Run("get TaxiCabDetails.type"), std::to_string(c.type));
    EXPECT_EQ(Run("get TaxiCabDetails.buy"), c.buy ? "true" : "false");
    EXPECT_EQ(TextOf("TaxiCabDetailsPanel.Heading"), c.heading);
    // Back hides the details and leaves the taxi cab panel under them.
    ASSERT_EQ(Run("back"), "ok");
    EXPECT_EQ(Run("panels"), "[10,41]");
  }
}

}  // namespace
}  // namespace vantorel
