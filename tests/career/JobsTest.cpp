// Jobs: the requirement grammar, the requirement panel, taking, changing and quitting a job.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "career/CareerFixture.h"
#include "engine/JobRequirements.h"

namespace vantorel::testing {
namespace {

// Follows a job's requirement text from parsed records, through the rows of the requirement panel,
// to the accept button and the job it starts. The grammar cases call ParseRequirements directly;
// the other tests run on the CareerTest fixture and write their own text into the catalogue.
// JobSelect.ChangeJob fills the panel and, when every requirement is met, puts the job's row in
// JobAccepted.num, which accepting then uses. That makes the order of calls matter: a ChangeJob
// must come before an accept.
constexpr int kLineCook = 5;  // the row whose requirement text the grammar cases replace
constexpr const char* kMet = "req_met";
constexpr const char* kNotMet = "req_not_met";

// Builds the scene name of one part of a row: Row(0, "Label") gives "JobsReqPanel.Row0.Label".
std::string Row(int k, const char* part) { return "JobsReqPanel.Row" + std::to_string(k) + "." + part; }

// The parser walks the tokens between bars. In "edu|exp|3,1" the token after edu is taken as its
// argument, fails to read as a number and leaves an invalid record of zeros; "3,1" is then no
// keyword and is skipped, so one record comes out, not two.
TEST(JobRequirementText, KeywordsTakeTheNextTokenAsTheirArgument) {
  const struct {
    const char* text;
    // Records are expected in text order, duplicates included. The second number stays 0 for edu
    // and equ, which read one number only.
    std::vector<Requirement> want;
  } cases[] = {
      {"", {}},
      {"misc|3,4", {}},
      {"exp|3,12|edu|2|stats|1,500",
       {{"exp", 3, 12, true}, {"edu", 2, 0, true}, {"stats", 1, 500, true}}},
      {"equ|1|equ|0", {{"equ", 1, 0, true}, {"equ", 0, 0, true}}},
      // Fields beyond those a keyword reads are ignored.
      {"stats|0,6,99|edu|4,7", {{"stats", 0, 6, true}, {"edu", 4, 0, true}}},
      // An argument is never read as a keyword, even when it spells one.
      {"edu|exp|3,1", {{"edu", 0, 0, false}}},
      {"junk|edu|9|more", {{"edu", 9, 0, true}}},
      {"edu|2|equ", {{"edu", 2, 0, true}, {"equ", 0, 0, false}}},
  };
  for (const auto& c : cases) {
    const std::vector<Requirement> got = ParseRequirements(c.text);
    // Must stop the test on a mismatch, because the loop below indexes want by the size of got.
    ASSERT_EQ(got.size(), c.want.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].keyword, c.want[i].keyword) << c.text << " #" << i;
      EXPECT_EQ(got[i].first, c.want[i].first) << c.text << " #" << i;
      EXPECT_EQ(got[i].second, c.want[i].second) << c.text << " #" << i;
      EXPECT_EQ(got[i].valid, c.want[i].valid) << c.text << " #" << i;
    }
  }
}

using JobsPanel = CareerTest;

// Most cases come in pairs on either side of a limit, such as 11 and 12 months or 1499 and 1500
// followers, which pins the comparison as "at least".
TEST_F(JobsPanel, EveryKeywordShowsItsRowAndGatesTheAcceptButton) {
  using Setup = std::function<void(SavedState&)>;
  const Setup nothing = [](SavedState&) {};
  const struct {
    const char* text;
    Setup setup;
    // Row k of the panel must match entry k, so the order follows the text. Follower counts are
    // grouped in the label: 1500 shows as "1,500".
    std::vector<std::pair<std::string, bool>> rows;  // label, met
  } cases[] = {
      {"exp|3,12", [](SavedState& s) { s.Worked_Jobs[3] = 11; }, {{"Waiter\nexperience 12 months", false}}},
      {"exp|3,12", [](SavedState& s) { s.Worked_Jobs[3] = 12; }, {{"Waiter\nexperience 12 months", true}}},
      {"edu|2", nothing, {{"Bookkeeping", false}}},
      {"edu|2", [](SavedState& s) { s.Course_Completed[2] = true; }, {{"Bookkeeping", true}}},
      {"stats|0,3", [](SavedState& s) { s.Gym_Time = 2; }, {{"Months of gym training\n3", false}}},
      {"stats|0,3,99", [](SavedState& s) { s.Gym_Time = 3; }, {{"Months of gym training\n3", true}}},
      {"stats|1,1500", [](SavedState& s) { s.Followers = 1499; }, {{"Social media followers\n1,500", false}}},
      {"stats|1,1500", [](SavedState& s) { s.Followers = 1500; }, {{"Social media followers\n1,500", true}}},
      {"equ|0", nothing, {{"Own a camera", false}}},
      {"equ|0", [](SavedState& s) { s.Cameras_Owned[7] = true; }, {{"Own a camera", true}}},
      {"equ|1", nothing, {{"Health insurance", false}}},
      {"equ|1", [](SavedState& s) { s.Health_Insurance = true; }, {{"Health insurance", true}}},
      {"exp|3,12|edu|2|stats|1,500|equ|1",
       [](SavedState& s) {
         // Three of the four requirements hold here, but course 2 is not completed, so a single
         // unmet row has to keep the button disabled.
         s.Worked_Jobs[3] = 20;
         s.Followers = 500;
         s.Health_Insurance = true;
       },
       {{"Waiter\nexperience 12 months", true},
        {"Bookkeeping", false},
        {"Social media followers\n500", true},
        {"Health insurance", true}}},
      {"exp|3,12|edu|2|stats|1,500|equ|1",
       [](SavedState& s) {
         // Each figure sits exactly on its limit, and with the course completed all four rows are
         // met.
         s.Worked_Jobs[3] = 12;
         s.Course_Completed[2] = true;
         s.Followers = 500;
         s.Health_Insurance = true;
       },
       {{"Waiter\nexperience 12 months", true},
        {"Bookkeeping", true},
        {"Social media followers\n500", true},
        {"Health insurance", true}}},
  };
  // Counts rows by probing Row0, Row1 and so on until a name is not found, so the numbering in the
  // layout must have no gaps.
  const size_t layoutRows = [&] {
    size_t n = 0;
    while (scene().Find("JobsReqPanel.Row" + std::to_string(n)) != Scene::kNone) ++n;
    return n;
  }();
  // The longest case expects four rows. With fewer in the layout, the loop over rows would end
  // early and leave some expectations unchecked.
  ASSERT_GE(layoutRows, 4u);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // All cases share one game, so the whole state is replaced to keep one case's setup out of the
    // next.
    game->store.state = MakeBlankState();
    s().Month = 3;
    cat().Main_Req_Jobs[kLineCook] = c.text;
    c.setup(s());
    // A marker that differs from kLineCook: if it is still there afterwards, ChangeJob left the
    // number alone.
    Run("set JobAccepted.num 44");
    // Taken after the setup, so that the comparison below sees only what ChangeJob did.
    const SavedState before = s();
    Call("JobSelect.ChangeJob", kLineCook);

    bool allMet = true;
    for (size_t k = 0; k < layoutRows; ++k) {
      const int row = static_cast<int>(k);
      if (k >= c.rows.size()) {
        EXPECT_FALSE(SelfShown("JobsReqPanel.Row" + std::to_string(row))) << "row " << k;
        continue;
      }
      EXPECT_TRUE(Shown("JobsReqPanel.Row" + std::to_string(row))) << "row " << k;
      EXPECT_EQ(TextOf(Row(row, "Label")), c.rows[k].first) << "row " << k;
      EXPECT_EQ(Picture(Row(row, "Icon")), c.rows[k].second ? kMet : kNotMet) << "row " << k;
      // Built from the expected flags, not from the pictures on screen, so the button is checked
      // independently of the rows.
      allMet = allMet && c.rows[k].second;
    }
    EXPECT_EQ(Interactable("JobsReqPanel.AcceptButton"), allMet);
    EXPECT_EQ(Run("get JobAccepted.num"), allMet ? std::to_string(kLineCook) : "44");
    // Looking at a job's requirements must not alter any saved field, whether or not they are met.
    EXPECT_EQ(ChangedFields(before, s()), "");
    EXPECT_TRUE(Notices().empty());
  }
}

TEST_F(JobsPanel, OpensOverTheJobsPanelWithTheJobsTitleAndSalary) {
  Call("GamePlay.JobsPanelOn");
  Call("JobSelect.ChangeJob", 43);
  EXPECT_EQ(TextOf("JobsReqPanel.Title"), cat().Names_Jobs[43]);
  EXPECT_EQ(TextOf("JobsReqPanel.Salary"), "$" + std::to_string(cat().Salary_Jobs[43]) + " / month");
  EXPECT_TRUE(PanelShown(8));
  EXPECT_TRUE(PanelShown(4));
  // The requirement panel, 8, opens on top of the jobs panel, 4, without closing it; going back
  // removes just the upper one.
  EXPECT_EQ(play().LastPanelOn, 8);
  Run("back");
  EXPECT_FALSE(PanelShown(8));
  EXPECT_TRUE(PanelShown(4));
}

TEST_F(JobsPanel, AnEmptyTextHasOneMetRowAndCanBeAccepted) {
  // The test relies on job 0 having an empty text in the catalogue, so that is checked first.
  ASSERT_EQ(cat().Main_Req_Jobs[0], "");
  cat().Main_Req_Jobs[kLineCook] = "exp|0,99|edu|1|equ|1";
  Call("JobSelect.ChangeJob", kLineCook);  // leaves three rows written and disabled
  Call("JobSelect.ChangeJob", 0);
  EXPECT_TRUE(Shown("JobsReqPanel.Row0"));
  EXPECT_EQ(TextOf(Row(0, "Label")), "No requirements");
  EXPECT_EQ(Picture(Row(0, "Icon")), kMet);
  // Rows 1 and 2 were in use for the previous job and have to be hidden again, not just left
  // unwritten.
  EXPECT_FALSE(SelfShown("JobsReqPanel.Row1"));
  EXPECT_FALSE(SelfShown("JobsReqPanel.Row2"));
  EXPECT_TRUE(Interactable("JobsReqPanel.AcceptButton"));
  EXPECT_EQ(Run("get JobAccepted.num"), "0");
}

// ParseRequirements returns an empty list both for "" and for a text without keywords, yet the
// panel treats them differently: the former can be accepted, the latter cannot. An empty list must
// therefore not count as "all met" by itself.
TEST_F(JobsPanel, ATextWithoutKeywordsShowsNoRowsAndCannotBeAccepted) {
  // Puts 0 in JobAccepted.num, the value that the refused offer below must leave in place.
  Call("JobSelect.ChangeJob", 0);
  cat().Main_Req_Jobs[kLineCook] = "nothing|here";
  Call("JobSelect.ChangeJob", kLineCook);
  for (int k = 0; scene().Find("JobsReqPanel.Row" + std::to_string(k)) != Scene::kNone; ++k)
    EXPECT_FALSE(SelfShown("JobsReqPanel.Row" + std::to_string(k))) << k;
  EXPECT_FALSE(Interactable("JobsReqPanel.AcceptButton"));
  EXPECT_EQ(Run("get JobAccepted.num"), "0");  // still the job the panel last offered
  EXPECT_TRUE(PanelShown(8));
}

TEST_F(JobsPanel, TheFollowerTotalIsRecomputedWhenThePanelOpens) {
  cat().Main_Req_Jobs[kLineCook] = "stats|1,600";
  s().Followers = 400;
  // Far above the 600 required, so the row would show as met if the panel trusted this figure
  // instead of working it out again.
  play().month.TotalFollowers = 1000000;  // stale
  Call("JobSelect.ChangeJob", kLineCook);
  EXPECT_EQ(Picture(Row(0, "Icon")), kNotMet);
  EXPECT_EQ(play().month.TotalFollowers, 400);

  // Current_Clothes counts from 1 and the catalogue from 0, so 5 selects entry 4. Its 200
  // followers bring 400 up to exactly 600.
  s().Current_Clothes = 5;  // the chosen clothes add their followers
  ASSERT_EQ(cat().Clothes_Followers[4], 200);
  play().month.TotalFollowers = 0;
  Call("JobSelect.ChangeJob", kLineCook);
  EXPECT_EQ(Picture(Row(0, "Icon")), kMet);
  EXPECT_TRUE(Interactable("JobsReqPanel.AcceptButton"));
}

TEST_F(JobsPanel, AcceptingTakesTheJobAtOnceAndAgainOnlyRefreshes) {
  Call("GamePlay.JobsPanelOn");
  ASSERT_EQ(Run("press JobsPanel.Job0"), "ok");
  ASSERT_EQ(Run("press JobsReqPanel.AcceptButton"), "ok");
  // Current_Job holds the row plus one, which leaves 0 free to mean no job: row 0 is stored as 1,
  // and row 2 further down as 3.
  EXPECT_EQ(s().Current_Job, 1);
  EXPECT_EQ(play().month.CurrentJobIncome, 1200);
  EXPECT_EQ(play().month.TotalIncome, 1200);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Started new job as Dishwasher"});
  EXPECT_EQ(History(), std::vector<std::string>{"Month 0: Started new job as Dishwasher"});
  EXPECT_FALSE(PanelShown(8));
  EXPECT_TRUE(PanelShown(4));
  EXPECT_EQ(TextOf("JobsPanel.CurrentJob"), "Dishwasher");
  EXPECT_EQ(TextOf("JobsPanel.Salary"), "$1200 / month");

  ASSERT_EQ(Run("press JobsPanel.Job0"), "ok");
  ASSERT_EQ(Run("press JobsReqPanel.AcceptButton"), "ok");
  // Reading the notices empties them, so the earlier "Started new job" line is not repeated here.
  EXPECT_EQ(Notices(), std::vector<std::string>{"Already working as Dishwasher"});
  EXPECT_EQ(History().size(), 1u);
  EXPECT_FALSE(PanelShown(8));

  // Another job replaces this one; only the new job is recorded.
  ASSERT_EQ(Run("press JobsPanel.Job2"), "ok");
  ASSERT_EQ(Run("press JobsReqPanel.AcceptButton"), "ok");
  EXPECT_EQ(s().Current_Job, 3);
  // History runs newest first, and leaving the old job by taking another adds no line of its own.
  EXPECT_EQ(History(), (std::vector<std::string>{"Month 0: Started new job as Office Cleaner",
                                                 "Month 0: Started new job as Dishwasher"}));
}

TEST_F(JobsPanel, AnUnmetJobCannotBePressedIntoAccepting) {
  Call("GamePlay.JobsPanelOn");
  ASSERT_EQ(Run("press JobsPanel.Job3"), "ok");  // the waiter needs three months of dish washing
  // The job itself can be opened; the refusal comes from the disabled accept button.
  EXPECT_EQ(Run("press JobsReqPanel.AcceptButton"), "error: not interactable: JobsReqPanel.AcceptButton");
  EXPECT_EQ(s().Current_Job, 0);
}

TEST_F(JobsPanel, QuittingKeepsTheExperienceEarned) {
  // Quitting without a job gives a notice but leaves no history entry.
  EXPECT_EQ(Run("call GamePlay.QuitCurrentJob"), "ok");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Not doing any job currently."});
  EXPECT_TRUE(History().empty());

  MakeReady();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Advance(), "ok");
  ASSERT_EQ(s().Worked_Jobs[0], 3);
  // Discards the notices gathered so far, so the check after quitting sees only the resignation.
  Notices();
  Call("GamePlay.JobsPanelOn");
  Call("GamePlay.QuitCurrentJob");
  EXPECT_EQ(s().Current_Job, 0);
  EXPECT_EQ(play().month.CurrentJobIncome, 0);
  EXPECT_EQ(play().month.TotalIncome, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"You left your resignation and walked out!"});
  EXPECT_EQ(History().front(), "Month 3: You quit your job of Dishwasher");
  EXPECT_EQ(TextOf("JobsPanel.CurrentJob"), "Unemployed");
  EXPECT_EQ(TextOf("JobsPanel.Salary"), "$0 / month");
  // Income has dropped to 0 while costs of 500 remain, and the minus sign goes after the dollar
  // sign.
  EXPECT_EQ(TextOf("GamePlay.Profit"), "Profit $-500 / month");
  EXPECT_EQ(s().Worked_Jobs[0], 3);

  // Three months as a dishwasher still open the waiter's job.
  Call("JobSelect.ChangeJob", 3);
  EXPECT_TRUE(Interactable("JobsReqPanel.AcceptButton"));
  // Taking the old job again continues its count.
  Call("JobSelect.ChangeJob", 0);
  // Takes no job number: it starts the one ChangeJob left in JobAccepted.num. The waiter's
  // requirements were met, so that offer had set it to 3, and the second ChangeJob is needed to
  // bring it back to 0.
  Call("JobAccepted.NewJobStarted");
  ASSERT_EQ(Advance(), "ok");
  EXPECT_EQ(s().Worked_Jobs[0], 4);
}

}  // namespace
}  // namespace vantorel::testing
