// The monthly income terms and the follower total.
#include "engine/CourseRoles.h"
#include "engine/GamePlay.h"
#include "platform/Arith.h"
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
  total = SaturatingAdd64(total, CurrentJobIncome);
  total = SaturatingAdd64(total, SocialMediaIncome);
  total = SaturatingAdd64(total, HomeRentIncome);
  total = SaturatingAdd64(total, RareItemsIncome);
  total = SaturatingAdd64(total, AssetsIncome);
  total = SaturatingAdd64(total, DividendsIncome);
  total = SaturatingAdd64(total, TaxiCabIncome);
  TotalIncome = total;
}

void GamePlay::CalculateSalaryIncome() {
  const int32_t job = S().Current_Job;
  // Jobs are numbered from 1 and rows from 0, so job 3 reads row 2; zero or less means no job and
  // no salary.
  CurrentJobIncome = job <= 0 ? 0 : RowOr(cat_.Salary_Jobs, int64_t{job} - 1);
}

void GamePlay::CalculateInterestIncome() {
  const int64_t bank = S().Cash_in_Bank;
  // A balance under 1000 earns nothing, and the fraction is dropped: 1000 gives 1.5, paid as 1.
  BankInterestIncome = bank < 1000 ? 0 : TruncToInt64(static_cast<float>(bank) * 0.0015f);
}

void GamePlay::CalculateSocialMediaIncome() {
  if (!Flag(S().Course_Completed, course_role::kSocialMedia)) {
    SocialMediaIncome = 0;
    return;
  }
  // The random rate is drawn once and kept until the flag is cleared; without this, every return
  // to the main screen would show a new income.
  if (SMI_Calculated) return;
  CalculateTotalFollowers();
  const float r = random_.Range(0.001f, 0.0025f);
  SMI_Calculated = true;
  // With 10000 followers this comes to roughly 10 to 25.
  SocialMediaIncome = TruncToInt32(r * static_cast<float>(TotalFollowers));
}

void GamePlay::CalculateTotalFollowers() {
  const SavedState& s = S();
  // No clothes or home chosen yet (selector 0) adds nothing.
  int32_t total = s.Followers;
  // Food is read by its selector directly, while clothes and home count from 1, hence the minus
  // one in the next two lines.
  total = Add32(total, RowOr(cat_.Food_Followers, s.Current_Food));
  total = Add32(total, RowOr(cat_.Clothes_Followers, int64_t{s.Current_Clothes} - 1));
  total = Add32(total, RowOr(cat_.Home_Followers, int64_t{s.Current_Home} - 1));
  auto addOwned = [&](const std::vector<bool>& owned, const std::vector<int32_t>& amounts, auto perItem) {
    for (size_t i = 0; i < owned.size(); ++i)
      if (owned[i]) total = Add32(total, perItem(RowOr(amounts, static_cast<int64_t>(i))));
  };
  addOwned(s.Cars_Owned, cat_.Cars_Amount, [](int32_t a) { return Mul32(a, 10); });
  addOwned(s.Boats_Owned, cat_.Boats_Amount, [](int32_t a) { return Mul32(a, 10); });
  // Bikes are divided rather than multiplied, in whole numbers: an amount of 250 adds 2 followers,
  // and one under 100 adds none.
  addOwned(s.Bikes_Owned, cat_.Bikes_Amount, [](int32_t a) { return a / 100; });
  addOwned(s.Planes_Owned, cat_.Planes_Amount, [](int32_t a) { return Mul32(a, 100); });
  addOwned(s.Pets_Owned, cat_.Pets_Amount, [](int32_t a) { return Mul32(a, 10); });
  addOwned(s.RareItems_Owned, cat_.RareItems_Amount, [](int32_t a) { return Mul32(a, 10000); });
  TotalFollowers = total;
}

void GamePlay::CalculateRareItemsIncome() {
  const SavedState& s = S();
  int64_t sum = 0;
  // Each owned item pays 1000 times its amount, multiplied in 64 bits since an amount of 3000000
  // would already pass the 32-bit range.
  for (size_t i = 0; i < s.RareItems_Owned.size(); ++i)
    if (s.RareItems_Owned[i])
      sum = Add64(sum, Mul64(RowOr(cat_.RareItems_Amount, static_cast<int64_t>(i)), 1000));
  RareItemsIncome = sum;
}

void GamePlay::CalculateAssetsIncome() { AssetsIncome = SumOfMonthly(S().Assets); }

void GamePlay::CalculateDividendsIncome() {
  const SavedState& s = S();
  if (!Flag(s.Course_Completed, course_role::kInvesting)) {
    DividendsIncome = 0;
    return;
  }
  if (DI_Calculated) return;
  DividendsIncome = 0;
  // Dividends fall in months 24, 36 and so on; month 12 fails the first test. In other months the
  // term stays 0, and the flag is set all the same.
  if (s.Month >= 13 && s.Month % 12 == 0) {
    // Rows 0 to 6 pay no dividend.
    for (size_t k = 7; k < s.Stocks_Owned_Price.size(); ++k) {
      const int32_t held = RowOr(s.Stocks_Owned, static_cast<int64_t>(k));
      if (held < 1) continue;
      const int32_t dividend = k < cat_.StockRecords.size() ? cat_.StockRecords[k].dividend : 0;
      DividendsIncome = Add64(DividendsIncome, Mul32(dividend, held));
    }
  }
  DI_Calculated = true;
}

void GamePlay::CalculateTaxiCabIncome() {
  const SavedState& s = S();
  int32_t sum = 0;
  for (size_t i = 0; i < s.Taxi_Cab_Office_Owned.size(); ++i) {
    if (!s.Taxi_Cab_Office_Owned[i]) continue;
    const auto row = static_cast<int64_t>(i);
    // An amount of 50 makes a price of 50000; a divisor of 200 gives 250 per car, and 4 cars bring
    // 1000. Dividing before multiplying drops the remainder once per car.
    const int32_t price = Mul32(RowOr(cat_.City_Office_Amount, row), 1000);
    sum = Add32(sum, Mul32(Div32(price, RowOr(s.Taxi_Cab_Income, row)), RowOr(s.Taxi_Cab_Cars, row)));
  }
  TaxiCabIncome = sum;
}

}  // namespace vantorel
