// The monthly income terms and the follower total.
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "rules/Bank.h"
#include "rules/Career.h"
#include "rules/CourseRoles.h"
#include "rules/Possessions.h"
#include "rules/Shares.h"
#include "rules/Taxi.h"
#include "state/Entries.h"
#include "state/Rows.h"

namespace vantorel {

void GamePlay::CalculateIncomes() {
  CalculateSalaryIncome();
  CalculateInterestIncome();
  CalculateSocialMediaIncome();
  CalculateRareItemsIncome();
  CalculateAssetsIncome();
  CalculateDividendsIncome();
  CalculateTaxiCabIncome();
  int64_t total = BankInterestIncome;
  total = Add64(total, CurrentJobIncome);
  total = Add64(total, SocialMediaIncome);
  total = Add64(total, HomeRentIncome);
  total = Add64(total, RareItemsIncome);
  total = Add64(total, AssetsIncome);
  total = Add64(total, DividendsIncome);
  total = Add64(total, TaxiCabIncome);
  TotalIncome = total;
}

void GamePlay::CalculateSalaryIncome() { CurrentJobIncome = rules::Salary(S(), cat_); }

void GamePlay::CalculateInterestIncome() { BankInterestIncome = rules::Interest(S().Cash_in_Bank); }

void GamePlay::CalculateSocialMediaIncome() {
  if (!rules::SocialMediaOpen(S())) {
    SocialMediaIncome = 0;
    return;
  }
  if (SMI_Calculated) return;
  CalculateTotalFollowers();
  const float r = random_.Range(0.001f, 0.0025f);
  SMI_Calculated = true;
  SocialMediaIncome = TruncToInt32(r * static_cast<float>(TotalFollowers));
}

void GamePlay::CalculateTotalFollowers() { TotalFollowers = rules::TotalFollowers(S(), cat_); }

void GamePlay::CalculateRareItemsIncome() {
  const rules::PossessionRule& rare = rules::kPossessions[rules::kRareItems];
  RareItemsIncome = rules::SumOwned<int64_t>(rare, S(), cat_, rare.income);
}

void GamePlay::CalculateAssetsIncome() { AssetsIncome = SumOfMonthly(S().Assets); }

void GamePlay::CalculateDividendsIncome() {
  if (!Flag(S().Course_Completed, course_role::kInvesting)) {
    DividendsIncome = 0;
    return;
  }
  if (DI_Calculated) return;
  DividendsIncome = rules::Dividends(S(), cat_);
  DI_Calculated = true;
}

void GamePlay::CalculateTaxiCabIncome() { TaxiCabIncome = rules::taxi::MonthOfOwned(S(), cat_).fares; }

}  // namespace vantorel
