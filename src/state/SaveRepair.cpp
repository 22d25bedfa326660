#include "state/SaveRepair.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "state/Entries.h"

namespace vantorel {

namespace {

constexpr int kPricesPerHistory = 12;
// The start notice names this many repairs; the rest are counted.
constexpr size_t kNoticeLines = 3;

// How the player knows each saved field, in record order; `plural` picks "were" over "was".
struct Words {
  std::string_view noun;
  bool plural;
};
constexpr Words kFieldWords[] = {
    {"your assets", true},
    {"your loans", true},
    {"the homes you own", true},
    {"your home mortgage", false},
    {"your home debts", true},
    {"your work experience", false},
    {"your completed courses", true},
    {"your equipment", false},
    {"your cars", true},
    {"your bikes", true},
    {"your boats", true},
    {"your planes", true},
    {"your pets", true},
    {"your shares", true},
    {"the share prices", true},
    {"the prices you paid for shares", true},
    {"your cameras", true},
    {"your rare items", true},
    {"your history", false},
    {"your food", false},
    {"your clothes", true},
    {"the home you live in", false},
    {"your job", false},
    {"your course", false},
    {"your course's months", true},
    {"the month", false},
    {"your cash", false},
    {"your bank balance", false},
    {"your name", false},
    {"your health insurance", false},
    {"your gym membership", false},
    {"your insurance months", true},
    {"your gym months", true},
    {"your charity", false},
    {"your followers", true},
    {"your photo uploads", true},
    {"your video uploads", true},
    {"the bank's rate", false},
    {"your auction fee", false},
    {"the auction's sale", false},
    {"the auction's month", false},
    {"the auction's offer", false},
    {"the auction's price", false},
    {"the auction's down payment", false},
    {"the auction's bank payment", false},
    {"the auction's income", false},
    {"your taxi permit", false},
    {"your taxi offices", true},
    {"your taxi garages", true},
    {"your cabs", true},
    {"the taxi fares", true},
    {"the taxi drivers' salaries", true},
    {"the taxi fuel costs", true},
};
static_assert(std::size(kFieldWords) == kSavedFieldCount);

const FieldInfo& Info(SavedField f) { return kSavedFields[static_cast<size_t>(f)]; }
const Words& WordsOf(SavedField f) { return kFieldWords[static_cast<size_t>(f)]; }

std::string Capitalised(std::string_view s) {
  std::string out(s);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// "1 cab", "2 cabs".
std::string Count(int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A name from the catalogue, or "<kind> <row>" when there is none to ask.
std::string RowName(const GameSystems* catalogue, const std::vector<std::string> GameSystems::*table, int64_t row,
                    std::string_view kind) {
  if (catalogue) {
    const auto& names = catalogue->*table;
    if (row >= 0 && static_cast<uint64_t>(row) < names.size() && !names[static_cast<size_t>(row)].empty())
      return names[static_cast<size_t>(row)];
  }
  return std::string(kind) + " " + std::to_string(row);
}

void Note(RepairReport& report, SavedField f, std::string what) {
  report.repaired.push_back({std::string(Info(f).stateName), std::string(Info(f).memberName), std::move(what)});
}

void Tell(RepairReport& report, std::string sentence) {
  if (std::find(report.told.begin(), report.told.end(), sentence) == report.told.end())
    report.told.push_back(std::move(sentence));
}

// "Your cars could not be read from your save and were reset."
void TellLost(RepairReport& report, SavedField f) {
  const Words& w = WordsOf(f);
  if (f == SavedField::Stocks_Owned_Price) {
    Tell(report, "The share prices could not be read from your save and were drawn afresh.");
    return;
  }
  Tell(report, Capitalised(w.noun) + " could not be read from your save and " + (w.plural ? "were" : "was") +
                   " reset.");
}

bool IsDecimal(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  const size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view("0") : s.substr(dot + 1);
  auto digits = [](std::string_view d) {
    if (d.empty()) return false;
    for (char c : d)
      if (c < '0' || c > '9') return false;
    return true;
  };
  return digits(whole) && digits(fraction);
}

bool IsTaxiArray(const FieldInfo& f) {
  return f.IsArray() && f.index > static_cast<int>(SavedField::Taxi_Cab_Permit);
}

std::string LengthProblem(size_t have, int expected) {
  return "length " + std::to_string(have) + ", expected " + std::to_string(expected);
}

// `loaded` is the record's value, const to copy from or not to move from: a record the caller gives up hands
// its lists to the mirror, and only the state's copy is made.
template <bool kListsToState, class T, class Loaded>
void Apply(const FieldInfo& f, Loaded& loaded, bool present, T& state, T& mirror, RepairReport& report) {
  static_assert(std::is_same_v<std::remove_const_t<Loaded>, T>);
  const auto field = static_cast<SavedField>(f.index);
  // state = mirror = loaded, the mirror taking the record's value when it may
  auto take = [&] {
    if constexpr (std::is_const_v<Loaded>) {
      state = mirror = loaded;
    } else if constexpr (kListsToState && std::is_same_v<T, std::vector<std::string>>) {
      state = std::move(loaded);  // the mirror's is given by the caller
    } else {
      mirror = std::move(loaded);
      state = mirror;
    }
  };
  auto repaired = [&](std::string what) {
    Note(report, field, std::move(what) + ": reset");
    TellLost(report, field);
  };
  if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    // A list that is absent keeps the empty list the store starts with.
    if (present)
      take();
    else
      repaired("absent");
  } else if constexpr (requires { loaded.size(); } && !std::is_same_v<T, Text>) {
    const auto expected = static_cast<size_t>(f.length);
    if (IsTaxiArray(f)) {
      if (present && loaded.size() == expected) {
        take();
        return;
      }
      state = T(expected);
      repaired(present ? LengthProblem(loaded.size(), f.length) : "absent");
      return;
    }
    if (!present) {
      // Absent is treated like a wrong length: every array of the state keeps its length from load on.
      state = T(expected);
      repaired("absent");
      return;
    }
    const size_t have = loaded.size();  // before the record's value is moved
    take();
    if (have != expected) {
      state = T(expected);
      repaired(LengthProblem(have, f.length));
    }
  } else {
    take();
    if (!present) repaired("absent");
  }
}

// A text of the file as a report quotes it: at most 40 bytes, control characters and bytes beyond ASCII
// written as \xNN, so a hostile save cannot drive the terminal that prints the report.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  for (size_t i = 0; i < std::min(text.size(), kShown); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7f || c == '\\' || c == '"') {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

std::string EntryAt(size_t i, const std::string& text) { return "entry " + std::to_string(i) + " " + Quoted(text); }

// Keeps the entries that `readable` accepts, reporting the others as dropped; returns the index each kept
// entry had in the file, which the report uses.
template <class Readable>
std::vector<size_t> DropUnreadable(std::vector<std::string>& entries, SavedField field, const char* kind,
                                   Readable readable, RepairReport& report) {
  std::vector<std::string> kept;
  std::vector<size_t> from;
  kept.reserve(entries.size());
  from.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (readable(entries[i])) {
      kept.push_back(std::move(entries[i]));
      from.push_back(i);
      continue;
    }
    Note(report, field, EntryAt(i, entries[i]) + " is not " + kind + ": dropped");
  }
  entries = std::move(kept);
  return from;
}

// A city's taxi business as the game can make it: garages and cabs only with an office, at most 50 garages
// and 250 cabs, and no more cabs than five a garage holds. Garages are kept before cabs where they disagree.
void RepairTaxiBusiness(SavedState& s, RepairReport& report, const GameSystems* catalogue) {
  constexpr int32_t kMaxGarages = 50, kMaxCabs = 250, kCabsPerGarage = 5;
  const size_t cities =
      std::min({s.Taxi_Cab_Office_Owned.size(), s.Taxi_Cab_Garages.size(), s.Taxi_Cab_Cars.size()});
  for (size_t i = 0; i < cities; ++i) {
    int32_t& garages = s.Taxi_Cab_Garages[i];
    int32_t& cabs = s.Taxi_Cab_Cars[i];
    const std::string city = "city " + std::to_string(i) + ": ";
    const std::string name = RowName(catalogue, &GameSystems::Names_Cities, static_cast<int64_t>(i), "city");
    if (!s.Taxi_Cab_Office_Owned[i]) {
      if (garages != 0 || cabs != 0) {
        Note(report, SavedField::Taxi_Cab_Garages,
             city + std::to_string(garages) + " garages and " + std::to_string(cabs) +
                 " cabs without an office, removed");
        Tell(report, "Taxi garages and cabs in " + name + " had no office and were removed.");
        garages = cabs = 0;
      }
      continue;
    }
    if (garages < 0 || garages > kMaxGarages) {
      const int32_t kept = std::clamp(garages, 0, kMaxGarages);
      Note(report, SavedField::Taxi_Cab_Garages, city + std::to_string(garages) + " garages, kept " + std::to_string(kept));
      Tell(report, name + " had " + std::to_string(garages) + " taxi garages; it has " + std::to_string(kept) + " now.");
      garages = kept;
    }
    if (cabs < 0 || cabs > kMaxCabs) {
      const int32_t kept = std::clamp(cabs, 0, kMaxCabs);
      Note(report, SavedField::Taxi_Cab_Cars, city + std::to_string(cabs) + " cabs, kept " + std::to_string(kept));
      Tell(report, name + " had " + std::to_string(cabs) + " cabs; it has " + std::to_string(kept) + " now.");
      cabs = kept;
    }
    if (cabs > garages * kCabsPerGarage) {
      const int32_t kept = garages * kCabsPerGarage;
      Note(report, SavedField::Taxi_Cab_Cars,
           city + std::to_string(cabs) + " cabs in " + std::to_string(garages) + " garages, kept " +
               std::to_string(kept));
      const int32_t removed = cabs - kept;
      Tell(report, Count(removed, "cab", "cabs") + " in " + name + " had no garage and " +
                       (removed == 1 ? "was" : "were") + " removed.");
      cabs = kept;
    }
  }
}

// Only one home can be under mortgage; a save with more (hand-edited or damaged) keeps the first.
void KeepOneHomeMortgage(SavedState& state, RepairReport& report, const GameSystems* catalogue) {
  int mortgaged = 0;
  int first = -1;
  for (size_t h = 0; h < state.Home_Mortgage.size(); ++h) {
    if (!state.Home_Mortgage[h]) continue;
    if (mortgaged++ == 0) {
      first = static_cast<int>(h);
    } else {
      state.Home_Mortgage[h] = false;
    }
  }
  if (mortgaged > 1) {
    Note(report, SavedField::Home_Mortgage,
         std::to_string(mortgaged) + " homes under mortgage; kept the first (home " + std::to_string(first) + ")");
    Tell(report, std::to_string(mortgaged) + " homes were under mortgage; only " +
                     RowName(catalogue, &GameSystems::Names_Home, first, "home") + " still is.");
  }
}

// Values the game never writes, put back in range: counts and debts below 0 become 0, floats that are not
// finite become 0 (the bank's rate: the new game's), selectors that point at no row become 0 ("none").
void RepairRanges(SavedState& s, RepairReport& report, const GameSystems* catalogue, float newGameRate) {
  auto count = [&](SavedField f, auto& v) {
    if (v >= 0) return;
    Note(report, f, std::to_string(v) + " is below 0: now 0");
    const Words& w = WordsOf(f);
    Tell(report, Capitalised(w.noun) + (w.plural ? " were" : " was") + " below zero and " +
                     (w.plural ? "are" : "is") + " now 0.");
    v = 0;
  };
  auto counts = [&](SavedField f, std::vector<int32_t>& v) {
    int bad = 0;
    size_t first = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i] >= 0) continue;
      if (bad++ == 0) first = i;
      v[i] = 0;
    }
    if (bad == 0) return;
    Note(report, f, std::to_string(bad) + " of " + std::to_string(v.size()) + " below 0 (first: element " +
                        std::to_string(first) + "): now 0");
    const Words& w = WordsOf(f);
    Tell(report, "Some of " + std::string(w.noun) + (w.plural ? " were" : " was") + " below zero and " +
                     (w.plural ? "are" : "is") + " now 0.");
  };
  auto finite = [&](SavedField f, float& v, float fallback) {
    if (std::isfinite(v)) return;
    Note(report, f, std::string(std::isnan(v) ? "NaN" : "infinite") + ": now " + (fallback == 0 ? "0" : "the new game's"));
    const Words& w = WordsOf(f);
    Tell(report, Capitalised(w.noun) + (w.plural ? " were" : " was") + " not a number and " +
                     (w.plural ? "were" : "was") + " reset.");
    v = fallback;
  };
  // A selector of a row + 1 (0 none) over `rows` rows; Current_Food holds the row itself.
  auto selector = [&](SavedField f, int32_t& v, int64_t lowest, int64_t highest) {
    if (v >= lowest && v <= highest) return;
    Note(report, f, std::to_string(v) + " is not a row (" + std::to_string(lowest) + " to " +
                        std::to_string(highest) + "): now 0");
    Tell(report, Capitalised(WordsOf(f).noun) + " was not in the game and was cleared.");
    v = 0;
  };

  counts(SavedField::Home_Liability, s.Home_Liability);
  counts(SavedField::Worked_Jobs, s.Worked_Jobs);
  counts(SavedField::Stocks_Owned, s.Stocks_Owned);
  counts(SavedField::Taxi_Cab_Income, s.Taxi_Cab_Income);
  counts(SavedField::Taxi_Cab_Driver_Salary, s.Taxi_Cab_Driver_Salary);
  counts(SavedField::Taxi_Cab_Fuel, s.Taxi_Cab_Fuel);
  count(SavedField::Current_Course_Time, s.Current_Course_Time);
  count(SavedField::Month, s.Month);
  count(SavedField::Cash_in_Bank, s.Cash_in_Bank);
  count(SavedField::Health_Time, s.Health_Time);
  count(SavedField::Gym_Time, s.Gym_Time);
  count(SavedField::Charity, s.Charity);
  count(SavedField::Followers, s.Followers);
  count(SavedField::Social_Pics, s.Social_Pics);
  count(SavedField::Social_Videos, s.Social_Videos);
  count(SavedField::Auction_Month, s.Auction_Month);
  count(SavedField::Auction_Asset_Cost, s.Auction_Asset_Cost);
  count(SavedField::Auction_Asset_DownPayment, s.Auction_Asset_DownPayment);

  {
    int bad = 0;
    for (float& p : s.Stocks_Avg_Price) {
      if (std::isfinite(p)) continue;
      ++bad;
      p = 0;
    }
    if (bad > 0) {
      Note(report, SavedField::Stocks_Avg_Price, std::to_string(bad) + " not finite: now 0");
      Tell(report, "Some of the prices you paid for shares were not numbers and are now 0.");
    }
  }
  finite(SavedField::Bank_Interest_Rate, s.Bank_Interest_Rate, std::isfinite(newGameRate) ? newGameRate : 0.0f);
  finite(SavedField::Auction_Asset_BankPayment, s.Auction_Asset_BankPayment, 0);
  finite(SavedField::Auction_Asset_Income, s.Auction_Asset_Income, 0);

  auto rows = [&](const std::vector<std::string> GameSystems::*table, size_t fallback) -> int64_t {
    return static_cast<int64_t>(catalogue ? std::min(fallback, (catalogue->*table).size()) : fallback);
  };
  selector(SavedField::Current_Home, s.Current_Home, 0, rows(&GameSystems::Names_Home, s.Home_Owned.size()));
  selector(SavedField::Current_Job, s.Current_Job, 0, rows(&GameSystems::Names_Jobs, s.Worked_Jobs.size()));
  selector(SavedField::Current_Course, s.Current_Course, 0,
           rows(&GameSystems::Names_Courses, s.Course_Completed.size()));
  if (catalogue) {
    selector(SavedField::Current_Clothes, s.Current_Clothes, 0,
             static_cast<int64_t>(catalogue->Names_Clothes.size()));
    selector(SavedField::Current_Food, s.Current_Food, 0, static_cast<int64_t>(catalogue->Names_Food.size()) - 1);
    selector(SavedField::Auction_Asset_Num, s.Auction_Asset_Num, 0,
             static_cast<int64_t>(catalogue->Names_Assets.size()) - 1);
  } else {
    count(SavedField::Current_Clothes, s.Current_Clothes);
    count(SavedField::Current_Food, s.Current_Food);
    count(SavedField::Auction_Asset_Num, s.Auction_Asset_Num);
  }
}

}  // namespace

std::string RepairReport::Notice() const {
  if (told.empty()) return {};
  std::string out = "Your saved game was put right:";
  const size_t shown = told.size() <= kNoticeLines + 1 ? told.size() : kNoticeLines;
  for (size_t i = 0; i < shown; ++i) out += "\n" + told[i];
  if (shown < told.size()) out += "\nAnd " + std::to_string(told.size() - shown) + " more.";
  return out;
}

std::vector<std::string> RepairReport::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(repaired.size());
  for (const Item& item : repaired) lines.push_back(item.member + ": " + item.what);
  return lines;
}

namespace {

// Every entry's figures, in order, when all of them parse (a loan's fourth field must be its asset's key too).
bool ReadAll(const std::vector<std::string>& texts, bool loans, std::vector<EntryFigures>& out) {
  out.clear();
  out.reserve(texts.size());
  for (const std::string& t : texts) {
    const std::optional<Entry> e = ParseEntry(t);
    if (!e || (loans && !ParseAssetKey(e->last))) return false;
    out.push_back({e->asset, e->Monthly()});
  }
  return true;
}

// The figures of the entries of `texts` that parse, each read once, and where each stood in the file (left
// empty when that is where it stands now). A save the game wrote has nothing to drop, and its entries are read
// once instead of once to judge and again to use.
std::vector<EntryFigures> ReadableEntries(std::vector<std::string>& texts, bool loans, SavedField field,
                                          const char* kind, std::vector<size_t>& at, RepairReport& report) {
  std::vector<EntryFigures> out;
  if (ReadAll(texts, loans, out)) return out;
  at = DropUnreadable(
      texts, field, kind,
      [loans](const std::string& t) {
        const auto e = ParseEntry(t);
        return e && (!loans || ParseAssetKey(e->last));
      },
      report);
  ReadAll(texts, loans, out);
  return out;
}

}  // namespace

void RepairEntries(SavedState& state, RepairReport& report, const GameSystems* catalogue) {
  const size_t assetsInFile = state.Assets.size(), loansInFile = state.Liabilities.size();
  std::vector<size_t> assetAt, loanAt;
  std::vector<EntryFigures> assets =
      ReadableEntries(state.Assets, false, SavedField::Assets, "an asset entry", assetAt, report);
  std::vector<EntryFigures> loans =
      ReadableEntries(state.Liabilities, true, SavedField::Liabilities, "a liability entry", loanAt, report);
  auto inFile = [](const std::vector<size_t>& at, size_t i) { return at.empty() ? i : at[i]; };
  // A readable entry's fourth field (it holds no "|"), and its text before it: the first three fields and
  // their bars.
  auto last = [](const std::string& text) { return std::string_view(text).substr(text.rfind('|') + 1); };
  auto head = [](const std::string& text) { return std::string_view(text).substr(0, text.rfind('|') + 1); };
  if (state.Assets.size() < assetsInFile)
    Tell(report, Count(static_cast<int64_t>(assetsInFile - state.Assets.size()), "saved asset", "saved assets") +
                     " could not be read and " + (assetsInFile - state.Assets.size() == 1 ? "was" : "were") +
                     " removed.");
  if (state.Liabilities.size() < loansInFile)
    Tell(report,
         Count(static_cast<int64_t>(loansInFile - state.Liabilities.size()), "saved loan", "saved loans") +
             " could not be read and " + (loansInFile - state.Liabilities.size() == 1 ? "was" : "were") +
             " removed.");

  // Each loan claims the first unclaimed asset entry it would link to. The linkable entries (a flag that is
  // neither "yes" nor "no" counts as "yes" here, since a loan may stand behind it) are indexed once by their
  // first three fields, in file order; since every loan of a key claims that key's entries in order, the first
  // unclaimed one is always the next in its list.
  constexpr size_t kNone = SIZE_MAX;
  struct Linkable {
    std::string_view key;
    size_t hash = 0;
    size_t next = kNone;  // the key's first unclaimed entry
    size_t last = kNone;  // its last entry, where the next one found is chained
  };
  // Each linkable entry's next one of the same key, in file order: one list of them all, where a list of its
  // own for every key that repeats was an allocation each.
  std::vector<size_t> sameKey(state.Assets.size(), kNone);
  std::vector<Linkable> groups;
  groups.reserve(state.Assets.size());
  // The keys by open addressing: a table of at least twice as many slots as entries, each the index of a key's
  // group. One small allocation, where a map's node for every key was most of the repair's time.
  constexpr size_t kEmpty = kNone;
  size_t slots = 16;
  while (slots < 2 * state.Assets.size()) slots *= 2;
  std::vector<size_t> table(slots, kEmpty);
  const std::hash<std::string_view> hasher;
  // The slot holding `key`'s group, or the empty one where it would go.
  auto slotOf = [&](std::string_view key, size_t hash) -> size_t& {
    for (size_t at = hash & (slots - 1);; at = (at + 1) & (slots - 1)) {
      size_t& slot = table[at];
      if (slot == kEmpty || (groups[slot].hash == hash && groups[slot].key == key)) return slot;
    }
  };
  std::vector<bool> linkable(state.Assets.size(), false);
  for (size_t i = 0; i < state.Assets.size(); ++i) {
    if (last(state.Assets[i]) == kFreeFlag) continue;
    linkable[i] = true;
    // The first three fields and the bars between them: the entry's text up to its last "|".
    const std::string_view withBar = head(state.Assets[i]);
    const std::string_view key = withBar.substr(0, withBar.size() - 1);
    const size_t hash = hasher(key);
    size_t& slot = slotOf(key, hash);
    if (slot == kEmpty) {
      slot = groups.size();
      groups.emplace_back();
      groups.back().key = key;
      groups.back().hash = hash;
    }
    Linkable& l = groups[slot];
    (l.last == kNone ? l.next : sameKey[l.last]) = i;
    l.last = i;
  }
  std::vector<bool> claimed(state.Assets.size(), false);
  std::vector<size_t> orphanLoans;
  std::string key;
  for (size_t k = 0; k < state.Liabilities.size(); ++k) {
    const std::string& text = state.Liabilities[k];
    const AssetKey asset = *ParseAssetKey(last(text));
    const std::string_view assetText = std::string_view(text).substr(0, text.find('|'));
    key.assign(assetText).append(1, '|').append(asset.costText).append(1, '|').append(asset.rateText);
    const size_t slot = slotOf(key, hasher(key));
    if (slot == kEmpty || groups[slot].next == kNone) {
      orphanLoans.push_back(k);
      continue;
    }
    Linkable& l = groups[slot];
    claimed[l.next] = true;
    l.next = sameKey[l.next];
  }
  groups.clear();  // their keys point into the texts changed below

  // A flag set below leaves the first three fields, and so the figures, as they were.
  report.assetFigures = std::move(assets);
  report.loanFigures = std::move(loans);

  for (size_t k : orphanLoans)
    Note(report, SavedField::Liabilities,
         EntryAt(inFile(loanAt, k), state.Liabilities[k]) + " has no asset entry: kept, paying it frees none");
  int flagSet = 0, freed = 0;
  std::string freedName;
  for (size_t i = 0; i < state.Assets.size(); ++i) {
    if (!linkable[i]) continue;
    // Copied only when it changes: an entry as it should be, the common case, costs no text. The same first
    // three fields with the new flag, as WithLast writes it.
    const std::string& now = state.Assets[i];
    auto withFlag = [&](std::string_view flag) { return std::string(head(now)).append(flag); };
    if (claimed[i] && last(now) != kMortgagedFlag) {
      const std::string text = std::exchange(state.Assets[i], withFlag(kMortgagedFlag));
      Note(report, SavedField::Assets, EntryAt(inFile(assetAt, i), text) + " has a loan on it: flag set to yes");
      ++flagSet;
    } else if (!claimed[i]) {
      const std::string text = std::exchange(state.Assets[i], withFlag(kFreeFlag));
      Note(report, SavedField::Assets, EntryAt(inFile(assetAt, i), text) + " has no loan on it: flag set to no");
      if (freed++ == 0)
        freedName = RowName(catalogue, &GameSystems::Names_Assets, report.assetFigures[i].asset, "asset");
    }
  }

  if (freed == 1)
    Tell(report, "The loan on your " + freedName + " no longer exists: it can be sold again.");
  else if (freed > 1)
    Tell(report, "The loans on " + std::to_string(freed) + " of your assets no longer exist: they can be sold again.");
  if (flagSet > 0)
    Tell(report, Count(flagSet, "asset", "assets") + " under a loan " + (flagSet == 1 ? "was" : "were") +
                     " not marked as mortgaged; now " + (flagSet == 1 ? "it is." : "they are."));
  if (!orphanLoans.empty())
    Tell(report, Count(static_cast<int64_t>(orphanLoans.size()), "loan has", "loans have") +
                     " no asset behind " + (orphanLoans.size() == 1 ? "it" : "them") +
                     "; still owed, paying frees nothing.");
}

bool IsPriceHistory(const Text& text) {
  if (!text) return false;
  std::string_view rest = *text;
  for (int i = 0; i < kPricesPerHistory; ++i) {
    const size_t bar = rest.find('|');
    const bool last = i == kPricesPerHistory - 1;
    if (last != (bar == std::string_view::npos)) return false;
    if (!IsDecimal(rest.substr(0, bar))) return false;
    if (!last) rest.remove_prefix(bar + 1);
  }
  return true;
}

namespace {

template <bool kListsToState = false, class Record>
RepairReport ApplyRecord(Record& record, SavedState& state, SavedState& mirror, const GameSystems* catalogue) {
  RepairReport report;
  const float newGameRate = mirror.Bank_Interest_Rate;
  for (const std::string& name : record.unknownMembers)
    report.repaired.push_back({"", Quoted(name), "not a member of the game's record: ignored"});
#define FIELD(State, member, Kind, Len)                                         \
  Apply<kListsToState>(kSavedFields[static_cast<int>(SavedField::State)], record.values.State, \
        record.present[static_cast<size_t>(SavedField::State)], state.State, mirror.State, report);
#include "state/SavedFields.def"
#undef FIELD
  // An absent list is empty (the store's list at process start); the other is still repaired against it, so an
  // asset marked as under a loan that no longer exists is freed.
  if (record.present[static_cast<size_t>(SavedField::Assets)] ||
      record.present[static_cast<size_t>(SavedField::Liabilities)])
    RepairEntries(state, report, catalogue);
  KeepOneHomeMortgage(state, report, catalogue);
  RepairTaxiBusiness(state, report, catalogue);
  RepairRanges(state, report, catalogue, newGameRate);

  bool pricesRepaired = false;
  for (const auto& item : report.repaired)
    pricesRepaired = pricesRepaired || item.field == "Stocks_Owned_Price";
  if (pricesRepaired) {
    report.needFreshStockPrices = true;
    return report;
  }
  // A new game's file (month 0, as the first start writes it) holds no price histories yet: the game start
  // draws them for every new game, so there is nothing to repair.
  if (state.Month == 0) return report;
  int bad = 0;
  int first = -1;
  for (size_t i = 0; i < state.Stocks_Owned_Price.size(); ++i) {
    if (IsPriceHistory(state.Stocks_Owned_Price[i])) continue;
    if (bad++ == 0) first = static_cast<int>(i);
  }
  if (bad > 0) {
    report.needFreshStockPrices = true;
    Note(report, SavedField::Stocks_Owned_Price,
         std::to_string(bad) + " of " + std::to_string(state.Stocks_Owned_Price.size()) +
             " texts are not price histories (first: element " + std::to_string(first) + "): drawn afresh");
    TellLost(report, SavedField::Stocks_Owned_Price);
  }
  return report;
}

}  // namespace

RepairReport ApplyLoadedRecord(const PlayerData& record, SavedState& state, SavedState& mirror,
                               const GameSystems* catalogue) {
  return ApplyRecord(record, state, mirror, catalogue);
}

RepairReport ApplyLoadedRecord(PlayerData&& record, SavedState& state, SavedState& mirror,
                               const GameSystems* catalogue) {
  return ApplyRecord(record, state, mirror, catalogue);
}

RepairReport ApplyLoadedRecordListsToState(PlayerData&& record, SavedState& state, SavedState& mirror,
                                           const GameSystems* catalogue) {
  return ApplyRecord<true>(record, state, mirror, catalogue);
}

}  // namespace vantorel
