// The main screen's line and the Income, Expenses, Stats and History panels, on the real layout.
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "platform/Layout.h"
#include "platform/NumberFormat.h"

namespace vantorel::testing {
namespace {

// Puts figures and state into a running game, refreshes a panel and reads back its texts,
// visibility and row positions. Planted month figures go straight to RefreshPanel, because opening
// a panel by command can recompute them; the tests of the insurance total and of newest-first
// history do use the command. Texts, positions and list sizes persist between refreshes within a
// test, and several tests rely on that. Expense and income rows count from 1, job and history rows
// from 0.
class ScreensSummary : public ScreensFixture {
 protected:
  std::string ExpenseRow(int row, const char* part) {
    return TextOf("ExpensesPanel.Row" + std::to_string(row) + "." + part);
  }
  // Reads the row's own flag, which does not depend on its panel being open, so a test can refresh
  // a closed panel and still check its rows.
  bool ExpenseRowShown(int row) { return Shown("ExpensesPanel.Row" + std::to_string(row)); }
  float Y(const std::string& id) { return E(id).rect.y; }
};

TEST_F(ScreensSummary, MainScreenShowsMonthProfitWithItsSignAndCash) {
  ASSERT_EQ(Run("set Month 9"), "ok");
  ASSERT_EQ(Run("set GamePlay.TotalIncome 1000"), "ok");
  ASSERT_EQ(Run("set GamePlay.TotalExpenses 2500"), "ok");
  ASSERT_EQ(Run("set Cash_in_Hand 1234567"), "ok");
  // Draws the totals as they were set, 1000 - 2500 = -1500, where opening a panel would recompute
  // them. The minus sign comes after the dollar sign.
  ASSERT_EQ(Run("call GamePlay.MainPanelUI"), "ok");
  EXPECT_EQ(Run("text GamePlay.Date"), "\"Month 9\"");
  EXPECT_EQ(Run("text GamePlay.Profit"), "\"Profit $-1,500 / month\"");
  EXPECT_EQ(Run("text GamePlay.TotalCash"), "\"Cash $1,234,567\"");
}

TEST_F(ScreensSummary, IncomeRowsShowTheirTermsInOrderAndTheTotal) {
  GamePlay& p = play();
  p.month.CurrentJobIncome = 1001;
  p.month.BankInterestIncome = 2002;
  p.month.SocialMediaIncome = 3003;
  p.month.HomeRentIncome = 0;
  p.month.RareItemsIncome = 5005;
  p.month.AssetsIncome = 6006;
  // Too large for 32 bits, so a narrowing on the way to the text would show.
  p.month.DividendsIncome = 7'000'000'007;
  p.month.TaxiCabIncome = -8008;
  // Not the sum of the terms, so the label has to come from TotalIncome itself.
  p.month.TotalIncome = 1234567;
  p.RefreshPanel(panel::kIncome);
  const std::vector<std::string> expected = {"$1,001", "$2,002", "$3,003",         "$0",
                                             "$5,005", "$6,006", "$7,000,000,007", "$-8,008"};
  for (size_t k = 0; k < expected.size(); ++k) {
    const std::string row = "IncomePanel.Row" + std::to_string(k + 1);
    EXPECT_EQ(TextOf(row + ".Value"), expected[k]) << row;
    EXPECT_TRUE(Shown(row)) << row;
  }
  EXPECT_EQ(TextOf("GamePlay.TotalIncomeUI"), "$1,234,567");
}

TEST_F(ScreensSummary, HomeAndClothesRowsKeepTheirLastTextsUntilOneIsChosen) {
  // Nothing chosen yet: the layout's captions stay.
  s().Current_Home = 0;
  s().Current_Clothes = 0;
  play().month.CurrentHomeRent = 111;
  play().RefreshPanel(panel::kExpenses);
  EXPECT_EQ(ExpenseRow(1, "Caption"), "Rent");
  EXPECT_EQ(ExpenseRow(1, "Value"), "$0");
  EXPECT_EQ(ExpenseRow(4, "Caption"), "Clothes");

  // Homes and clothes are numbered from 1, with 0 for nothing chosen, so home 2 is Names_Home[1]
  // and clothes 1 is Names_Clothes[0].
  s().Current_Home = 2;
  s().Current_Clothes = 1;
  play().month.CurrentHomeRent = 1200;
  play().month.CurrentHomeRunningExpense = 3400;
  play().month.CurrentClothesExpense = 50;
  play().RefreshPanel(panel::kExpenses);
  EXPECT_EQ(ExpenseRow(1, "Caption"), "Rent " + game->catalogue.Names_Home[1]);
  EXPECT_EQ(ExpenseRow(1, "Value"), "$1,200");
  EXPECT_EQ(ExpenseRow(2, "Value"), "$3,400");
  EXPECT_EQ(ExpenseRow(4, "Caption"), game->catalogue.Names_Clothes[0]);
  EXPECT_EQ(ExpenseRow(4, "Value"), "$50");

  // Back to nothing chosen: the refresh skips these rows, so the previous texts stay and none of
  // the 9s appears.
  s().Current_Home = 0;
  s().Current_Clothes = 0;
  play().month.CurrentHomeRent = 9;
  play().month.CurrentHomeRunningExpense = 9;
  play().month.CurrentClothesExpense = 9;
  play().RefreshPanel(panel::kExpenses);
  EXPECT_EQ(ExpenseRow(1, "Caption"), "Rent " + game->catalogue.Names_Home[1]);
  EXPECT_EQ(ExpenseRow(1, "Value"), "$1,200");
  EXPECT_EQ(ExpenseRow(2, "Value"), "$3,400");
  EXPECT_EQ(ExpenseRow(4, "Value"), "$50");
  for (int row = 1; row <= 4; ++row) EXPECT_TRUE(ExpenseRowShown(row)) << row;
}

TEST_F(ScreensSummary, FoodRowAlwaysNamesTheFoodAndAnAbsentOneIsEmpty) {
  // Food is numbered from 0, unlike homes and clothes, so 2 is Names_Food[2].
  s().Current_Food = 2;
  play().month.CurrentFoodExpense = 400;
  play().RefreshPanel(panel::kExpenses);
  EXPECT_EQ(ExpenseRow(3, "Caption"), game->catalogue.Names_Food[2]);
  EXPECT_EQ(ExpenseRow(3, "Value"), "$400");
  // An index with no catalogue entry clears the caption, so the previous food's name does not
  // linger.
  s().Current_Food = 99;
  play().RefreshPanel(panel::kExpenses);
  EXPECT_EQ(ExpenseRow(3, "Caption"), "");
}

TEST_F(ScreensSummary, SocialMediaCourseAndMortgageRowsShowOnlyUnderTheirConditions) {
  // Row 7 adds both figures, 300 + 900 = $1,200, but it stays hidden until course slot 15 is
  // completed.
  play().month.SocialPicsExpenses = 300;
  play().month.SocialVideosExpenses = 900;
  s().Current_Course = 0;
  play().RefreshPanel(panel::kExpenses);
  EXPECT_FALSE(ExpenseRowShown(7)) << "uploads chosen but the social-media course is not completed";
  EXPECT_FALSE(ExpenseRowShown(8)) << "no course studied";
  EXPECT_FALSE(ExpenseRowShown(9)) << "no mortgage";

  s().Course_Completed[15] = true;
  s().Current_Course = 3;
  play().month.CurrentCourseExpense = 250;
  s().Home_Mortgage[2] = true;
  s().Home_Liability[2] = 9000;
  // Home 5 decides the row because its index is the higher, although home 2 has the larger
  // liability.
  s().Home_Mortgage[5] = true;
  s().Home_Liability[5] = 3000;
  play().RefreshPanel(panel::kExpenses);
  EXPECT_TRUE(ExpenseRowShown(7));
  EXPECT_EQ(ExpenseRow(7, "Value"), "$1,200");
  EXPECT_TRUE(ExpenseRowShown(8));
  EXPECT_EQ(ExpenseRow(8, "Caption"), game->catalogue.Names_Courses[2]);
  EXPECT_EQ(ExpenseRow(8, "Value"), "$250");
  EXPECT_TRUE(ExpenseRowShown(9));
  EXPECT_EQ(ExpenseRow(9, "Value"), "$10") << "the highest mortgaged home counts";
}

TEST_F(ScreensSummary, ExpenseRowsCloseUpOverHiddenOnesAndReturnToTheLayoutsPlaces) {
  // A second copy of the layout supplies the original places, since a refresh moves rows in the
  // game's own scene.
  const Scene fresh = LoadLayout(std::filesystem::path(VANTOREL_CONTENT_DIR) / "layout.json");
  const auto layoutY = [&](int row) {
    return fresh.Get(fresh.Find("ExpensesPanel.Row" + std::to_string(row))).rect.y;
  };
  play().RefreshPanel(panel::kExpenses);  // a new game: rows 7, 8 and 9 hidden
  // Three hidden rows move everything below them up by three places: Row10 stands where Row7 was
  // and Row17 where Row14 was, while Row6 above them stays.
  EXPECT_EQ(Y("ExpensesPanel.Row10"), layoutY(7));
  EXPECT_EQ(Y("ExpensesPanel.Row17"), layoutY(14));
  EXPECT_EQ(Y("ExpensesPanel.Row6"), layoutY(6));

  // Brings all three rows back. The places have to be worked out from the layout again; starting
  // from the shifted ones would leave the lower rows too high.
  s().Course_Completed[15] = true;
  s().Current_Course = 1;
  s().Home_Mortgage[0] = true;
  play().RefreshPanel(panel::kExpenses);
  for (int row = 1; row <= 17; ++row)
    EXPECT_EQ(Y("ExpensesPanel.Row" + std::to_string(row)), layoutY(row)) << row;
}

TEST_F(ScreensSummary, FixedExpenseRowsAndTheTotalUseThousandsSeparators) {
  GamePlay& p = play();
  p.month.HealthExpenses = 200;
  p.month.GymExpenses = 150;
  p.month.CamerasExpenses = 1000;
  p.month.CarsExpenses = 2000;
  p.month.BikesExpenses = 3000;
  p.month.BoatsExpenses = 4000;
  // Needs 64 bits, as does the total below. That total differs from the sum of the rows, so the
  // label has to read TotalExpenses.
  p.month.PlanesExpenses = 5'000'000'000;
  p.month.PetsExpenses = 6000;
  p.month.LiabilitiesExpenses = 7000;
  p.month.TaxiCabExpenses = 8000;
  p.month.TotalExpenses = 5'000'123'456;
  p.RefreshPanel(panel::kExpenses);
  const std::vector<std::pair<int, std::string>> rows = {
      {5, "$200"},    {6, "$150"},    {10, "$1,000"},         {11, "$2,000"},
      {12, "$3,000"}, {13, "$4,000"}, {14, "$5,000,000,000"}, {15, "$6,000"},
      {16, "$7,000"}, {17, "$8,000"}};
  for (const auto& [row, text] : rows) EXPECT_EQ(ExpenseRow(row, "Value"), text) << row;
  EXPECT_EQ(TextOf("GamePlay.TotalExpenseUI"), "$5,000,123,456");
}

// Buying insurance recomputes only its own term: the Expenses panel, opened next, once showed the $200 row
// beside a total without it.
TEST_F(ScreensSummary, TheExpensesTotalOpensConsistentWithItsRows) {
  ASSERT_EQ(Run("set Current_Home 1"), "ok");
  ASSERT_EQ(Run("set Current_Clothes 1"), "ok");
  // Hiding the panels recomputes the month, so the total read next already counts the home and
  // clothes just set.
  ASSERT_EQ(Run("call GamePlay.AllPanelsOff"), "ok");
  const int64_t before = play().month.TotalExpenses;
  ASSERT_EQ(Run("set Cash_in_Hand 100000"), "ok");
  ASSERT_EQ(Run("call HealthFitnessPanel.HealthBuy"), "ok");
  ASSERT_EQ(play().month.TotalExpenses, before);  // the term alone, as the command computes it
  ASSERT_EQ(Run("call GamePlay.ExpensesPanelOn"), "ok");
  EXPECT_EQ(ExpenseRow(5, "Value"), "$200");
  EXPECT_EQ(play().month.TotalExpenses, before + 200);
  EXPECT_EQ(TextOf("GamePlay.TotalExpenseUI"), "$" + fmt::N0(before + 200));
}

TEST_F(ScreensSummary, WorkExperienceTotalsAndRows) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int32_t>> worked;  // job row, months
    // Under 12 months only months are named; from 12 on, years and the remainder: 12 + 18 = 30
    // gives 2 years and 6 months. The plural is used for 1 too.
    const char* total;
  } cases[] = {
      {"eleven months", {{0, 11}}, "Total work experience: 11 months"},
      {"one year", {{5, 12}}, "Total work experience: 1 years and 0 months"},
      {"over two jobs", {{40, 12}, {3, 18}}, "Total work experience: 2 years and 6 months"},
      {"one month", {{44, 1}}, "Total work experience: 1 months"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(s().Worked_Jobs.begin(), s().Worked_Jobs.end(), 0);
    for (const auto& [job, months] : c.worked) s().Worked_Jobs[static_cast<size_t>(job)] = months;
    play().RefreshPanel(panel::kStats);
    EXPECT_EQ(TextOf("StatsPanel.Jobs.Total"), c.total);
    // Where the next visible row should stand. With jobs 3 and 40, row 3 is at 130 and row 40 at
    // 215, whatever order the case lists them in; the list height is then 2 * 85 + 150 = 320.
    float y = 130;
    int shown = 0;
    for (int j = 0; j < 45; ++j) {
      const std::string row = "StatsPanel.Jobs.Row" + std::to_string(j);
      const int32_t months = s().Worked_Jobs[static_cast<size_t>(j)];
      ASSERT_EQ(Shown(row), months >= 1) << row;
      if (months < 1) continue;
      EXPECT_EQ(TextOf(row + ".Value"), std::to_string(months) + " months");
      EXPECT_EQ(E(row).rect.y, y) << "shown rows stand in job order, 85 apart";
      y += 85;
      ++shown;
    }
    EXPECT_EQ(E("StatsPanel.Jobs").contentWidth, 750);
    EXPECT_EQ(E("StatsPanel.Jobs").contentHeight, shown * 85 + 150);
  }
}

TEST_F(ScreensSummary, NoWorkExperienceHidesEveryJobRowAndKeepsTheListSize) {
  // The first refresh sets the height for one row, 85 + 150 = 235. The second, with nothing
  // worked, must leave it so; the sum for zero rows would give 150.
  s().Worked_Jobs[7] = 3;
  play().RefreshPanel(panel::kStats);
  std::fill(s().Worked_Jobs.begin(), s().Worked_Jobs.end(), 0);
  s().Worked_Jobs[9] = -4;  // not months worked
  play().RefreshPanel(panel::kStats);
  EXPECT_EQ(TextOf("StatsPanel.Jobs.Total"), "No work experience");
  for (int j = 0; j < 45; ++j) EXPECT_FALSE(Shown("StatsPanel.Jobs.Row" + std::to_string(j))) << j;
  EXPECT_EQ(E("StatsPanel.Jobs").contentHeight, 85 + 150);
}

TEST_F(ScreensSummary, StatsShowWellBeingAndCollectionCounts) {
  s().Gym_Time = 7;
  s().Health_Time = 0;
  s().Charity = 1234567;
  play().month.TotalFollowers = 25000;
  // Takes in the first and the last of the 17 cars, so a count that misses either end fails.
  for (int car : {0, 4, 16}) s().Cars_Owned[static_cast<size_t>(car)] = true;
  std::fill(s().RareItems_Owned.begin(), s().RareItems_Owned.end(), true);
  s().Cameras_Owned[7] = true;
  play().RefreshPanel(panel::kStats);
  EXPECT_EQ(TextOf("StatsPanel.Gym"), "7 months");
  EXPECT_EQ(TextOf("StatsPanel.Health"), "0 months");
  EXPECT_EQ(TextOf("StatsPanel.Charity"), "$1,234,567");
  EXPECT_EQ(TextOf("StatsPanel.Followers"), "25,000");
  EXPECT_EQ(TextOf("StatsPanel.Cars"), "3 / 17");
  EXPECT_EQ(TextOf("StatsPanel.RareItems"), "14 / 14");
  EXPECT_EQ(TextOf("StatsPanel.Cameras"), "1 / 8");
  EXPECT_EQ(TextOf("StatsPanel.Bikes"), "0 / 12");
  EXPECT_EQ(TextOf("StatsPanel.Boats"), "0 / 16");
  EXPECT_EQ(TextOf("StatsPanel.Planes"), "0 / 13");
  EXPECT_EQ(TextOf("StatsPanel.Pets"), "0 / 20");
}

// Each entry is stamped with the month at the time of recording and goes in ahead of the older
// ones, so the last one recorded is in Row0.
TEST_F(ScreensSummary, HistoryShowsNewestFirstAndHidesEmptySlots) {
  play().RecordHistoryItem("Started a job");
  s().Month = 1;
  play().RecordHistoryItem("Moved home");
  s().Month = 2;
  play().RecordHistoryItem("Bought a bike");
  // The panel has to be open, because the console's shown command used below answers false for the
  // rows of a hidden panel.
  ASSERT_EQ(Run("call GamePlay.HistoryPanelOn"), "ok");
  EXPECT_EQ(Run("text HistoryPanel.Row0"), "\"Month 2: Bought a bike\"");
  EXPECT_EQ(Run("text HistoryPanel.Row1"), "\"Month 1: Moved home\"");
  EXPECT_EQ(Run("text HistoryPanel.Row2"), "\"Month 0: Started a job\"");
  for (int k = 0; k < 25; ++k)
    EXPECT_EQ(Run("shown HistoryPanel.Row" + std::to_string(k)), k < 3 ? "true" : "false");
}

TEST_F(ScreensSummary, HistoryHidesNullAndEmptyEntriesAndClosesUpOverThem) {
  const float rowY1 = Y("HistoryPanel.Row1");
  s().History_Items[0] = "Month 4: a";
  // A slot without a value and one with an empty text are treated alike. Rows keep the index of
  // their slot: slot 3 is still Row3, only moved up to where Row1 was.
  s().History_Items[1] = std::nullopt;
  s().History_Items[2] = "";
  s().History_Items[3] = "Month 3: b";
  play().RefreshPanel(panel::kHistory);
  EXPECT_TRUE(Shown("HistoryPanel.Row0"));
  EXPECT_FALSE(Shown("HistoryPanel.Row1"));
  EXPECT_FALSE(Shown("HistoryPanel.Row2"));
  EXPECT_TRUE(Shown("HistoryPanel.Row3"));
  EXPECT_EQ(TextOf("HistoryPanel.Row3"), "Month 3: b");
  EXPECT_EQ(Y("HistoryPanel.Row3"), rowY1);
}

}  // namespace
}  // namespace vantorel::testing
