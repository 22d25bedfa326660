// The month's cache of the entries' sums: after any change of the texts it gives what reading every text
// afresh gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/EntrySums.h"
#include "state/Entries.h"
#include "state/SaveRepair.h"

namespace vantorel::testing {
namespace {

void ExpectFresh(EntrySums& sums, const std::vector<std::string>& texts) {
  ASSERT_EQ(sums.SumOfMonthly(EntrySums::kAssets, texts), SumOfMonthly(texts));
  const auto& rows = sums.Rows(EntrySums::kAssets, texts);
  ASSERT_EQ(rows.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto e = ParseEntry(texts[i]);
    ASSERT_EQ(rows[i].parsed, e.has_value()) << texts[i];
    if (e) {
      ASSERT_EQ(rows[i].asset, e->asset) << texts[i];
    }
  }
}

TEST(EntrySums, EveryKindOfChangeReadsAsAFreshSum) {
  EntrySums sums;
  std::vector<std::string> texts = {"3|800|0.0125|yes", "1|500|0.01|no"};
  ExpectFresh(sums, texts);
  const struct {
    const char* what;
    void (*edit)(std::vector<std::string>&);
  } kEdits[] = {
      {"a digit changed in place, same length", [](auto& t) { t[0][2] = '9'; }},
      {"a row added", [](auto& t) { t.push_back("2|100000|0.02|no"); }},
      {"the middle row changed in place, between unchanged ones", [](auto& t) { t[1][0] = '2'; }},
      {"two rows swapped", [](auto& t) { std::swap(t[0], t[2]); }},
      {"a row made unreadable", [](auto& t) { t[1] = "1|5x0|0.01|no"; }},
      {"a row emptied", [](auto& t) { t[1].clear(); }},
      {"an empty row filled", [](auto& t) { t[1] = "4|70|0.5|no"; }},
      {"the first row removed", [](auto& t) { t.erase(t.begin()); }},
      {"a rate past 32 bits of monthly pay", [](auto& t) { t[0] = "1|2147483647|3|no"; }},
      {"every row removed", [](auto& t) { t.clear(); }},
      {"rows again, the same length as before", [](auto& t) { t = {"3|800|0.0125|yes", "1|500|0.01|no"}; }},
  };
  for (const auto& e : kEdits) {
    SCOPED_TRACE(e.what);
    e.edit(texts);
    ExpectFresh(sums, texts);
    ExpectFresh(sums, texts);  // and again, from the cache
  }
}

// Seeded from the load's repair, which drops entries it cannot read and rewrites flags: the rows are what a
// fresh read of the repaired texts gives, and a text changed after is read afresh.
TEST(EntrySums, ASeededCacheGivesWhatAFreshReadGives) {
  SavedState s;
  s.Assets = {"3|800|0.0125|yes", "garbage", "5|900|0.01|yes", "7|1200|0.02|maybe", "2|100|0.5|no"};
  s.Liabilities = {"3|600|0.01|800,0.0125", "5|900|0.01", "9|100|0.01|100,0.01", "7|50|0.03|1200,0.02"};
  RepairReport report;
  RepairEntries(s, report);
  ASSERT_FALSE(report.repaired.empty());  // the texts were changed and some refused
  EntrySums sums;
  sums.Seed(EntrySums::kAssets, s.Assets, report.assetFigures);
  sums.Seed(EntrySums::kLiabilities, s.Liabilities, report.loanFigures);
  ExpectFresh(sums, s.Assets);
  EXPECT_EQ(sums.SumOfMonthly(EntrySums::kLiabilities, s.Liabilities), SumOfMonthly(s.Liabilities));
  s.Assets[0] = "3|800|0.5|yes";
  ExpectFresh(sums, s.Assets);

  // Figures that do not fit the texts (one short) are not taken.
  EntrySums other;
  std::vector<EntryFigures> short_ = report.assetFigures;
  short_.pop_back();
  other.Seed(EntrySums::kAssets, s.Assets, short_);
  ExpectFresh(other, s.Assets);
}

TEST(EntrySums, TheTwoListsAreKeptApart) {
  EntrySums sums;
  const std::vector<std::string> assets = {"3|800|0.0125|yes"}, loans = {"3|600|0.01|800,0.0125"};
  EXPECT_EQ(sums.SumOfMonthly(EntrySums::kAssets, assets), SumOfMonthly(assets));
  EXPECT_EQ(sums.SumOfMonthly(EntrySums::kLiabilities, loans), SumOfMonthly(loans));
  EXPECT_EQ(sums.SumOfMonthly(EntrySums::kAssets, assets), SumOfMonthly(assets));
}

}  // namespace
}  // namespace vantorel::testing
