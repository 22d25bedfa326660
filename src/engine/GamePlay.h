#pragma once
// The engine: game start, the frame step, the month advance, the monthly money, the market moves, the notice,
// the history, and showing and hiding panels. Panel openers, refreshes and controllers live in the modules.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/AdHooks.h"
#include "engine/Commands.h"
#include "engine/EntrySums.h"
#include "engine/MonthFigures.h"
#include "engine/PanelTable.h"
#include "engine/PriceHistories.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"

namespace vantorel {

class GamePlay {
 public:
  // Binds its labels and buttons by id ("GamePlay.Date" ...); a missing one is a ContentError.
  GamePlay(GameSaveLoad& store, const GameSystems& catalogue, Scene& scene, RandomSource& random,
           AdHooks& ads);
  // With no advertising until a module installs it (SetAds).
  GamePlay(GameSaveLoad& store, const GameSystems& catalogue, Scene& scene, RandomSource& random);
  GamePlay(const GamePlay&) = delete;
  GamePlay& operator=(const GamePlay&) = delete;
  // Its argument-free operations, as the console and the buttons name them ("GamePlay.MoveToNextMonth").
  static std::span<const CommandOf<GamePlay>> Commands();

  Scene::Handle PlayerNamePanel, P_Name, NoticeText, anim, MoveTimerText, NextMonthButton, MainText;
  Scene::Handle TotalIncomeUI = Scene::kNone, TotalExpenseUI = Scene::kNone, Profit, TotalCash, Date;

  float MoveTimer = 10, MainTextTimer = 20;
  int32_t MainTextNums = 0;
  // The month's money: every income and expense term and the totals (MonthTerms.def).
  MonthFigures month;
  int64_t AdsCashLow = 0, AdsCashMedium = 0, AdsCashHigh = 0;

  // Shared by every controller of this game, kept here once per game rather than process-wide.
  int32_t LastPanelOn = 0;
  int64_t TotalAssetsValue = 0, TotalLiabilityValue = 0;
  int32_t DirectDepositPercent = 0;

  // Game start and month advance.
  void StartGameNow();
  // The entries' figures as the load read them, so that the start's sums do not parse them again.
  void SeedEntrySums(const RepairReport& loaded);
  void FrameStep(float frameSeconds, bool backKeyDown);
  void MoveToNextMonth();
  void NoticePanelOn();
  void ShowNotice(std::string message);  // NoticeText = message, then NoticePanelOn
  void RecordHistoryItem(const std::string& message);

  // The month's figures: every income step then the total, every expense step then the total, or one step.
  void CalculateIncomes();
  void CalculateExpenses();
  void Calculate(MonthStep step);
  // Makes home `num` the one lived in and counts its rent and running cost; a notice tells of it when asked.
  void CalculateHome(int32_t num, bool newNotice);

  // Market moves; DrawNewStockHistories gives every company fresh histories, as a new game draws them.
  void StocksPrices();
  void AuctionValuesChange();
  void BankInterestRate();
  void TaxiCabValuesChange();
  void DrawNewStockHistories();

  // Screens: hiding every panel, the two hubs, the back key and the main screen's status line.
  void AllPanelsOff();
  void MainPanelUI();
  void BusinessPanelOn();
  void ShopPanelOn();
  void ApplyBackKey();

  // The ad offers' reward sizes, and the controller that computes them and runs the interstitial countdown.
  void CashAds() { ads_->CashAds(); }
  void SetAds(AdHooks& ads) { ads_ = &ads; }
  AdHooks& Ads() { return *ads_; }

  // Work a module runs every frame after the engine's own step; one whose look changes with time gives `until`,
  // the frame time until it next changes what is shown (infinity: not before the state), so a rest wakes for it.
  void OnFrame(std::function<void(float)> step, std::function<double()> until = {}) {
    frameSteps_.push_back({std::move(step), std::move(until)});
  }
  double SecondsUntilChange() const;  // until the timers or a step change the screen; infinity: only input

  // Each panel's refresh, installed once by the module that owns the panel; openers and the controllers of
  // other panels run it by index. A panel nobody refreshes yet shows what it shows.
  void SetPanelRefresh(int index, std::function<void()> refresh);
  void RefreshPanel(int index);
  // Each panel's opener and closer as the panel table runs them, so a controller acts as the buttons would.
  void SetPanelOpener(int index, std::function<void()> open);
  void SetPanelCloser(int index, std::function<void()> close);
  void OpenPanel(int index);
  void ClosePanel(int index);

  // The notices shown since the last call, oldest first; only the newest kMaxPendingNotices are kept.
  std::vector<std::string> TakeNotices();
  static constexpr size_t kMaxPendingNotices = 100;

  void ShowPanel(int index);
  void HidePanel(int index);

 private:
  SavedState& S() { return store_.state; }
  // Parts of the month advance: the job's requirements, the cash, the month-end card.
  bool JobRequirementsRefuse();
  void SettleCash(int64_t income, int64_t expenses);
  void ShowMonthEnd(int64_t income, int64_t expenses, int64_t cashChange, int64_t banked);
  void AdvanceCourse();
  void GrowFollowers();
  // Company `row`'s next price from its current one (nothing read: its lowest), with the month's draws.
  float NextStockPrice(size_t row, std::optional<float> current);
  std::string DrawStockHistory(size_t row);

  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  RandomSource& random_;
  AdHooks noAds_;
  AdHooks* ads_;
  std::array<std::function<void()>, panel::kCount> refreshes_, openers_, closers_;
  struct FrameStepEntry { std::function<void(float)> step; std::function<double()> until; };
  std::vector<FrameStepEntry> frameSteps_;
  std::vector<std::string> notices_;
  PriceHistories prices_;  // the share histories' current prices, between months
  struct StockMove {
    bool history = false;          // the text read as a history
    std::optional<float> current;  // its current price, if that read
    float next = 0;
  };
  std::vector<StockMove> stockMoves_;  // the month's moves, kept to spare an allocation a month
  EntrySums entrySums_;    // the assets' and loans' monthly sums, between changes of their texts
  std::vector<int32_t> auctionLeft_, auctionAvailable_;  // the auction's counts, kept to spare allocations
  // The month-end card and its texts, found once (kNone in a layout without them).
  Scene::Handle monthEnd_, monthEndTitle_, monthEndChange_, monthEndDetail_;
  std::string textScratch_;  // the month's status texts are built here, then copied into their elements
};

}  // namespace vantorel
