// Courses: the refusals in their order, the offer panel, starting, quitting and completing a course.
#include <string>
#include <vector>

#include "career/CareerFixture.h"

namespace vantorel::testing {
namespace {

using Education = CareerTest;

// A refusal gives its notice and leaves the saved state, the offer panel and LastPanelOn as they
// were. The first case meets both reasons at once and so fixes their order.
TEST_F(Education, StartCourseRefusesARunningCourseFirstAndACompletedOneSecond) {
  const struct {
    const char* what;
    // Holds the course's row plus one, with 0 for no course: 1 is row 0, the Driving License,
    // while the pressed and completed columns hold plain rows.
    int running;      // Current_Course
    int timeLeft;
    int completed;    // a course row marked completed, or -1
    int pressed;
    const char* notice;
  } cases[] = {
      {"another course runs, the pressed one completed", 2, 1, 0, 0,
       "Already in education.\nCan attend only 1 course at a time"},
      {"another course runs", 2, 1, -1, 5, "Already in education.\nCan attend only 1 course at a time"},
      {"this course runs", 1, 7, -1, 0, "Already attending Driving License course\n7 months remaining for completion"},
      {"completed", 0, 0, 3, 3, "Culinary Arts course already completed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts the case from a blank state, so a course marked completed by one case cannot leak
    // into the next. s() refers to this same object and stays valid.
    game->store.state = MakeBlankState();
    s().Current_Course = c.running;
    s().Current_Course_Time = c.timeLeft;
    if (c.completed >= 0) s().Course_Completed[static_cast<size_t>(c.completed)] = true;
    // An offer would set this to 11, so a known other value shows that none was made.
    play().LastPanelOn = 1;
    const SavedState before = s();
    Call("EducationSelect.StartCourse", c.pressed);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(ChangedFields(before, s()), "");
    EXPECT_FALSE(PanelShown(11));
    EXPECT_EQ(play().LastPanelOn, 1);
  }
}

TEST_F(Education, ACourseIsOfferedThenStartedFromTheNoticePanel) {
  Call("GamePlay.EducationPanelOn");
  EXPECT_EQ(TextOf("EducationPanel.CurrentCourse"), "Not in education");
  EXPECT_EQ(TextOf("EducationPanel.Fee"), "Expense: $0 / month");
  EXPECT_EQ(TextOf("EducationPanel.Remaining"), "");

  // A copy, not a reference: it proves that the offer alone changes no saved field. The course
  // starts at the accept button.
  const SavedState before = s();
  ASSERT_EQ(Run("press EducationPanel.Course4"), "ok");
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(ChangedFields(before, s()), "");
  EXPECT_TRUE(PanelShown(11));
  // The course list stays shown beneath the offer.
  EXPECT_TRUE(PanelShown(5));
  EXPECT_EQ(play().LastPanelOn, 11);
  EXPECT_EQ(TextOf("EducationNoticePanel.Title"), "Pilot License");
  EXPECT_EQ(TextOf("EducationNoticePanel.Body"),
            "Pilot License course\n\nrequires 12 months of training.\n\nCourse expense $2500 / month");
  // The offer leaves the pressed row here, and the accept button starts the course from it.
  EXPECT_EQ(Run("get EducationAccepted.num"), "4");

  ASSERT_EQ(Run("press EducationNoticePanel.AcceptButton"), "ok");
  // Row 4 is stored as 5.
  EXPECT_EQ(s().Current_Course, 5);
  EXPECT_EQ(s().Current_Course_Time, 12);
  EXPECT_EQ(play().month.CurrentCourseExpense, 2500);
  EXPECT_EQ(play().month.TotalExpenses, 2500);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Started studying for Pilot License"});
  EXPECT_EQ(History(), std::vector<std::string>{"Month 0: Started studying for Pilot License"});
  EXPECT_FALSE(PanelShown(11));
  EXPECT_EQ(TextOf("EducationPanel.CurrentCourse"), "Pilot License");
  EXPECT_EQ(TextOf("EducationPanel.Fee"), "Expense: $2500 / month");
  EXPECT_EQ(TextOf("EducationPanel.Remaining"), "Remaining Months  12");
}

TEST_F(Education, QuittingLosesTheProgress) {
  Call("GamePlay.QuitCourse");
  EXPECT_EQ(Notices(), std::vector<std::string>{"No Course currently enrolled."});
  EXPECT_TRUE(History().empty());

  Call("EducationSelect.StartCourse", 0);
  // Offer and acceptance are two commands; the first alone would leave nothing to quit.
  Call("EducationAccepted.NewCourseStarted");
  s().Current_Course_Time = 1;  // one month left
  // Drops the notice of the start, so the next check sees the cancellation alone.
  Notices();
  Call("GamePlay.QuitCourse");
  EXPECT_EQ(s().Current_Course, 0);
  EXPECT_EQ(s().Current_Course_Time, 0);
  EXPECT_FALSE(s().Course_Completed[0]);
  EXPECT_EQ(play().month.CurrentCourseExpense, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Course cancelled!"});
  EXPECT_EQ(History().front(), "Month 0: You quit Driving License");
  EXPECT_EQ(TextOf("EducationPanel.CurrentCourse"), "Not in education");
  EXPECT_EQ(TextOf("EducationPanel.Remaining"), "");

  Call("EducationSelect.StartCourse", 0);
  Call("EducationAccepted.NewCourseStarted");
  EXPECT_EQ(s().Current_Course_Time, 2);  // from the start again
}

// The fee is still charged at the advance that completes the course, and the month's expense drops
// to 0 after it. For length 3 the cash goes 1000, 1450, 1900, 2350, and then rises by 700.
TEST_F(Education, ACourseCompletesAtItsLastAdvanceAndItsFeeStopsThere) {
  // Lengths 0 and 1 both complete at the first advance.
  const struct {
    int length;
    int advances;
  } cases[] = {{0, 1}, {1, 1}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    // The month returns to 0 as well, which lets the history check below use the number of
    // advances as the month.
    game->store.state = MakeBlankState();
    s().Cash_in_Hand = 1000;
    MakeReady();  // Dishwasher 1200 a month; shared room 300 + 150 and thrift clothes 50
    // Changes this game's own catalogue row; the next case overwrites it.
    cat().Course_Time[2] = c.length;
    // The sums below rest on this fee, so a change in the content stops the test here.
    ASSERT_EQ(cat().Course_Amount[2], 250);
    Call("EducationSelect.StartCourse", 2);
    Call("EducationAccepted.NewCourseStarted");
    ASSERT_EQ(s().Current_Course, 3);
    Notices();
    int advances = 0;
    // The limit of 10 ends the loop if the course never completes; the count check after it then
    // fails.
    while (!s().Course_Completed[2] && advances < 10) {
      ASSERT_EQ(Advance(), "ok");
      ++advances;
      // Wage 1200, less 500 for living costs and 250 for the course, adds 450 at an advance.
      const int64_t cash = 1000 + advances * (1200 - 500 - 250);
      EXPECT_EQ(s().Cash_in_Hand, cash) << "advance " << advances;
      EXPECT_EQ(play().month.CurrentCourseExpense, s().Course_Completed[2] ? 0 : 250);
      EXPECT_EQ(play().month.TotalExpenses, s().Course_Completed[2] ? 500 : 750);
    }
    EXPECT_EQ(advances, c.advances);
    EXPECT_EQ(s().Current_Course, 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{"Bookkeeping completed"});
    EXPECT_EQ(History().front(), "Month " + std::to_string(advances) + ": Bookkeeping completed");
    const int64_t cash = s().Cash_in_Hand;
    // One advance more, with no course running: 1200 - 500 = 700.
    ASSERT_EQ(Advance(), "ok");
    EXPECT_EQ(s().Cash_in_Hand, cash + 700);  // no fee after completion
  }
  Call("GamePlay.EducationPanelOn");
  EXPECT_EQ(TextOf("EducationPanel.Course2.Status"), "Completed");
  EXPECT_EQ(TextOf("EducationPanel.Course1.Status"), "Not Completed");
  Call("EducationSelect.StartCourse", 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bookkeeping course already completed"});
}

}  // namespace
}  // namespace vantorel::testing
