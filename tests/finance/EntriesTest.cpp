// The asset and liability entries: one reader and writer for both, the text rule that ties a loan to its asset,
// and the load's repair of entries the game cannot read.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/NumberFormat.h"

#include "state/Entries.h"
#include "state/PlayerData.h"
#include "state/SaveRepair.h"

namespace vantorel {
namespace {

TEST(Entries, WritesTheFormsThatTheStateHolds) {
  EXPECT_EQ(MakeAssetEntry(3, 800, 0.0125f, true), "3|800|0.0125|yes");
  EXPECT_EQ(MakeAssetEntry(7, 1200, 0.02f, false), "7|1200|0.02|no");
  const auto asset = ParseEntry("3|800|0.0125|yes");
  ASSERT_TRUE(asset);
  // A loan starts with the first field of its asset, then has its own amount and rate, and ends
  // with the asset's amount and rate as the key that leads back to it.
  EXPECT_EQ(MakeLiabilityEntry(*asset, 600, 0.01f), "3|600|0.01|800,0.0125");
  // Rates in the range the market draws read back to the same float and write the same text twice.
  for (float rate : {0.0005f, 0.00083333335f, 0.0183333f, 0.025f, 0.03f}) {
    // The flag must be "no" here: the search for an 'e' below looks for an exponent in the rate,
    // and "yes" would contain that letter.
    const std::string text = MakeAssetEntry(1, 500, rate, false);
    const auto e = ParseEntry(text);
    ASSERT_TRUE(e) << text;
    EXPECT_EQ(e->rate, rate) << text;
    EXPECT_EQ(MakeAssetEntry(1, 500, e->rate, false), text);
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
  }
}

TEST(Entries, KeepTheTextOfTheFieldsTheyDoNotChange) {
  // A rate written with a trailing zero is not the game's form, but it is what the entry holds.
  const std::string asset = "3|0800|0.0120|yes";
  const auto a = ParseEntry(asset);
  ASSERT_TRUE(a);
  // The parsed entry holds both forms: the number 800 for sums and the text "0800" for writing it
  // back.
  EXPECT_EQ(a->amount, 800);
  EXPECT_EQ(WithLast(*a, kFreeFlag), "3|0800|0.0120|no");
  // The key copies the asset's own text. Writing it afresh from the numbers would give 800,0.012,
  // which no longer matches the asset.
  EXPECT_EQ(MakeLiabilityEntry(*a, 1001, 0.015f), "3|1001|0.015|0800,0.0120");
  const auto loan = ParseEntry("3|600|0.01|0800,0.0120");
  ASSERT_TRUE(loan);
  EXPECT_EQ(WithAmount(*loan, 1), "3|1|0.01|0800,0.0120");
  // "800" is not "0800": the link is by text.
  EXPECT_EQ(FindLoanAsset({"3|800|0.012|yes", asset}, *loan), size_t{1});
}

TEST(Entries, RefuseWhatIsNotFourFieldsOfTheirForms) {
  for (const char* bad : {"", "3|800|0.01", "3|800|0.01|no|x", "x|800|0.01|no", "3|8e2x|0.01|no", "3||0.01|no",
                          "3|800|rate|no", "3|99999999999|0.01|no", "3|800|nan|no", "3 |800|0.01|no", "3|800|0.01|no|",
                          "3|800||no", "3|800|.|no", "|800|0.01|no", "3|800|0.01.|no", "3|2147483648|0.01|no"})
    EXPECT_FALSE(ParseEntry(bad)) << bad;
  EXPECT_FALSE(ParseAssetKey("800"));
  EXPECT_FALSE(ParseAssetKey("800,0.01,2"));
  // The flag is whatever the fourth field says; only "yes" and "no" mean something.
  const auto odd = ParseEntry("3|800|0.01|maybe");
  ASSERT_TRUE(odd);
  EXPECT_FALSE(odd->Mortgaged());
  EXPECT_FALSE(odd->Free());
}

// An entry's numbers in the forms the game writes are read without the general parsers; every form, written or
// not, must read as those parsers read it, to the bit.
TEST(Entries, NumbersReadAsTheGeneralParsersReadThem) {
  auto expectSame = [](const std::string& asset, const std::string& amount, const std::string& rate) {
    const std::string text = asset + "|" + amount + "|" + rate + "|no";
    const auto a = fmt::ParseInt32(asset), m = fmt::ParseInt32(amount);
    const auto r = fmt::ParseFloat(rate);
    const auto e = ParseEntry(text);
    ASSERT_EQ(e.has_value(), a && m && r) << text;
    if (!e) return;
    EXPECT_EQ(e->asset, *a) << text;
    EXPECT_EQ(e->amount, *m) << text;
    EXPECT_EQ(std::bit_cast<uint32_t>(e->rate), std::bit_cast<uint32_t>(*r)) << text;
  };
  const char* ints[] = {"0",          "7",          "007",         "999999999", "1000000000", "2147483647",
                        "2147483648", "-1",         "+5",          "-0",        "",           "12a",
                        " 1",         "99999999999"};
  const char* rates[] = {"0.0125", "0.01", "0",       "0.020",   "1.",        ".5",     "1234567", "12345678",
                         "0.1",    "9.999999", "16777217", "1e3", "-0.5",     "+0.5",   "nan",     "inf",
                         "",       ".",     "1.2.3",   "0.0000001", "3.4028236e38", "1e-50", "0.1234567"};
  for (const char* i : ints) {
    expectSame(i, "800", "0.0125");
    expectSame("3", i, "0.0125");
  }
  for (const char* r : rates) expectSame("3", "800", r);
  // Rates of up to nine digits (the plain form reads seven), on a sample of digits and dot places.
  uint32_t x = 99;
  for (int n = 0; n < 50000; ++n) {
    x = x * 1103515245u + 12345u;
    const uint32_t y = x * 2654435761u;
    const int digits = 1 + static_cast<int>((x >> 8) % 9);
    std::string d = std::to_string(y % 1000000000u).substr(0, static_cast<size_t>(digits));
    d = std::string(d.size() < static_cast<size_t>(digits) ? digits - d.size() : 0, '0') + d;
    const size_t dot = (x >> 24) % (d.size() + 1);
    expectSame("1", "1", dot == d.size() ? d : d.substr(0, dot == 0 ? 1 : dot) + "." + d.substr(dot == 0 ? 1 : dot));
  }
}

// Single precision matters for the first entry. The float nearest 0.01 lies slightly below it, so
// 200000 times that is about 1999.99996. The float product rounds to 2000, while a double product
// would be truncated to 1999. Truncation also shows in 1001 giving 10 and 99 giving 0.
TEST(Entries, MonthlyAmountsAreSinglePrecisionProductsTruncated) {
  const struct {
    const char* entry;
    int32_t monthly;
  } cases[] = {
      {"0|200000|0.01|no", 2000},
      {"0|200000|0.01|yes", 2000},  // a mortgaged asset earns like any other
      {"0|100000|0.0125|800,0.01", 1250},
      {"0|1001|0.01|no", 10},
      {"0|99|0.01|no", 0},
  };
  int64_t sum = 0;
  std::vector<std::string> all;
  for (const auto& c : cases) {
    const auto e = ParseEntry(c.entry);
    ASSERT_TRUE(e) << c.entry;
    EXPECT_EQ(e->Monthly(), c.monthly) << c.entry;
    sum += c.monthly;
    all.push_back(c.entry);
  }
  // The first field is not a number, so the entry cannot be read. It must add nothing to the sum
  // and must not stop it.
  all.push_back("damaged|1|1|no");
  EXPECT_EQ(SumOfMonthly(all), sum);
}

// In the second case the free twin matches on every text but is passed over. In the third, each of
// the first three assets differs in one respect: kind, amount or rate text. An asset entry with a
// fifth field is not readable and so cannot be found.
TEST(Entries, ALoanBelongsToTheFirstMatchingAssetThatIsStillMortgaged) {
  const auto loan = ParseEntry("3|600|0.01|800,0.0125");
  ASSERT_TRUE(loan);
  const struct {
    std::vector<std::string> assets;
    std::optional<size_t> found;
  } cases[] = {
      {{"3|800|0.0125|yes"}, 0},
      {{"3|800|0.0125|no", "3|800|0.0125|yes"}, 1},
      {{"4|800|0.0125|yes", "3|801|0.0125|yes", "3|800|0.012|yes", "3|800|0.0125|yes"}, 3},
      {{"3|800|0.0125|no"}, std::nullopt},
      {{"3|800|0.0125|yes|x"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindLoanAsset(c.assets, *loan), c.found) << ::testing::PrintToString(c.assets);
}

struct Repaired {
  SavedState state;
  RepairReport report;
};

// The figures the repair hands on to the month's cache are those of the texts it leaves, changed or not.
void ExpectFiguresOf(const std::vector<std::string>& texts, const std::vector<EntryFigures>& figures) {
  ASSERT_EQ(figures.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto e = ParseEntry(texts[i]);
    ASSERT_TRUE(e) << texts[i];
    EXPECT_EQ(figures[i].asset, e->asset) << texts[i];
    EXPECT_EQ(figures[i].monthly, e->Monthly()) << texts[i];
  }
}

Repaired Repair(std::vector<std::string> assets, std::vector<std::string> loans) {
  Repaired r;
  r.state.Assets = std::move(assets);
  r.state.Liabilities = std::move(loans);
  RepairEntries(r.state, r.report);
  ExpectFiguresOf(r.state.Assets, r.report.assetFigures);
  ExpectFiguresOf(r.state.Liabilities, r.report.loanFigures);
  return r;
}

std::vector<std::string> What(const RepairReport& report) {
  std::vector<std::string> out;
  for (const auto& item : report.repaired) out.push_back(item.field + ": " + item.what);
  return out;
}

TEST(EntryRepair, AConsistentGameLoadsAsItIs) {
  const std::vector<std::string> assets = {"3|800|0.0125|yes", "3|800|0.0125|yes", "7|1200|0.02|no"};
  const std::vector<std::string> loans = {"3|600|0.01|800,0.0125", "3|800|0.02|800,0.0125"};
  const Repaired r = Repair(assets, loans);
  EXPECT_EQ(r.state.Assets, assets);
  EXPECT_EQ(r.state.Liabilities, loans);
  EXPECT_TRUE(r.report.repaired.empty());
  EXPECT_TRUE(r.report.told.empty());
}

TEST(EntryRepair, UnreadableEntriesAreDroppedAndTheirPartnersPutRight) {
  const Repaired r = Repair({"3|800|0.0125|yes", "garbage", "5|900|0.01|yes"},
                            {"3|600|0.01|800,0.0125", "5|900|0.01", "9|100|0.01|100,0.01"});
  EXPECT_EQ(r.state.Assets, (std::vector<std::string>{"3|800|0.0125|yes", "5|900|0.01|no"}));
  // The loan whose asset entry is gone is still owed.
  EXPECT_EQ(r.state.Liabilities, (std::vector<std::string>{"3|600|0.01|800,0.0125", "9|100|0.01|100,0.01"}));
  EXPECT_EQ(What(r.report), (std::vector<std::string>{
                                "Assets: entry 1 \"garbage\" is not an asset entry: dropped",
                                "Liabilities: entry 1 \"5|900|0.01\" is not a liability entry: dropped",
                                "Liabilities: entry 2 \"9|100|0.01|100,0.01\" has no asset entry: kept, paying it "
                                "frees none",
                                "Assets: entry 2 \"5|900|0.01|yes\" has no loan on it: flag set to no",
                            }));
  EXPECT_EQ(r.report.told, (std::vector<std::string>{
                               "1 saved asset could not be read and was removed.",
                               "1 saved loan could not be read and was removed.",
                               "The loan on your asset 5 no longer exists: it can be sold again.",
                               "1 loan has no asset behind it; still owed, paying frees nothing.",
                           }));
}

TEST(EntryRepair, AFlagThatIsNeitherYesNorNoFollowsTheLoans) {
  const Repaired r = Repair({"3|800|0.0125|maybe", "3|800|0.0125|YES"}, {"3|600|0.01|800,0.0125"});
  EXPECT_EQ(r.state.Assets, (std::vector<std::string>{"3|800|0.0125|yes", "3|800|0.0125|no"}));
  EXPECT_EQ(r.report.repaired.size(), 2u);
  EXPECT_EQ(r.report.told, (std::vector<std::string>{
                               "The loan on your asset 3 no longer exists: it can be sold again.",
                               "1 asset under a loan was not marked as mortgaged; now it is.",
                           }));
}

// The rule as it reads, entry by entry: each loan in order scans the assets from the first for the first one it
// links to that no earlier loan claimed. The load's linking indexes the assets instead; it must agree.
std::vector<std::string> LinkedByTheRule(std::vector<std::string> assets, const std::vector<std::string>& loans) {
  std::vector<bool> claimed(assets.size(), false);
  for (const std::string& text : loans) {
    const Entry loan = *ParseEntry(text);
    const AssetKey key = *ParseAssetKey(loan.last);
    for (size_t i = 0; i < assets.size(); ++i) {
      const Entry a = *ParseEntry(assets[i]);
      if (claimed[i] || a.Free() || a.assetText != loan.assetText || a.amountText != key.costText ||
          a.rateText != key.rateText)
        continue;
      claimed[i] = true;
      break;
    }
  }
  for (size_t i = 0; i < assets.size(); ++i) {
    const std::string text = assets[i];
    const Entry a = *ParseEntry(text);
    if (!a.Free()) assets[i] = WithLast(a, claimed[i] ? kMortgagedFlag : kFreeFlag);
  }
  return assets;
}

TEST(EntryRepair, TheLinkingAgreesWithTheRuleOnSharedKeysAndAnyFlags) {
  // A small fixed generator: many entries on few keys, flags of every kind, loans in any order.
  uint32_t x = 12345;
  auto next = [&x](uint32_t n) {
    x = x * 1103515245u + 12345u;
    return (x >> 16) % n;
  };
  const char* flags[] = {"yes", "no", "maybe", "YES"};
  const char* rates[] = {"0.0125", "0.02", "0.020"};  // "0.02" and "0.020" are different texts
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> assets, loans;
    const uint32_t n = 1 + next(12);
    for (uint32_t i = 0; i < n; ++i)
      assets.push_back(std::to_string(next(3)) + "|" + std::to_string(800 + 100 * next(2)) + "|" + rates[next(3)] +
                       "|" + flags[next(4)]);
    for (uint32_t k = next(10); k > 0; --k)
      loans.push_back(std::to_string(next(3)) + "|600|0.01|" + std::to_string(800 + 100 * next(2)) + "," +
                      rates[next(3)]);
    const Repaired r = Repair(assets, loans);
    EXPECT_EQ(r.state.Assets, LinkedByTheRule(assets, loans)) << ::testing::PrintToString(assets) << " "
                                                               << ::testing::PrintToString(loans);
    EXPECT_EQ(r.state.Liabilities, loans);  // every loan is kept, linked or not
  }
}

// With the loans' list absent from a save, the asset marked as under a loan stayed so for ever ("Loan not paid.
// Cannot Sell Asset!"). The assets are repaired against an empty list now, and the player is told.
TEST(EntryRepair, WithOneListAbsentTheOtherIsStillRepaired) {
  SavedState saved = MakeBlankState();
  saved.Assets = {"3|800|0.0125|yes", "7|1200|0.02|no"};
  saved.Liabilities = {"3|600|0.01|800,0.0125"};
  {
    PlayerData record;
    record.values = saved;
    record.present.fill(true);
    record.present[static_cast<size_t>(SavedField::Liabilities)] = false;
    record.values.Liabilities.clear();
    SavedState state, mirror = MakeBlankState();
    const RepairReport report = ApplyLoadedRecord(record, state, mirror);
    EXPECT_EQ(state.Assets, (std::vector<std::string>{"3|800|0.0125|no", "7|1200|0.02|no"}));
    EXPECT_TRUE(state.Liabilities.empty());
    EXPECT_EQ(report.told, (std::vector<std::string>{
                               "Your loans could not be read from your save and were reset.",
                               "The loan on your asset 3 no longer exists: it can be sold again.",
                           }));
  }
  {
    PlayerData record;
    record.values = saved;
    record.present.fill(true);
    record.present[static_cast<size_t>(SavedField::Assets)] = false;
    record.values.Assets.clear();
    SavedState state, mirror = MakeBlankState();
    const RepairReport report = ApplyLoadedRecord(record, state, mirror);
    EXPECT_TRUE(state.Assets.empty());
    EXPECT_EQ(state.Liabilities, saved.Liabilities);  // still owed
    EXPECT_EQ(report.told, (std::vector<std::string>{
                               "Your assets could not be read from your save and were reset.",
                               "1 loan has no asset behind it; still owed, paying frees nothing.",
                           }));
  }
}

TEST(EntryRepair, AVeryLongEntryIsQuotedShort) {
  // 5,000 digits without a separator make a single field, so the entry is dropped, and the report
  // must shorten the quote to stay under 100 characters.
  const Repaired r = Repair({std::string(5000, '7')}, {});
  ASSERT_EQ(r.report.repaired.size(), 1u);
  EXPECT_LT(r.report.repaired[0].what.size(), 100u);
  EXPECT_TRUE(r.state.Assets.empty());
}

}  // namespace
}  // namespace vantorel
