#pragma once
// The engine: game start, the frame step, the month advance, the monthly money, the market moves, the notice,
// the history, and showing and hiding panels. Panel openers, refreshes and controllers live in the modules.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AdHooks.h"
#include "engine/PanelTable.h"
#include "engine/PriceHistories.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"

namespace vantorel {

class GamePlay {
 public:
  // Binds the controller's labels and buttons by their ids ("GamePlay.Date" ...); a missing one is a
  // ContentError.
  GamePlay(GameSaveLoad& store, const GameSystems& catalogue, Scene& scene, RandomSource& random,
           AdHooks& ads);
  // With no advertising until a module installs it (SetAds).
  GamePlay(GameSaveLoad& store, const GameSystems& catalogue, Scene& scene, RandomSource& random);
  GamePlay(const GamePlay&) = delete;
  GamePlay& operator=(const GamePlay&) = delete;

  // Screen elements.
  Scene::Handle PlayerNamePanel, P_Name, NoticeText, anim, MoveTimerText, NextMonthButton, MainText;
  Scene::Handle TotalIncomeUI = Scene::kNone, TotalExpenseUI = Scene::kNone, Profit, TotalCash, Date;

  float MoveTimer = 10;
  float MainTextTimer = 20;
  int32_t MainTextNums = 0;

  // Income terms.
  int64_t TotalIncome = 0;
  int32_t CurrentJobIncome = 0;
  int32_t HomeRentIncome = 0;
  int64_t BankInterestIncome = 0;
  int32_t SocialMediaIncome = 0;
  bool SMI_Calculated = false;
  int64_t RareItemsIncome = 0;  // 64-bit like rare items' prices: a few owned at once pass 32 bits
  int64_t AssetsIncome = 0;
  int64_t DividendsIncome = 0;
  bool DI_Calculated = false;
  int32_t TaxiCabIncome = 0;

  // Expense terms.
  int64_t TotalExpenses = 0;
  int32_t CurrentCourseExpense = 0;
  int32_t CurrentFoodExpense = 0;
  int32_t CurrentClothesExpense = 0;
  int32_t CurrentHomeRent = 0;
  int32_t CurrentHomeRunningExpense = 0;
  int32_t HomeMortgageExpense = 0;
  int32_t CarsExpenses = 0;
  int32_t BikesExpenses = 0;
  int32_t BoatsExpenses = 0;
  int64_t PlanesExpenses = 0;
  int32_t PetsExpenses = 0;
  int32_t CamerasExpenses = 0;
  int32_t HealthExpenses = 0;
  int32_t GymExpenses = 0;
  int32_t SocialPicsExpenses = 0;
  int32_t SocialVideosExpenses = 0;
  int64_t LiabilitiesExpenses = 0;
  int32_t TaxiCabExpenses = 0;

  int64_t AdsCashLow = 0, AdsCashMedium = 0, AdsCashHigh = 0;

  // Shared by every controller of this game, kept here once per game rather than process-wide.
  int32_t LastPanelOn = 0;
  int32_t TotalFollowers = 0;
  int64_t TotalAssetsValue = 0;
  int64_t TotalLiabilityValue = 0;
  int32_t DirectDepositPercent = 0;

  // Game start and month advance.
  void StartGameNow();
  void FrameStep(float frameSeconds, bool backKeyDown);
  void MoveToNextMonth();
  void NoticePanelOn();
  void ShowNotice(std::string message);  // NoticeText = message, then NoticePanelOn
  void RecordHistoryItem(const std::string& message);

  // Income model.
  void CalculateIncomes();
  void CalculateSalaryIncome();
  void CalculateInterestIncome();
  void CalculateSocialMediaIncome();
  void CalculateRareItemsIncome();
  void CalculateAssetsIncome();
  void CalculateDividendsIncome();
  void CalculateTaxiCabIncome();
  void CalculateTotalFollowers();

  // Expense model.
  void CalculateExpenses();
  void CalculateFoodExpense();
  void CalculateClothesExpense();
  void CalculateCourseExpense();
  void CalculateHome(int32_t num, bool newNotice);
  void CalculateHomeMortgage();
  void CalculateCarsExpenses();
  void CalculateBikesExpenses();
  void CalculateBoatsExpenses();
  void CalculatePlanesExpenses();
  void CalculatePetsExpenses();
  void CalculateCamerasExpenses();
  void CalculateHealthExpenses();
  void CalculateGymExpenses();
  void CalculateSocialMediaExpenses();
  void CalculateLiabilitiesExpenses();
  void CalculateTaxiCabExpenses();

  // Market moves.
  void StocksPrices();
  void AuctionValuesChange();
  void BankInterestRate();
  void TaxiCabValuesChange();
  // Fresh twelve-price histories for every company, as a new game draws them.
  void DrawNewStockHistories();

  // Screens: hiding every panel, the two hubs, the back key and the main screen's status line.
  void AllPanelsOff();
  void MainPanelUI();
  void BusinessPanelOn();
  void ShopPanelOn();
  void ApplyBackKey();

  // Reward sizes of the ad offers; computed by the advertising feature through its hooks.
  void CashAds() { ads_->CashAds(); }
  // The advertising feature's controller takes over the interstitial countdown and the offers.
  void SetAds(AdHooks& ads) { ads_ = &ads; }
  AdHooks& Ads() { return *ads_; }

  // Work a module runs every frame, after the engine's own step (the ad controller's timer, a showing's
  // countdown), in the order installed.
  void OnFrame(std::function<void(float)> step) { frameSteps_.push_back(std::move(step)); }

  // Each panel's refresh, installed once by the module that owns the panel; openers and the controllers of
  // other panels run it by index. A panel nobody refreshes yet shows what it shows.
  void SetPanelRefresh(int index, std::function<void()> refresh);
  void RefreshPanel(int index);
  // Each panel's opener and closer as the panel table runs them (the screens module installs them), so a
  // controller can close its panel or open another exactly as its button would.
  void SetPanelOpener(int index, std::function<void()> open);
  void SetPanelCloser(int index, std::function<void()> close);
  void OpenPanel(int index);
  void ClosePanel(int index);

  // The notices shown since the last call, oldest first: the newest kMaxPendingNotices of them, so that a front
  // end that never takes them (the desktop game) does not gather them for ever.
  std::vector<std::string> TakeNotices();
  static constexpr size_t kMaxPendingNotices = 100;

 public:
  // Shared by the panel controllers.
  void ShowPanel(int index);
  void HidePanel(int index);
  Scene& GetScene() { return scene_; }
  const GameSystems& Catalogue() const { return cat_; }
  GameSaveLoad& Store() { return store_; }
  RandomSource& Random() { return random_; }

 private:
  SavedState& S() { return store_.state; }
  // Step 5 of the month advance: the current job's gym, follower and equipment requirements.
  bool JobRequirementsRefuse();
  void SettleCash(int64_t income, int64_t expenses);
  // The month-end card: the month's change of the cash in hand, with what came in and went out.
  void ShowMonthEnd(int64_t income, int64_t expenses, int64_t cashChange, int64_t banked);
  void AdvanceCourse();
  void GrowFollowers();
  void MoveStockOneMonth(size_t row);
  std::string DrawStockHistory(size_t row);

  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  RandomSource& random_;
  AdHooks noAds_;
  AdHooks* ads_;
  std::array<std::function<void()>, panel::kCount> refreshes_, openers_, closers_;
  std::vector<std::function<void(float)>> frameSteps_;
  std::vector<std::string> notices_;
  PriceHistories prices_;  // the share histories' current prices, between months
};

}  // namespace vantorel
