// The month's steps, each a few lines over the rules, and the two totals as loops over the figures.
#include <array>
#include <type_traits>

#include "engine/EntrySums.h"
#include "engine/MonthFigures.h"
#include "platform/Arith.h"
#include "platform/Random.h"
#include "rules/Bank.h"
#include "rules/Career.h"
#include "rules/CourseRoles.h"
#include "rules/Homes.h"
#include "rules/Possessions.h"
#include "rules/Shares.h"
#include "rules/Taxi.h"
#include "state/Entries.h"
#include "state/GameSystems.h"
#include "state/Rows.h"
#include "state/SavedState.h"

namespace vantorel {

namespace {

#define FIGURE(name, type, total, incomeRow, expenseRow)                                      \
  static_assert(MonthTotal::total != MonthTotal::kExpense32 || std::is_same_v<type, int32_t>, \
                #name ": a figure of the 32-bit partial sum is 32-bit");
#include "engine/MonthTerms.def"

// Income steps.
void CalculateSalaryIncome(const MonthInputs& in) { in.m.CurrentJobIncome = rules::Salary(in.s, in.cat); }
void CalculateInterestIncome(const MonthInputs& in) {
  in.m.BankInterestIncome = rules::Interest(in.s.Cash_in_Bank);
}
void CalculateTotalFollowers(const MonthInputs& in) {
  in.m.TotalFollowers = rules::TotalFollowers(in.s, in.cat);
}
// Drawn once a month, from the follower total.
void CalculateSocialMediaIncome(const MonthInputs& in) {
  if (!rules::SocialMediaOpen(in.s)) {
    in.m.SocialMediaIncome = 0;
    return;
  }
  if (in.m.SMI_Calculated) return;
  CalculateTotalFollowers(in);
  const float r = in.random.Range(0.001f, 0.0025f);
  in.m.SMI_Calculated = true;
  in.m.SocialMediaIncome = TruncToInt32(r * static_cast<float>(in.m.TotalFollowers));
}
void CalculateRareItemsIncome(const MonthInputs& in) {
  const rules::PossessionRule& rare = rules::kPossessions[rules::kRareItems];
  in.m.RareItemsIncome = rules::SumOwned<int64_t>(rare, in.s, in.cat, rare.income);
}
void CalculateAssetsIncome(const MonthInputs& in) {
  in.m.AssetsIncome =
      in.entries ? in.entries->SumOfMonthly(EntrySums::kAssets, in.s.Assets) : SumOfMonthly(in.s.Assets);
}
// Counted once a month, and only with the investing course.
void CalculateDividendsIncome(const MonthInputs& in) {
  if (!Flag(in.s.Course_Completed, course_role::kInvesting)) {
    in.m.DividendsIncome = 0;
    return;
  }
  if (in.m.DI_Calculated) return;
  in.m.DividendsIncome = rules::Dividends(in.s, in.cat);
  in.m.DI_Calculated = true;
}
void CalculateTaxiCabIncome(const MonthInputs& in) {
  in.m.TaxiCabIncome = rules::taxi::MonthOfOwned(in.s, in.cat).fares;
}

// Expense steps.
void CalculateFoodExpense(const MonthInputs& in) { in.m.CurrentFoodExpense = rules::FoodCost(in.s, in.cat); }
void CalculateClothesExpense(const MonthInputs& in) {
  in.m.CurrentClothesExpense = rules::ClothesCost(in.s, in.cat);
}
void CalculateCourseExpense(const MonthInputs& in) {
  in.m.CurrentCourseExpense = rules::CourseCost(in.s, in.cat);
}
void CalculateCurrentHome(const MonthInputs& in) { HomeFigures(in, Sub32(in.s.Current_Home, 1)); }
void CalculateHomeMortgage(const MonthInputs& in) {
  in.m.HomeMortgageExpense = rules::MonthlyMortgagePayment(in.s);
}
void CalculateCarsExpenses(const MonthInputs& in) {
  in.m.CarsExpenses = rules::Upkeep<int32_t>(rules::kCars, in.s, in.cat);
}
void CalculateBikesExpenses(const MonthInputs& in) {
  in.m.BikesExpenses = rules::Upkeep<int32_t>(rules::kBikes, in.s, in.cat);
}
void CalculateBoatsExpenses(const MonthInputs& in) {
  in.m.BoatsExpenses = rules::Upkeep<int32_t>(rules::kBoats, in.s, in.cat);
}
void CalculatePlanesExpenses(const MonthInputs& in) {
  in.m.PlanesExpenses = rules::Upkeep<int64_t>(rules::kPlanes, in.s, in.cat);
}
void CalculatePetsExpenses(const MonthInputs& in) {
  in.m.PetsExpenses = rules::Upkeep<int32_t>(rules::kPets, in.s, in.cat);
}
void CalculateCamerasExpenses(const MonthInputs& in) {
  in.m.CamerasExpenses = rules::Upkeep<int32_t>(rules::kCameras, in.s, in.cat);
}
void CalculateHealthExpenses(const MonthInputs& in) { in.m.HealthExpenses = rules::HealthCost(in.s); }
void CalculateGymExpenses(const MonthInputs& in) { in.m.GymExpenses = rules::GymCost(in.s); }
void CalculateSocialMediaExpenses(const MonthInputs& in) {
  in.m.SocialPicsExpenses = rules::SocialPicsCost(in.s);
  in.m.SocialVideosExpenses = rules::SocialVideosCost(in.s);
}
void CalculateLiabilitiesExpenses(const MonthInputs& in) {
  in.m.LiabilitiesExpenses = in.entries ? in.entries->SumOfMonthly(EntrySums::kLiabilities, in.s.Liabilities)
                                         : SumOfMonthly(in.s.Liabilities);
}
void CalculateTaxiCabExpenses(const MonthInputs& in) {
  in.m.TaxiCabExpenses = rules::taxi::MonthOfOwned(in.s, in.cat).costs;
}

constexpr std::array<StepInfo, static_cast<size_t>(MonthStep::kCount)> kSteps = {{
#define STEP(name, model, console) {#name, StepModel::model, console, MonthStep::k##name},
#include "engine/MonthTerms.def"
}};

constexpr std::array<void (*)(const MonthInputs&), static_cast<size_t>(MonthStep::kCount)> kRun = {{
#define STEP(name, model, console) &name,
#include "engine/MonthTerms.def"
}};

}  // namespace

std::span<const StepInfo> MonthSteps() { return kSteps; }

void RunStep(MonthStep step, const MonthInputs& in) { kRun[static_cast<size_t>(step)](in); }

void HomeFigures(const MonthInputs& in, int32_t num) {
  if (num >= 0) {
    const int32_t rent = rules::Rent(in.cat, num);
    in.m.CurrentHomeRent = Flag(in.s.Home_Owned, num) ? 0 : rent;
    in.m.CurrentHomeRunningExpense = rules::RunningCost(rent);
  }
  in.m.HomeRentIncome = rules::OwnedRentIncome(in.s, in.cat, num);
}

int64_t SumIncome(const MonthFigures& m) {
  int64_t total = 0;
  VisitFigures(m, [&total](const FigureInfo& info, const auto& figure) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(figure)>, bool>)
      if (info.total == MonthTotal::kIncome) total = SaturatingAdd64(total, figure);
  });
  return total;
}

int64_t SumExpenses(const MonthFigures& m) {
  // The first terms in a 32-bit sum that wraps, as the game always summed them; then the rest in 64 bits, which
  // stop at the limit instead of wrapping.
  int32_t partial = 0;
  VisitFigures(m, [&](const FigureInfo& info, const auto& figure) {
    if constexpr (std::is_same_v<std::decay_t<decltype(figure)>, int32_t>)
      if (info.total == MonthTotal::kExpense32) partial = Add32(partial, figure);
  });
  int64_t total = partial;
  VisitFigures(m, [&](const FigureInfo& info, const auto& figure) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(figure)>, bool>)
      if (info.total == MonthTotal::kExpense64) total = SaturatingAdd64(total, figure);
  });
  return total;
}

}  // namespace vantorel
