#pragma once
// The two kinds of entry the state keeps as text, read and written here only.
//   asset entry      "asset|cost|income rate|mortgaged flag"      3|800|0.0125|yes
//   liability entry  "asset|debt|payment rate|cost,income rate"   3|600|0.01|800,0.0125
// Both are four fields joined by "|": an asset number, whole dollars, a monthly rate, and a fourth field. A loan
// finds its asset by comparing texts (its fourth field holds the asset's cost and rate as written), so a writer
// that keeps a field copies its text unchanged and never reformats it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

inline constexpr std::string_view kMortgagedFlag = "yes";
inline constexpr std::string_view kFreeFlag = "no";

// An entry of either kind: the four field texts and the three numbers they hold. The views point into the
// entry's text, so they live as long as that text stays unchanged.
struct Entry {
  std::string_view assetText, amountText, rateText, last;
  int32_t asset = 0;
  int32_t amount = 0;  // the asset's cost, or the loan's debt
  float rate = 0;      // the asset's income rate, or the loan's payment rate

  // rate × amount in single precision, truncated: the asset's monthly income or the loan's payment.
  int32_t Monthly() const;
  // Asset entries: the flag.
  bool Mortgaged() const { return last == kMortgagedFlag; }
  bool Free() const { return last == kFreeFlag; }
};

// What the month reads of an entry that parses: its asset number and Entry::Monthly(). The load's repair reads
// every entry anyway and hands these on, so a large save's entries are not parsed again at start.
struct EntryFigures {
  int32_t asset = 0;
  int32_t monthly = 0;
};

// What an entry that does not parse reads as where it must still be shown: no asset (-1), 0 dollars, rate 0.
Entry UnreadableEntry();

// Four fields whose first three are an int32, an int32 and a float written in the game's plain forms; nullopt
// for anything else (a damaged or hand-edited entry).
std::optional<Entry> ParseEntry(std::string_view text);

// A liability entry's fourth field split at its one ",": the cost text and the income-rate text of its asset.
struct AssetKey {
  std::string_view costText, rateText;
};
std::optional<AssetKey> ParseAssetKey(std::string_view last);

// A rate as entries write it: the shortest text that reads back to the same float, "." for the decimal mark.
std::string RateText(float rate);

// A new asset entry.
std::string MakeAssetEntry(int32_t asset, int32_t cost, float incomeRate, bool mortgaged);
// A new liability entry on the asset entry `asset`, its key copied from that entry's texts.
std::string MakeLiabilityEntry(const Entry& asset, int32_t debt, float paymentRate);
// The entry with its first three fields as they were and `last` as the fourth: an asset's new flag.
std::string WithLast(const Entry& entry, std::string_view last);
// The entry with a new amount in plain digits and the other fields as they were: a loan after a part payment.
std::string WithAmount(const Entry& entry, int32_t amount);

// The linking rule: the index of the first asset entry whose first three fields equal, as texts, the loan's
// asset number and the two parts of its key, and whose flag is "yes"; nullopt if there is none. An entry that
// does not parse is nobody's asset.
std::optional<size_t> FindLoanAsset(const std::vector<std::string>& assets, const Entry& loan);

// The sum of rate × amount over the entries, each truncated as Entry::Monthly; an entry that does not parse
// counts 0.
int64_t SumOfMonthly(const std::vector<std::string>& entries);

}  // namespace vantorel
