/*
 * Turns the goals' JSON into checked goals, packs them for the content cache and unpacks them, and
 * works out what each measure comes to in a given state. Loading and decoding apply the same
 * limits to texts and targets, so a goal from either can be measured without further tests. The
 * measuring functions keep no state of their own: they read the saved state, the catalogue and the
 * engine's figures, and the memory a paid-off goal needs is left to the caller.
 */
#include "goals/GoalRules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/Arith.h"
#include "platform/CacheCodec.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/NumberFormat.h"
#include "rules/Homes.h"
#include "rules/Possessions.h"
#include "rules/Shares.h"
#include "rules/Taxi.h"
#include "state/Entries.h"
#include "state/Rows.h"

namespace vantorel::goals {

namespace {

using nlohmann::json;

// The table's size is also the bound DecodeGoals puts on a stored measure, so it needs one entry
// for each enumerator. With 23 entries the numbers 0 to 22 pass and 23 is refused; an enumerator
// added without its entry would be unknown by name and its number refused from the cache.
constexpr std::array<std::pair<std::string_view, Measure>, 23> kMeasures = {{
    {"hasJob", Measure::HasJob},
    {"salary", Measure::Salary},
    {"coursesCompleted", Measure::CoursesCompleted},
    {"homesOwned", Measure::HomesOwned},
    {"homeMortgageCleared", Measure::HomeMortgageCleared},
    {"loanCleared", Measure::LoanCleared},
    {"netWorth", Measure::NetWorth},
    {"followers", Measure::Followers},
    {"shopFamilies", Measure::ShopFamilies},
    {"carsOwned", Measure::CarsOwned},
    {"bikesOwned", Measure::BikesOwned},
    {"boatsOwned", Measure::BoatsOwned},
    {"planesOwned", Measure::PlanesOwned},
    {"petsOwned", Measure::PetsOwned},
    {"camerasOwned", Measure::CamerasOwned},
    {"rareItemsOwned", Measure::RareItemsOwned},
    {"taxiOffices", Measure::TaxiOffices},
    {"taxiCabs", Measure::TaxiCabs},
    {"auctionAssets", Measure::AuctionAssets},
    {"companiesHeld", Measure::CompaniesHeld},
    {"bankBalance", Measure::BankBalance},
    {"charity", Measure::Charity},
    {"months", Measure::Months},
}};

int64_t CountTrue(const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); }

int64_t CountPositive(const std::vector<int32_t>& v) {
  return std::count_if(v.begin(), v.end(), [](int32_t x) { return x > 0; });
}

int64_t Sum(const std::vector<int32_t>& v) {
  int64_t s = 0;
  for (int32_t x : v) s = Add64(s, x);
  return s;
}

// Runs before the goal has been checked, so it tests the id itself and falls back to the position
// in the list, counted from 0: a first goal without an id is "goal 0".
std::string GoalName(const json& g, size_t index) {
  if (g.is_object() && g.contains("id") && g["id"].is_string())
    return "goal \"" + g["id"].get<std::string>() + "\"";
  return "goal " + std::to_string(index);
}

}  // namespace

bool MeasureByName(std::string_view name, Measure* out) {
  for (const auto& [n, m] : kMeasures) {
    if (n != name) continue;
    *out = m;
    return true;
  }
  return false;
}

// The first fault throws, so a caller gets the whole list or none of it.
std::vector<Goal> LoadGoals(const std::filesystem::path& file, CacheSources* read) {
  std::string error;
  const auto bytes = ReadWholeFile(file, &error, 1024 * 1024);
  if (!bytes) throw ContentError(error);
  // Recorded before parsing, so the bytes are in `read` even when the content then proves faulty.
  if (read) read->emplace_back(file, std::string(bytes->begin(), bytes->end()));
  const std::string name = file.string();
  // The last argument turns the parser's exceptions off: bad text gives a discarded value, which
  // the next line turns into a ContentError with the file's name.
  json j = json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (j.is_discarded()) throw ContentError(name + ": not JSON");
  if (!j.is_object() || !j.contains("goals") || !j["goals"].is_array())
    throw ContentError(name + ": expected {\"goals\": [...]}");
  std::vector<Goal> goals;
  std::set<std::string> ids;
  for (size_t i = 0; i < j["goals"].size(); ++i) {
    const json& g = j["goals"][i];
    const std::string where = name + ": " + GoalName(g, i);
    // Has to come before the lookups below, as a const JSON value that is not an object cannot be
    // indexed by key.
    if (!g.is_object()) throw ContentError(where + ": expected an object");
    for (const char* key : {"id", "title", "measure"})
      if (!g.contains(key) || !g[key].is_string() || g[key].get<std::string>().empty())
        throw ContentError(where + ": \"" + key + "\" must be a text that is not empty");
    if (!g.contains("target") || !g["target"].is_number_integer() || g["target"].get<int64_t>() < 1)
      throw ContentError(where + ": \"target\" must be a whole number of 1 or more");
    Goal goal;
    goal.id = g["id"].get<std::string>();
    goal.title = g["title"].get<std::string>();
    goal.target = g["target"].get<int64_t>();
    if (!MeasureByName(g["measure"].get<std::string>(), &goal.measure))
      throw ContentError(where + ": unknown measure \"" + g["measure"].get<std::string>() + "\"");
    // The goal book files reached goals by id alone, so two goals sharing one would be marked
    // reached together.
    if (!ids.insert(goal.id).second) throw ContentError(where + ": the id is used twice");
    goals.push_back(std::move(goal));
  }
  if (goals.empty()) throw ContentError(name + ": no goals");
  return goals;
}

// The count comes first, then id, title, measure and target for each goal; DecodeGoals reads in
// just this order, so the two must change together. The measure is stored as its enumerator's
// number, so reordering Measure changes what bytes already written mean.
std::string EncodeGoals(const std::vector<Goal>& goals) {
  cache::Writer w;
  w.I32(static_cast<int32_t>(goals.size()));
  for (const Goal& g : goals) {
    w.Text(g.id);
    w.Text(g.title);
    w.I32(static_cast<int32_t>(g.measure));
    w.I64(g.target);
  }
  return std::move(w.Bytes());
}

std::optional<std::vector<Goal>> DecodeGoals(std::string_view bytes) {
  cache::Reader r(bytes);
  const int32_t n = r.I32();
  // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation: 40
  // bytes claiming a million goals are refused here. A count below 1 is refused as the load
  // refuses an empty list.
  if (!r.Ok() || n < 1 || static_cast<size_t>(n) > bytes.size()) return std::nullopt;
  std::vector<Goal> goals(static_cast<size_t>(n));
  for (Goal& g : goals) {
    g.id.assign(r.View());
    g.title.assign(r.View());
    const int32_t m = r.I32();
    g.target = r.I64();
    // What the load would refuse is refused here too.
    if (!r.Ok() || m < 0 || m >= static_cast<int32_t>(kMeasures.size()) || g.target < 1 || g.id.empty() ||
        g.title.empty())
      return std::nullopt;
    g.measure = static_cast<Measure>(m);
  }
  // Bytes left over after the last goal mean the count and the content disagree, so the whole list
  // is refused.
  if (!r.AtEnd()) return std::nullopt;
  return goals;
}

bool IsClearedMeasure(Measure m) { return m == Measure::HomeMortgageCleared || m == Measure::LoanCleared; }

// Each mortgage or loan on record counts as at least 1, so one with an amount of 0 still reads as
// owing and its goal waits until the record itself is gone. Two mortgages with liabilities of 0
// and 300 give 301. Loan texts that do not parse are skipped, and a measure of another kind gives
// 0.
int64_t Debt(Measure m, const SavedState& s) {
  int64_t debt = 0;
  if (m == Measure::HomeMortgageCleared) {
    for (size_t i = 0; i < s.Home_Mortgage.size(); ++i)
      if (s.Home_Mortgage[i])
        debt = SaturatingAdd64(debt, std::max<int64_t>(1, RowOr(s.Home_Liability, static_cast<int64_t>(i))));
  } else if (m == Measure::LoanCleared) {
    for (const std::string& text : s.Liabilities)
      if (const auto e = ParseEntry(text)) debt = SaturatingAdd64(debt, std::max<int64_t>(1, e->amount));
  }
  return debt;
}

int64_t MeasureValue(Measure m, const SavedState& s, const GameSystems& cat, const Figures& f) {
  switch (m) {
    case Measure::HasJob:
      return s.Current_Job > 0 ? 1 : 0;
    case Measure::Salary:
      // Job numbers start at 1 and rows at 0, so job 3 reads row 2; 0 means no job and never
      // reaches the lookup.
      return s.Current_Job > 0 ? RowOr(cat.Salary_Jobs, int64_t{s.Current_Job} - 1) : 0;
    case Measure::CoursesCompleted:
      return CountTrue(s.Course_Completed);
    case Measure::HomesOwned:
      return CountTrue(s.Home_Owned);
    case Measure::HomeMortgageCleared:
    case Measure::LoanCleared:
      return Debt(m, s);
    case Measure::NetWorth:
      return NetWorth(s, cat);
    case Measure::Followers:
      return f.totalFollowers;
    case Measure::ShopFamilies: {
      // A family counts once however much is owned from it: three cars and one boat give 2.
      int64_t n = 0;
      for (const std::vector<bool>* v : {&s.Cars_Owned, &s.Bikes_Owned, &s.Boats_Owned, &s.Planes_Owned,
                                         &s.Pets_Owned, &s.Cameras_Owned, &s.RareItems_Owned})
        if (CountTrue(*v) > 0) ++n;
      return n;
    }
    case Measure::CarsOwned:
      return CountTrue(s.Cars_Owned);
    case Measure::BikesOwned:
      return CountTrue(s.Bikes_Owned);
    case Measure::BoatsOwned:
      return CountTrue(s.Boats_Owned);
    case Measure::PlanesOwned:
      return CountTrue(s.Planes_Owned);
    case Measure::PetsOwned:
      return CountTrue(s.Pets_Owned);
    case Measure::CamerasOwned:
      return CountTrue(s.Cameras_Owned);
    case Measure::RareItemsOwned:
      return CountTrue(s.RareItems_Owned);
    case Measure::TaxiOffices:
      return CountTrue(s.Taxi_Cab_Office_Owned);
    case Measure::TaxiCabs:
      return Sum(s.Taxi_Cab_Cars);
    case Measure::AuctionAssets:
      return static_cast<int64_t>(s.Assets.size());
    case Measure::CompaniesHeld:
      return CountPositive(s.Stocks_Owned);
    case Measure::BankBalance:
      return s.Cash_in_Bank;
    case Measure::Charity:
      return s.Charity;
    case Measure::Months:
      return s.Month;
  }
  return 0;
}

double Progress(int64_t value, int64_t target) {
  // This test comes first, so a target below 1 never reaches the division. A value of 250 towards
  // 1000 gives 0.25.
  if (target < 1 || value >= target) return 1;
  if (value <= 0) return 0;
  return static_cast<double>(value) / static_cast<double>(target);
}

// Everything owned at what it sells for, as the game's own rules value it, less everything owed; the sums
// stop at the 64-bit limit instead of wrapping.
int64_t NetWorth(const SavedState& s, const GameSystems& cat) {
  int64_t total = SaturatingAdd64(s.Cash_in_Hand, s.Cash_in_Bank);
  for (const rules::PossessionRule& rule : rules::kPossessions)
    total = SaturatingAdd64(total, rules::SumOwned<int64_t>(rule, s, cat, rule.sale));
  for (size_t h = 0; h < s.Home_Owned.size(); ++h)
    if (s.Home_Owned[h])
      total = SaturatingAdd64(total, rules::HomeValue(rules::Rent(cat, static_cast<int64_t>(h))));
  for (size_t k = 0; k < s.Stocks_Owned.size(); ++k) {
    const int32_t held = s.Stocks_Owned[k];
    if (held < 1) continue;
    const float value =
        rules::HoldingValue(rules::CurrentPrice(RowOr(s.Stocks_Owned_Price, static_cast<int64_t>(k))), held);
    // Converting a float beyond the int64 range is undefined, so the range is tested first. 9.0e18
    // lies a little under the limit of about 9.22e18; a value from there up counts as the int64
    // maximum, and a negative one or NaN counts as 0.
    total = SaturatingAdd64(total, value >= 0 && value < 9.0e18f ? static_cast<int64_t>(value)
                                   : value > 0                   ? std::numeric_limits<int64_t>::max()
                                                                 : 0);
  }
  for (const std::string& text : s.Assets)
    if (const auto e = ParseEntry(text)) total = SaturatingAdd64(total, e->amount);
  for (int32_t city = 0; city < static_cast<int32_t>(s.Taxi_Cab_Office_Owned.size()); ++city) {
    // A city without an office adds nothing, whatever else the state holds for it.
    if (!s.Taxi_Cab_Office_Owned[static_cast<size_t>(city)]) continue;
    total = SaturatingAdd64(total, rules::taxi::BusinessValue(rules::taxi::OfficePrice(cat, city),
                                                              rules::taxi::HoldingsOf(s, city)));
  }
  // Debts enter the sum as negative amounts, widened to 64 bits before the minus. The recorded
  // amount is taken as it stands, without the minimum of 1 that Debt applies, so a mortgage of 0
  // takes nothing off.
  for (size_t i = 0; i < s.Home_Mortgage.size(); ++i)
    if (s.Home_Mortgage[i])
      total = SaturatingAdd64(total, -int64_t{RowOr(s.Home_Liability, static_cast<int64_t>(i))});
  for (const std::string& text : s.Liabilities)
    if (const auto e = ParseEntry(text)) total = SaturatingAdd64(total, -int64_t{e->amount});
  return total;
}

}  // namespace vantorel::goals
