/*
 * Drives the game from its start through each frame and month. StartGameNow prepares the state,
 * FrameStep counts the timers down, and MoveToNextMonth computes the money, may refuse, then
 * settles cash and moves course, followers and markets before computing again. Month steps write
 * their results into month, from which the totals are summed. Notices go through the label into a
 * list that TakeNotices empties. Panels are reached by index through tables of callbacks, which
 * modules must fill before running them has an effect.
 */
#include "engine/GamePlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/JobRequirements.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "rules/CourseRoles.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

struct RotatingText {
  const char* text;
  float seconds;
};
// FrameStep's index test and wrap use the literal 10 for the last row, so adding or removing a
// text means changing them too.
constexpr std::array<RotatingText, 11> kMainTexts = {{
    {"Vantorel", 10},
    {"Games by Dresmoor", 10},
    {"v 0.30", 4},
    {"Rate on Play Store", 10},
    {"Monitor your Financials!", 5},
    {"Escape the Rat Race", 5},
    {"Invest in Stock Market", 5},
    {"First Earn, than Spend", 5},
    {"Always Enjoy your Life", 5},
    {"Leaders Invest in Businesses", 5},
    {"Become a Business Tycoon!", 5},
}};

}  // namespace

// The store, catalogue, scene and random source are kept by reference and the ads by pointer, so
// all of them must outlive this object. Handles taken with Find are optional, while those taken
// with Require are not.
GamePlay::GamePlay(GameSaveLoad& store, const GameSystems& catalogue, Scene& scene, RandomSource& random,
                   AdHooks& ads)
    : PlayerNamePanel(scene.Require("PlayerNamePanel", ElementKind::Panel)),
      P_Name(scene.Require("GamePlay.P_Name", ElementKind::Label)),
      NoticeText(scene.Require("GamePlay.NoticeText", ElementKind::Label)),
      anim(scene.Require("GamePlay.anim", ElementKind::Panel)),
      MoveTimerText(scene.Require("GamePlay.MoveTimerText", ElementKind::Label)),
      NextMonthButton(scene.Require("GamePlay.NextMonthButton", ElementKind::Button)),
      MainText(scene.Require("GamePlay.MainText", ElementKind::Label)),
      TotalIncomeUI(scene.Find("GamePlay.TotalIncomeUI")),
      TotalExpenseUI(scene.Find("GamePlay.TotalExpenseUI")),
      Profit(scene.Require("GamePlay.Profit", ElementKind::Label)),
      TotalCash(scene.Require("GamePlay.TotalCash", ElementKind::Label)),
      Date(scene.Require("GamePlay.Date", ElementKind::Label)),
      store_(store),
      cat_(catalogue),
      scene_(scene),
      random_(random),
      ads_(&ads),
      monthEnd_(scene.Find("MonthEnd")),
      monthEndTitle_(scene.Find("MonthEnd.Title")),
      monthEndChange_(scene.Find("MonthEnd.Change")),
      monthEndDetail_(scene.Find("MonthEnd.Detail")) {}

// The target constructor only takes the address of ads, which matters because noAds_ has not been
// constructed yet when its reference is passed on.
GamePlay::GamePlay(GameSaveLoad& store, const GameSystems& catalogue, Scene& scene, RandomSource& random)
    : GamePlay(store, catalogue, scene, random, noAds_) {}

void GamePlay::StartGameNow() {
  SavedState& s = S();
  // After month 12 the timer keeps the value it already has, which is 10 in a fresh object.
  if (s.Month <= 12) MoveTimer = 3;
  scene_.SetInteractable(NextMonthButton, false);  // the frame step enables it once the wait is over
  if (s.Month != 0) {
    ads_->AdMonthNumber = 8;
  } else {
    // Month 0 is a new game: its auction and stock prices have to be drawn here, since no month
    // advance has done so yet.
    s.Auction_Month = 0;
    ads_->AdMonthNumber = 30;
    AuctionValuesChange();
    StocksPrices();
  }
  if (s.Player_Name && !s.Player_Name->empty()) {
    scene_.SetText(P_Name, *s.Player_Name);
    scene_.SetShown(PlayerNamePanel, false);
  } else {
    scene_.SetShown(PlayerNamePanel, true);
  }
  if (!s.Taxi_Cab_Income.empty() && s.Taxi_Cab_Income[0] < 150) TaxiCabValuesChange();
  AllPanelsOff();
  CashAds();
}

// Call it while the state still holds the very texts the report's figures were read from. Seed
// marks every row as parsed without checking, so later sums would otherwise use wrong figures
// until a text changes.
void GamePlay::SeedEntrySums(const RepairReport& loaded) {
  entrySums_.Seed(EntrySums::kAssets, S().Assets, loaded.assetFigures);
  entrySums_.Seed(EntrySums::kLiabilities, S().Liabilities, loaded.loanFigures);
}

void GamePlay::FrameStep(float frameSeconds, bool backKeyDown) {
  // The frame that takes the timer to zero or below still shows the wait; the button is enabled on
  // the following frame.
  if (MoveTimer > 0) {
    MoveTimer -= frameSeconds;
    scene_.SetText(MoveTimerText, "(" + fmt::F0(MoveTimer) + "s)");
    scene_.SetInteractable(NextMonthButton, false);
  } else {
    scene_.SetText(MoveTimerText, "");
    scene_.SetInteractable(NextMonthButton, true);
  }

  if (MainTextTimer > 0) {
    MainTextTimer -= frameSeconds;
  } else {
    // An index outside the table shows nothing and leaves the timer expired, so the next frame
    // tries the next index. A negative index thus climbs to 0 one frame at a time.
    if (MainTextNums >= 0 && MainTextNums <= 10) {
      const RotatingText& t = kMainTexts[static_cast<size_t>(MainTextNums)];
      scene_.SetText(MainText, t.text);
      MainTextTimer = t.seconds;
    }
    MainTextNums = MainTextNums == 10 ? 0 : Add32(MainTextNums, 1);
  }

  if (backKeyDown) ApplyBackKey();
  // A step must not call OnFrame: growing frameSteps_ would invalidate this loop.
  for (const auto& entry : frameSteps_) entry.step(frameSeconds);
}

// Takes the earliest of the wait, the rotating text and the modules' own times, and mirrors the
// branches of FrameStep. A new timed change there needs its counterpart here, or a resting screen
// would wake too late.
double GamePlay::SecondsUntilChange() const {
  double next = std::numeric_limits<double>::infinity();
  if (MoveTimer > 0) {
    // The wait shows whole seconds, rounded half away from zero: its text turns as the timer passes each half.
    const double t = MoveTimer;
    // At 2.7 the floor gives 2.5, so the text turns in 0.2 seconds. At 0.3 the previous half is
    // -0.5, giving 0.8, and the minimum with t picks the end of the wait instead.
    next = std::min(t, t - (std::floor(t - 0.5) + 0.5));
  } else if (!scene_.Get(MoveTimerText).text.empty() || !scene_.Get(NextMonthButton).interactable) {
    next = 0;  // the next frame clears the wait and enables the button
  }
  // An expired text timer gives 0, because the next frame will change the text.
  next = std::min(next, MainTextTimer > 0 ? static_cast<double>(MainTextTimer) : 0.0);
  for (const auto& entry : frameSteps_) {
    if (entry.until) next = std::min(next, entry.until());
  }
  return std::max(0.0, next);
}

// The inputs are assembled afresh for each step but refer to the same month figures and entry
// cache, so one step can build on what an earlier one wrote.
void GamePlay::Calculate(MonthStep step) { RunStep(step, MonthInputs{S(), cat_, random_, month, &entrySums_}); }

void GamePlay::CalculateIncomes() {
  for (const StepInfo& step : MonthSteps())
    if (step.model == StepModel::kIncome) Calculate(step.step);
  // Summed only after all income steps have run, as it reads their results from month. Running a
  // single step through Calculate leaves the total as it was.
  month.TotalIncome = SumIncome(month);
}

void GamePlay::CalculateExpenses() {
  for (const StepInfo& step : MonthSteps())
    if (step.model == StepModel::kExpense) Calculate(step.step);
  month.TotalExpenses = SumExpenses(month);
}

void GamePlay::CalculateHome(int32_t num, bool newNotice) {
  SavedState& s = S();
  if (num >= 0) {
    // num is a zero-based row and Current_Home is one-based with 0 for none. A negative num leaves
    // the home alone, yet the figures below are still computed.
    s.Current_Home = Add32(num, 1);
    if (newNotice) {
      const bool owned = Flag(s.Home_Owned, num);
      ShowNotice((owned ? "Started living in  " : "Now renting  ") + RowOr(cat_.Names_Home, num));
    }
  }
  HomeFigures(MonthInputs{s, cat_, random_, month, &entrySums_}, num);
}

// Everything that can refuse comes before the first change to the month, cash or course, so a
// refused advance costs the player nothing. The refusals run in order and only the first one met
// is shown.
void GamePlay::MoveToNextMonth() {
  SavedState& s = S();
  CalculateExpenses();
  CalculateIncomes();
  const int64_t income = month.TotalIncome;
  const int64_t expenses = month.TotalExpenses;

  // Being without a job blocks the advance only up to month 14.
  if (s.Current_Job == 0 && s.Month <= 14) return ShowNotice("Find a job to earn money!");
  if (s.Current_Home == 0) return ShowNotice("Find somewhere to stay!");
  if (s.Current_Clothes == 0) return ShowNotice("Get Food and Clothes from Shop.");
  if (JobRequirementsRefuse()) return;
  // Expenses must stay below income plus cash in hand; the bank balance does not count. With
  // income 100 and cash 50, expenses of 150 are refused, while 149 leave 1 in hand.
  if (expenses >= SaturatingAdd64(income, s.Cash_in_Hand))
    return ShowNotice("Your expenses are greater than your income!");

  scene_.SetInteractable(NextMonthButton, false);
  MoveTimer = s.Month < 12 ? 3.0f : 5.0f;
  s.Month = Add32(s.Month, 1);
  // Current_Job is one-based, and the range check guards the write into Worked_Jobs.
  if (s.Current_Job >= 1 && static_cast<size_t>(s.Current_Job) <= s.Worked_Jobs.size()) {
    int32_t& worked = s.Worked_Jobs[static_cast<size_t>(s.Current_Job - 1)];
    worked = Add32(worked, 1);
  }
  // Taken before SettleCash, because the month-end card shows the differences it makes.
  const int64_t cashBefore = s.Cash_in_Hand, bankBefore = s.Cash_in_Bank;
  SettleCash(income, expenses);
  ShowMonthEnd(income, expenses, Sub64(s.Cash_in_Hand, cashBefore), Sub64(s.Cash_in_Bank, bankBefore));
  AdvanceCourse();
  if (s.Health_Insurance) s.Health_Time = Add32(s.Health_Time, 1);
  if (s.Gym_Mem) s.Gym_Time = Add32(s.Gym_Time, 1);
  GrowFollowers();

  // Month has already been raised here, so the auction changes in the month right after
  // Auction_Month.
  if (s.Month == Add32(s.Auction_Month, 1)) AuctionValuesChange();
  BankInterestRate();
  TaxiCabValuesChange();
  StocksPrices();

  if (Flag(s.Course_Completed, course_role::kInvesting)) month.DI_Calculated = false;
  // Computed a second time because the course, followers and markets have moved since the cash was
  // settled. The main panel then shows the new month's figures, not the ones just paid.
  CalculateExpenses();
  CalculateIncomes();
  MainPanelUI();
  store_.SaveNow = true;
  CashAds();
  // Counts down from the 8 or 30 set by StartGameNow, one for each completed advance; refused ones
  // do not count.
  ads_->AdMonthNumber = Sub32(ads_->AdMonthNumber, 1);
  if (ads_->AdMonthNumber <= 0) ads_->ShowMainAd();
}

// Returns true after showing a notice for the first unmet requirement. A job outside the
// catalogue, an empty text or an invalid requirement never refuses. The first number selects the
// kind within a keyword, and for "stats" the second is the minimum to reach.
bool GamePlay::JobRequirementsRefuse() {
  const SavedState& s = S();
  if (s.Current_Job < 1 || static_cast<size_t>(s.Current_Job) > cat_.Main_Req_Jobs.size()) return false;
  const std::string& text = cat_.Main_Req_Jobs[static_cast<size_t>(s.Current_Job - 1)];
  if (text.empty()) return false;
  for (const Requirement& req : ParseRequirements(text)) {
    if (!req.valid) continue;
    if (req.keyword == "equ" && req.first == 1 && !s.Health_Insurance) {
      ShowNotice("Job requires health insurance!\nBuy health insurance from shop.");
      return true;
    }
    if (req.keyword == "equ" && req.first == 0) {
      bool anyCamera = false;
      for (bool owned : s.Cameras_Owned) anyCamera = anyCamera || owned;
      if (!anyCamera) {
        ShowNotice("Do not own any camera!\nBuy a camera or get another job.");
        return true;
      }
    }
    if (req.keyword == "stats" && req.first == 1) {
      // Brings the follower total up to date before it is compared, rather than relying on an
      // earlier calculation.
      Calculate(MonthStep::kCalculateTotalFollowers);
      if (month.TotalFollowers < req.second) {
        ShowNotice("Not enough social media followers!");
        return true;
      }
    }
    if (req.keyword == "stats" && req.first == 0 && S().Gym_Time < req.second) {
      ShowNotice("Need more gym training!");
      return true;
    }
  }
  return false;
}

// A surplus is split between bank and hand by DirectDepositPercent; a shortfall comes wholly from
// the cash in hand.
void GamePlay::SettleCash(int64_t income, int64_t expenses) {
  SavedState& s = S();
  if (expenses < income) {
    // The balances stop at the 64-bit limit instead of wrapping, as the deposit button's check keeps them.
    const int64_t surplus = SaturatingSub64(income, expenses);
    const float share = static_cast<float>(SaturatingMul64(surplus, DirectDepositPercent)) * 0.01f;
    // The share is a float and loses precision on large sums, so the hand gets surplus minus
    // deposit instead of a share of its own, and the two always add up. A surplus of 1000 at 25
    // percent banks 250 and leaves 750.
    const int64_t deposit = TruncToInt64(share);
    s.Cash_in_Bank = SaturatingAdd64(s.Cash_in_Bank, deposit);
    s.Cash_in_Hand = SaturatingAdd64(s.Cash_in_Hand, Sub64(surplus, deposit));
  } else {
    s.Cash_in_Hand = SaturatingAdd64(s.Cash_in_Hand, SaturatingSub64(income, expenses));
  }
}

void GamePlay::AdvanceCourse() {
  SavedState& s = S();
  if (s.Current_Course < 1) return;
  // The month that brings the time from 1 to 0 also completes the course. A time already at 0
  // completes it at once.
  if (s.Current_Course_Time > 0) s.Current_Course_Time -= 1;
  if (s.Current_Course_Time > 0) return;
  const size_t row = static_cast<size_t>(s.Current_Course - 1);
  if (row < s.Course_Completed.size()) s.Course_Completed[row] = true;
  const std::string name = row < cat_.Names_Courses.size() ? cat_.Names_Courses[row] : std::string();
  ShowNotice(name + " completed");
  RecordHistoryItem(name + " completed");
  // Cleared last, since the completed flag and the name are both looked up from this number.
  s.Current_Course = 0;
}

void GamePlay::GrowFollowers() {
  SavedState& s = S();
  if (!Flag(s.Course_Completed, course_role::kSocialMedia)) return;
  int n = 0;
  int best = -1;
  for (size_t i = 0; i < s.Cameras_Owned.size(); ++i) {
    if (s.Cameras_Owned[i]) {
      ++n;
      // Ends as the highest owned row, not the number of cameras. Row 5 gives the factor 1.5
      // below, row 0 gives 1.0.
      best = static_cast<int>(i);
    }
  }
  if (n >= 1 && s.Followers <= 199999999) {
    const float h = static_cast<float>(best) * 0.1f + 1.0f;
    // The pictures' draw comes before the videos' draw, and swapping them would change the outcome
    // of a seeded random sequence. With a draw of 50, a picture cost of 200 and camera row 5, the
    // gain is 100 * 1.5 = 150 followers.
    const int32_t f = random_.Range(5, 101);
    const float pics = static_cast<float>(Mul32(f, month.SocialPicsExpenses)) * 0.01f;
    s.Followers = Add32(s.Followers, TruncToInt32(pics * h));
    const int32_t m = random_.Range(50, 1001);
    const float videos = static_cast<float>(Mul32(m, month.SocialVideosExpenses)) * 0.001f;
    s.Followers = Add32(s.Followers, TruncToInt32(videos * h));
  }
  month.SMI_Calculated = false;
}

// Queues whatever the label currently holds, so a caller must set the text first, as ShowNotice
// does. At the limit the oldest notice is dropped to make room.
void GamePlay::NoticePanelOn() {
  if (notices_.size() >= kMaxPendingNotices) notices_.erase(notices_.begin());
  notices_.push_back(scene_.Get(NoticeText).text);
  scene_.FireTrigger(anim, "NoticeAnimOn");
}

void GamePlay::ShowNotice(std::string message) {
  scene_.SetText(NoticeText, std::move(message));
  NoticePanelOn();
}

void GamePlay::RecordHistoryItem(const std::string& message) {
  std::vector<Text>& items = S().History_Items;
  // An empty list has no slot to fill, and size() - 1 below would wrap around.
  if (items.empty()) return;
  std::string entry = "Month " + std::to_string(S().Month) + ": " + message;
  for (const Text& item : items)
    if (item && *item == entry) return;
  // Shifts from the end so that no entry is overwritten before it is moved. The list keeps its
  // length: the newest goes into slot 0 and the last one falls out.
  for (size_t k = items.size() - 1; k >= 1; --k) items[k] = std::move(items[k - 1]);
  items[0] = std::move(entry);
}

namespace {

// Refuses a second callback for the same panel, so two modules claiming one panel fail at setup
// instead of one silently replacing the other.
void Install(std::array<std::function<void()>, panel::kCount>& table, int index, std::function<void()> fn,
             const char* what) {
  if (index < 0 || index >= panel::kCount) throw std::logic_error("no panel " + std::to_string(index));
  if (table[static_cast<size_t>(index)]) {
    throw std::logic_error("panel " + std::to_string(index) + " has " + what + " already");
  }
  table[static_cast<size_t>(index)] = std::move(fn);
}

// An unknown index or an empty slot does nothing, unlike Install, which throws on a bad index.
void Run(const std::array<std::function<void()>, panel::kCount>& table, int index) {
  if (index >= 0 && index < panel::kCount && table[static_cast<size_t>(index)])
    table[static_cast<size_t>(index)]();
}

}  // namespace

void GamePlay::SetPanelRefresh(int index, std::function<void()> refresh) {
  Install(refreshes_, index, std::move(refresh), "a refresh");
}
void GamePlay::SetPanelOpener(int index, std::function<void()> open) {
  Install(openers_, index, std::move(open), "an opener");
}
void GamePlay::SetPanelCloser(int index, std::function<void()> close) {
  Install(closers_, index, std::move(close), "a closer");
}
void GamePlay::RefreshPanel(int index) { Run(refreshes_, index); }
void GamePlay::OpenPanel(int index) { Run(openers_, index); }
void GamePlay::ClosePanel(int index) { Run(closers_, index); }

// Hands the list over and leaves an empty one, so each notice is delivered once.
std::vector<std::string> GamePlay::TakeNotices() { return std::exchange(notices_, {}); }

// The table is static, so the returned span stays valid after the call.
std::span<const CommandOf<GamePlay>> GamePlay::Commands() {
  static constexpr CommandOf<GamePlay> kCommands[] = {
      {"GamePlay.StartGameNow", &GamePlay::StartGameNow},
      {"GamePlay.MoveToNextMonth", &GamePlay::MoveToNextMonth},
      {"GamePlay.NoticePanelOn", &GamePlay::NoticePanelOn},
      {"GamePlay.CalculateIncomes", &GamePlay::CalculateIncomes},
      {"GamePlay.CalculateExpenses", &GamePlay::CalculateExpenses},
      {"GamePlay.StocksPrices", &GamePlay::StocksPrices},
      {"GamePlay.AuctionValuesChange", &GamePlay::AuctionValuesChange},
      {"GamePlay.BankInterestRate", &GamePlay::BankInterestRate},
      {"GamePlay.TaxiCabValuesChange", &GamePlay::TaxiCabValuesChange},
      {"GamePlay.AllPanelsOff", &GamePlay::AllPanelsOff},
      {"GamePlay.MainPanelUI", &GamePlay::MainPanelUI},
      {"GamePlay.BusinessPanelOn", &GamePlay::BusinessPanelOn},
      {"GamePlay.ShopPanelOn", &GamePlay::ShopPanelOn},
      {"GamePlay.CashAds", &GamePlay::CashAds},
  };
  return kCommands;
}

}  // namespace vantorel
