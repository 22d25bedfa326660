// The game start, the frame step, the name entry, the notice and the history recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

namespace vantorel::testing {
namespace {

// Drives the running game through its entry points: starting, stepping a frame, entering a name,
// showing a notice and recording history. The tests set fields of the saved state through s(),
// call a method of play or namePanel, and compare the saved state, the scene and the save flag
// afterwards. StartGameNow either prepares a new game at month 0 or resumes one, and sets the wait
// that FrameStep then counts down before it enables the month button. Name entry ties the parts
// together: an accepted name is saved, announced as a notice and written to the history.
class EngineGameStart : public EngineFixture {};

TEST_F(EngineGameStart, NewGameDrawsTheFirstOfferPricesAndTaxiValuesAndAsksForTheName) {
  // A stale value. The auction draw adds three months to this field, so 17 would become 20; the 3
  // expected below shows that a new game counts again from 0.
  s().Auction_Month = 17;
  // 100 lies below 200, the lowest value a draw gives, so a city that was skipped would fail the
  // check below.
  for (int32_t& v : s().Taxi_Cab_Income) v = 100;
  play.LastPanelOn = 0;
  play.StartGameNow();

  EXPECT_EQ(s().Auction_Month, 3);
  EXPECT_EQ(ads.AdMonthNumber, 30);
  EXPECT_EQ(play.MoveTimer, 3);
  for (size_t j = 0; j < s().Stocks_Owned_Price.size(); ++j) {
    ASSERT_TRUE(s().Stocks_Owned_Price[j].has_value()) << j;
    EXPECT_EQ(SplitText(*s().Stocks_Owned_Price[j], '|').size(), 12u) << j;
  }
  for (int32_t v : s().Taxi_Cab_Income) EXPECT_GE(v, 200);
  // The name panel is shown while ShownPanels() comes back empty two checks later, so that list
  // does not cover it and hiding the numbered panels leaves it open.
  EXPECT_TRUE(scene.Get(play.PlayerNamePanel).shown);
  // AllPanelsOff ran: every panel hidden, the main screen filled.
  EXPECT_EQ(ShownPanels(), std::vector<int>{});
  EXPECT_EQ(play.LastPanelOn, 1);
  EXPECT_EQ(TextOf(play.Date), "Month 0");
}

TEST_F(EngineGameStart, GameInProgressKeepsItsMarketsAndShowsTheName) {
  s().Month = 20;
  s().Player_Name = std::string("Ana");
  s().Auction_Month = 21;
  // Twelve different prices, so a dropped, shifted or redrawn field would show in the comparison.
  s().Stocks_Owned_Price[0] = std::string("1.00|2.00|3.00|4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|12.00");
  for (int32_t& v : s().Taxi_Cab_Income) v = 150;  // drawn before: not below 150
  // The copy is taken before the start. An empty result from DifferingFields then means that
  // resuming wrote no saved field.
  const SavedState before = s();
  // Shown beforehand, so that the hidden panel below is the work of StartGameNow and not its
  // earlier state.
  scene.SetShown(play.PlayerNamePanel, true);

  play.StartGameNow();

  EXPECT_EQ(DifferingFields(before, s()), "");
  EXPECT_EQ(ads.AdMonthNumber, 8);
  EXPECT_EQ(play.MoveTimer, 10);  // the controller's first wait after month 12
  EXPECT_EQ(TextOf(play.P_Name), "Ana");
  EXPECT_FALSE(scene.Get(play.PlayerNamePanel).shown);
}

TEST_F(EngineGameStart, FirstWaitIsThreeSecondsUpToMonth12) {
  for (int32_t month : {1, 12}) {
    // Set again in each pass; otherwise the 3 left by month 1 would satisfy the check for month
    // 12.
    play.MoveTimer = 10;
    s().Month = month;
    play.StartGameNow();
    EXPECT_EQ(play.MoveTimer, 3) << month;
  }
  // The 10 has to survive this start: from month 13 on StartGameNow does not shorten the wait to
  // 3.
  play.MoveTimer = 10;
  s().Month = 13;
  play.StartGameNow();
  EXPECT_EQ(play.MoveTimer, 10);
}

// A new game and a resumed one alike: the button waits for the first frame step, which enables it only once
// any wait is over.
TEST_F(EngineGameStart, TheNextMonthButtonIsNotInteractableBeforeTheFirstFrame) {
  for (int32_t month : {0, 5, 40}) {
    SCOPED_TRACE(month);
    s().Month = month;
    // No wait is left over, so the wait seen after the start is the one StartGameNow sets: 3 for
    // months 0 and 5, none for month 40. One step of 0.016 cannot use up 3 seconds, hence the
    // button comes on for month 40 alone.
    play.MoveTimer = 0;
    scene.SetInteractable(play.NextMonthButton, true);
    play.StartGameNow();
    EXPECT_FALSE(scene.Get(play.NextMonthButton).interactable);
    play.FrameStep(0.016f, false);
    EXPECT_EQ(scene.Get(play.NextMonthButton).interactable, month > 12);  // no wait after the first year
  }
}

TEST_F(EngineGameStart, EmptyNameAsksForTheName) {
  s().Month = 4;
  s().Player_Name = std::string();
  // Hidden first, so the panel can be shown only by the start itself.
  scene.SetShown(play.PlayerNamePanel, false);
  play.StartGameNow();
  EXPECT_TRUE(scene.Get(play.PlayerNamePanel).shown);
}

class EngineFrameStep : public EngineFixture {};

TEST_F(EngineFrameStep, ShowsTheWaitRoundedAndEnablesTheButtonWhenItRunsOut) {
  play.MoveTimer = 3;
  // 3 - 0.4 leaves 2.6, which reads as 3; cutting off the fraction would show 2.
  play.FrameStep(0.4f, false);
  EXPECT_EQ(TextOf(play.MoveTimerText), "(3s)");
  EXPECT_FALSE(scene.Get(play.NextMonthButton).interactable);

  play.FrameStep(1.0f, false);
  EXPECT_EQ(TextOf(play.MoveTimerText), "(2s)");  // 1.6
  EXPECT_FALSE(scene.Get(play.NextMonthButton).interactable);

  play.FrameStep(2.0f, false);  // runs out in this frame; the button waits for the next
  EXPECT_FALSE(scene.Get(play.NextMonthButton).interactable);

  // This frame begins with the wait already used up, so it clears the text and enables the button
  // instead of counting down.
  play.FrameStep(0.016f, false);
  EXPECT_EQ(TextOf(play.MoveTimerText), "");
  EXPECT_TRUE(scene.Get(play.NextMonthButton).interactable);

  // Set every frame: a button disabled from elsewhere comes back.
  scene.SetInteractable(play.NextMonthButton, false);
  play.FrameStep(0.016f, false);
  EXPECT_TRUE(scene.Get(play.NextMonthButton).interactable);
}

TEST_F(EngineFrameStep, RotatingLineStartsAfter20SecondsAndCyclesThroughElevenTexts) {
  struct Change {
    int frame;
    std::string text;
  };
  std::vector<Change> changes;
  std::string shown = TextOf(play.MainText);
  // One full cycle takes 80 frames: 69 seconds... counted as s + 1 frames a text. The first text
  // comes at frame 21 and returns at frame 101, so 200 frames hold the twelve changes needed
  // below.
  for (int frame = 1; frame <= 200; ++frame) {
    play.FrameStep(1.0f, false);  // one second a frame
    // Changes are found by comparing the text, which works because neighbouring texts in the cycle
    // differ.
    if (TextOf(play.MainText) != shown) {
      shown = TextOf(play.MainText);
      changes.push_back({frame, shown});
    }
  }
  const std::vector<std::string> texts = {"Vantorel",
                                          "Games by Dresmoor",
                                          "v 0.30",
                                          "Rate on Play Store",
                                          "Monitor your Financials!",
                                          "Escape the Rat Race",
                                          "Invest in Stock Market",
                                          "First Earn, than Spend",
                                          "Always Enjoy your Life",
                                          "Leaders Invest in Businesses",
                                          "Become a Business Tycoon!"};
  // Seconds for the text at the same place in texts.
  const int seconds[] = {10, 10, 4, 10, 5, 5, 5, 5, 5, 5, 5};
  ASSERT_GE(changes.size(), 12u);
  // 20 frames take the first delay to 0; the 21st shows text 0.
  EXPECT_EQ(changes[0].frame, 21);
  // Twelve steps cover the eleven texts and the wrap. At i = 11 the text is texts[0] again, and
  // the gap is that of the last text, 5 + 1 = 6 frames.
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(changes[i].text, texts[i % 11]) << i;
    // A text of s seconds counts down in s frames and gives way in the frame after.
    if (i > 0) {
      EXPECT_EQ(changes[i].frame - changes[i - 1].frame, seconds[(i - 1) % 11] + 1) << i;
    }
  }
}

TEST_F(EngineFrameStep, RotatingIndexOutsideItsRangeOnlyCountsUp) {
  play.MainTextTimer = 0;
  // The texts have the indexes 0 to 10. For 11 no text is chosen and no delay is set, but the
  // index still goes up; the return to 0 belongs to text 10.
  play.MainTextNums = 11;
  scene.SetText(play.MainText, "before");
  play.FrameStep(0.1f, false);
  EXPECT_EQ(play.MainTextNums, 12);
  EXPECT_EQ(TextOf(play.MainText), "before");
  EXPECT_EQ(play.MainTextTimer, 0);

  // The last valid index shows its text, goes back to 0 and sets the full 5 seconds. The 0.1 of
  // this frame is not taken off, which is why a text of s seconds lasts s + 1 frames.
  play.MainTextNums = 10;
  play.FrameStep(0.1f, false);
  EXPECT_EQ(TextOf(play.MainText), "Become a Business Tycoon!");
  EXPECT_EQ(play.MainTextNums, 0);
  EXPECT_EQ(play.MainTextTimer, 5);
}

TEST_F(EngineFrameStep, BackKeyIsAppliedOnlyInAFrameWhereItWentDown) {
  play.LastPanelOn = 3;
  ShowOnly({6});
  play.FrameStep(0.016f, false);
  EXPECT_EQ(ShownPanels(), std::vector<int>{6});
  // The second argument says whether the key went down in this frame. With LastPanelOn at 3 the
  // key replaces panel 6 by panel 13.
  play.FrameStep(0.016f, true);
  EXPECT_EQ(ShownPanels(), std::vector<int>{13});
}

class EngineNameEntry : public EngineFixture {};

TEST_F(EngineNameEntry, RefusesAnEmptyName) {
  scene.SetShown(play.PlayerNamePanel, true);
  scene.SetText(namePanel.textField, "");
  const SavedState before = s();
  // A refusal leaves nothing behind but the notice: no saved field changes, no save is requested,
  // and the panel stays open for another try.
  namePanel.ChangeName();
  EXPECT_EQ(Notices(), std::vector<std::string>{"Write a valid name!"});
  EXPECT_EQ(DifferingFields(before, s()), "");
  EXPECT_FALSE(store.SaveNow);
  EXPECT_TRUE(scene.Get(play.PlayerNamePanel).shown);
}

TEST_F(EngineNameEntry, TakesTheNameAsTypedSavesWelcomesAndRecordsIt) {
  struct Case {
    const char* typed;
  };
  // Blanks count as a name and are not trimmed: " Bo b " is stored, shown and greeted with its
  // outer spaces.
  for (const Case c : {Case{"Ana"}, Case{" "}, Case{" Bo b "}}) {
    SCOPED_TRACE(::testing::Message() << '"' << c.typed << '"');
    // A blank state for each name, since the history is expected to hold one entry and would
    // otherwise still hold the earlier welcomes.
    s() = MakeBlankState();
    s().Month = 2;
    // An accepted name leaves this set, so it is cleared to make each pass prove its own save
    // request.
    store.SaveNow = false;
    scene.SetShown(play.PlayerNamePanel, true);
    scene.SetText(namePanel.textField, c.typed);
    namePanel.ChangeName();
    const std::string welcome = "Welcome to Vantorel " + std::string(c.typed) + "!";
    EXPECT_EQ(s().Player_Name, std::string(c.typed));
    EXPECT_TRUE(store.SaveNow);
    EXPECT_EQ(TextOf(play.P_Name), c.typed);
    EXPECT_EQ(Notices(), std::vector<std::string>{welcome});
    EXPECT_EQ(HistoryEntries(), std::vector<std::string>{"Month 2: " + welcome});
    EXPECT_FALSE(scene.Get(play.PlayerNamePanel).shown);
  }
}

class EngineNotice : public EngineFixture {};

TEST_F(EngineNotice, FiresTheAnimationAndLeavesPanelsAndBackKeyAlone) {
  // Two open panels and a set LastPanelOn give the notice something to disturb; it must not go
  // through the code that switches panels.
  ShowOnly({16, 17});
  play.LastPanelOn = 3;
  play.ShowNotice("Line one\nLine two");
  EXPECT_EQ(TextOf(play.NoticeText), "Line one\nLine two");
  const auto triggers = scene.TakeTriggers();
  // Stops the test here if there is no trigger, because the next lines read element 0.
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0].first, play.anim);
  EXPECT_EQ(triggers[0].second, "NoticeAnimOn");
  EXPECT_EQ(ShownPanels(), (std::vector<int>{16, 17}));
  EXPECT_EQ(play.LastPanelOn, 3);
}

class EngineHistory : public EngineFixture {};

TEST_F(EngineHistory, RecordsNewestFirstAndRefusesAnExactDuplicate) {
  s().Month = 3;
  play.RecordHistoryItem("Bought a car");
  play.RecordHistoryItem("Bought a car");
  EXPECT_EQ(HistoryEntries(), std::vector<std::string>{"Month 3: Bought a car"});
  play.RecordHistoryItem("Sold a boat");
  // The duplicate check compares the whole entry with its month prefix, so the same text is
  // accepted again once the month has changed.
  s().Month = 4;
  play.RecordHistoryItem("Bought a car");
  EXPECT_EQ(HistoryEntries(), (std::vector<std::string>{"Month 4: Bought a car", "Month 3: Sold a boat",
                                                        "Month 3: Bought a car"}));
  // The list keeps its 25 slots whatever is recorded; HistoryEntries() returned three of them, the
  // filled ones.
  EXPECT_EQ(s().History_Items.size(), 25u);
}

TEST_F(EngineHistory, DuplicateAnywhereInTheListIsRefused) {
  s().Month = 1;
  // Slot 20 is filled while the slots before it are blank. The search must not stop at the first
  // blank, and the entry found is not moved to the front.
  s().History_Items[20] = std::string("Month 1: Old news");
  play.RecordHistoryItem("Old news");
  EXPECT_EQ(HistoryEntries(), std::vector<std::string>{"Month 1: Old news"});
  EXPECT_EQ(s().History_Items[20], std::string("Month 1: Old news"));
}

TEST_F(EngineHistory, WithAllSlotsFullTheOldestDropsOut) {
  // Slot 0 gets entry 24, the newest, and slot 24 gets entry 0, the oldest. After one more record
  // entry 24 sits in slot 1 and entry 1 in slot 24.
  for (size_t k = 0; k < 25; ++k) s().History_Items[k] = "Month 1: entry " + std::to_string(24 - k);
  s().Month = 2;
  play.RecordHistoryItem("entry 25");
  ASSERT_EQ(s().History_Items.size(), 25u);
  EXPECT_EQ(s().History_Items[0], std::string("Month 2: entry 25"));
  for (size_t k = 1; k < 25; ++k)
    EXPECT_EQ(s().History_Items[k], "Month 1: entry " + std::to_string(25 - k)) << k;  // entry 0 is gone
}

}  // namespace
}  // namespace vantorel::testing
