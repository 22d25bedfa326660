// The share histories' cache: its two-decimal texts and read-back prices are the general formatter's and
// parser's to the bit, and a history changed behind its back is read afresh.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/PriceHistories.h"

namespace vantorel::testing {
namespace {

// What the month did before the cache: format with F2, and read the text back with ParseFloat.
void ExpectSameAsGeneralFormat(float v) {
  std::string fast;
  PriceHistories::AppendF2(v, fast);
  ASSERT_EQ(fast, fmt::F2(v)) << std::bit_cast<uint32_t>(v);
  if (PriceHistories::InFastRange(v)) {
    const float back = PriceHistories::ReadBack(v);
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(*fmt::ParseFloat(fmt::F2(v)))) << fast;
  }
}

TEST(PriceHistories, TwoDecimalTextsAndReadBackMatchTheGeneralFormatter) {
  const float cases[] = {0.0f,      -0.0f,     0.005f,   0.004999f, -0.004f,   -0.005f,  0.125f,    0.375f,
                         2.675f,    1.005f,    10.0f,    99.995f,   100.0f,    1234.565f, 65536.01f, 131071.99f,
                         16777215.f, 1e9f,     -42.125f, 1e14f,     9.99e14f,  1e15f,    3e38f,     1e-30f,
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()};
  for (float v : cases) ExpectSameAsGeneralFormat(v);
}

TEST(PriceHistories, EveryHundredthFloatOfTheGamesPriceRangeFormatsAsTheGeneralFormatterDoes) {
  // Prices lie between a company's lowest and highest: a few cents to some thousands.
  const uint32_t from = std::bit_cast<uint32_t>(0.001f), to = std::bit_cast<uint32_t>(200000.0f);
  for (uint32_t bits = from; bits < to; bits += 97) ExpectSameAsGeneralFormat(std::bit_cast<float>(bits));
  // Exact ties at the third decimal: k/8 has at most three decimals, and odd multiples of 0.125 end in 5.
  for (int k = -80000; k <= 80000; ++k) ExpectSameAsGeneralFormat(static_cast<float>(k) / 8.0f);
  std::mt19937 bits(7);
  for (int i = 0; i < 200000; ++i) ExpectSameAsGeneralFormat(std::bit_cast<float>(static_cast<uint32_t>(bits())));
}

class PriceHistoryCache : public EngineFixture {
 protected:
  // One month for company 0, from 50.00, band 1, up by 0.5.
  void MoveUpByHalf() {
    s().Month = 5;
    random.ClearQueue();
    random.Queue(0);
    random.Queue(0);
    random.Queue(0.5);
    play.StocksPrices();
  }
};

TEST_F(PriceHistoryCache, AHistoryChangedBetweenMonthsIsReadFromItsNewText) {
  const std::string start = "1.00|2.00|3.00|4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|50.00";
  s().Stocks_Owned_Price[0] = start;
  MoveUpByHalf();
  ASSERT_EQ(*s().Stocks_Owned_Price[0], "2.00|3.00|4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|50.00|50.50");
  struct Case {
    const char* name;
    std::function<void(Text&)> change;
    const char* after;  // the text after the next month
  };
  const Case cases[] = {
      {"the current price, written in place",  // the same buffer and length: only the bytes tell
       [](Text& t) { (*t)[t->rfind('|') + 1] = '6'; },
       "4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|50.00|50.50|61.00|61.50"},
      {"a new current price", [](Text& t) { t->replace(t->rfind('|') + 1, std::string::npos, "60.000"); },
       "4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|50.00|50.50|60.000|60.50"},
      {"not a history any more", [](Text& t) { *t = "12.00|oops"; }, nullptr},
      {"null", [](Text& t) { t.reset(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s().Stocks_Owned_Price[0] = "2.00|3.00|4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|50.00|50.50";
    MoveUpByHalf();  // the cache now knows the text it wrote
    c.change(s().Stocks_Owned_Price[0]);
    const Text changed = s().Stocks_Owned_Price[0];
    MoveUpByHalf();
    ASSERT_TRUE(s().Stocks_Owned_Price[0].has_value());
    if (c.after) {
      EXPECT_EQ(*s().Stocks_Owned_Price[0], c.after);
    } else {  // drawn afresh: twelve prices, none of the damaged text
      EXPECT_EQ(SplitText(*s().Stocks_Owned_Price[0], '|').size(), 12u);
      EXPECT_NE(s().Stocks_Owned_Price[0], changed);
    }
  }
}

TEST_F(PriceHistoryCache, AMonthFromTheCacheEqualsAMonthFromTheText) {
  // The fixture's engine keeps its cache from month to month; beside it, on the same draws, a new engine each
  // month reads every text afresh.
  DrawHistories();
  GameSaveLoad freshStore{MakeBlankState(), dir.path() / "fresh"};
  RandomSource freshRandom = random;
  for (int month = 1; month <= 240; ++month) {
    s().Month = month;
    freshStore.state = s();
    GamePlay fresh{freshStore, cat, scene, freshRandom, ads};
    play.StocksPrices();
    fresh.StocksPrices();
    ASSERT_EQ(s().Stocks_Owned_Price, freshStore.state.Stocks_Owned_Price) << "month " << month;
  }
}

// The month reads every history before it draws, and draws every move before it writes: a damaged history in
// the middle is drawn afresh at its own turn, between the moves of the companies before and after it.
TEST_F(PriceHistoryCache, ADamagedHistoryIsDrawnAtItsTurnAmongTheMoves) {
  constexpr size_t kDamaged = 5;
  const size_t companies = s().Stocks_Owned_Price.size();
  ASSERT_GT(companies, kDamaged + 1);
  std::vector<float> mid(companies);
  for (size_t j = 0; j < companies; ++j) {
    const StockRecord& rec = cat.StockRecords[j];
    mid[j] = *fmt::ParseFloat(fmt::F2((static_cast<float>(rec.low) + static_cast<float>(rec.high)) / 2));
    std::string text;
    for (int k = 0; k < 12; ++k) text += (k ? "|" : "") + fmt::F2(mid[j]);
    s().Stocks_Owned_Price[j] = text;
  }
  s().Stocks_Owned_Price[kDamaged] = "12.00|oops";
  s().Month = 5;
  random.ClearQueue();
  for (size_t j = 0; j < companies; ++j) {
    if (j == kDamaged) {
      random.Queue(0.9);  // a fresh history: 0.9 of the highest price, then eleven steps of nothing
      for (int k = 0; k < 11; ++k) {
        random.Queue(0);
        random.Queue(0);
      }
      continue;
    }
    random.Queue(0);                        // band 1
    random.Queue(j < kDamaged ? 0 : 1);     // up before the damaged company, down after it
    random.Queue(j < kDamaged ? 0.5 : 0.25);
  }
  play.StocksPrices();
  EXPECT_EQ(random.QueuedCount(), 0u);
  for (size_t j = 0; j < companies; ++j) {
    SCOPED_TRACE(j);
    const std::vector<std::string_view> fields = SplitText(*s().Stocks_Owned_Price[j], '|');
    ASSERT_EQ(fields.size(), 12u);
    if (j == kDamaged) {
      const std::string fresh = fmt::F2(0.9f * static_cast<float>(cat.StockRecords[j].high));
      for (std::string_view f : fields) EXPECT_EQ(f, fresh);
    } else {
      EXPECT_EQ(fields[10], fmt::F2(mid[j]));
      EXPECT_EQ(fields[11], fmt::F2(j < kDamaged ? mid[j] + 0.5f : mid[j] - 0.25f));
    }
  }
}

// The copy the cache moves on by itself: prices that gain and lose a digit, histories at the longest the cache
// keeps and one byte past it, and a move with no reading just before it (then the text alone is moved).
TEST(PriceHistories, TheCachesOwnCopyMovesAsTheTextDoes) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<float> prices;
    bool readEveryMonth;
  };
  std::string at120, at121;  // eleven prices of nine bytes, eleven bars, and a last price of ten or eleven
  for (int k = 0; k < 11; ++k) at120 += "123456.00|";
  at121 = at120 + "12345678.00";
  at120 += "1234567.00";
  const Case cases[] = {
      {"a digit gained and lost", "1.00|2.00|3.00|4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|99.99",
       {100.0f, 99.99f, 9.99f, 10.0f, 1000.5f, 0.01f, 0.0f, 123456.78f, 5.0f}, true},
      {"at the longest cached", at120, {1234567.9f, 1234567.0f, 1.0f, 7654321.0f}, true},
      {"one byte past it", at121, {1234567.5f, 12.0f, 1234567.0f}, true},
      {"no reading in between", "1.00|2.00|3.00|4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|12.00",
       {13.0f, 1400.25f, 15.5f, 160000.0f}, false},
  };
  ASSERT_EQ(at120.size(), 120u);
  ASSERT_EQ(at121.size(), 121u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PriceHistories prices;
    std::string text = c.start;
    std::vector<std::string> expected;
    for (std::string_view f : SplitText(text, '|')) expected.emplace_back(f);
    std::optional<float> current;
    ASSERT_TRUE(prices.Read(0, text, current));
    for (float next : c.prices) {
      if (c.readEveryMonth) {
        ASSERT_TRUE(prices.Read(0, text, current));
      }
      prices.Append(0, text, next);
      expected.erase(expected.begin());
      expected.push_back(fmt::F2(next));
      std::string joined;
      for (const auto& f : expected) joined += (joined.empty() ? "" : "|") + f;
      ASSERT_EQ(text, joined) << next;
    }
    // Whatever the cache kept, it reads back the text as the text reads.
    ASSERT_TRUE(prices.Read(0, text, current));
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(*current, *fmt::ParseFloat(expected.back()));
  }
}

// A history moved on month after month holds exactly the texts the general formatter writes.
TEST(PriceHistories, AppendWritesTheGeneralFormattersTexts) {
  PriceHistories prices;
  std::string text = "1.00|2.00|3.00|4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|12.00";
  std::vector<std::string> expected = {"1.00", "2.00", "3.00", "4.00",  "5.00",  "6.00",
                                       "7.00", "8.00", "9.00", "10.00", "11.00", "12.00"};
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> wide(-2e6f, 2e6f);
  const float kEdges[] = {0.0f, -0.004f, -0.005f, 0.005f, 9.995f, 99.995f, 1e14f, -1e14f, 1e15f, 3e20f};
  for (int month = 0; month < 400; ++month) {
    const float next = month < 10 ? kEdges[month] : (month % 3 == 0 ? wide(gen) / 1000 : wide(gen));
    std::optional<float> current;
    ASSERT_TRUE(prices.Read(0, text, current));
    prices.Append(0, text, next);
    expected.erase(expected.begin());
    expected.push_back(fmt::F2(next));
    std::string joined;
    for (const auto& p : expected) joined += (joined.empty() ? "" : "|") + p;
    ASSERT_EQ(text, joined) << next;
    ASSERT_TRUE(prices.Read(0, text, current));
    ASSERT_TRUE(current.has_value());
    ASSERT_EQ(*current, *fmt::ParseFloat(expected.back())) << next;
  }
}

}  // namespace
}  // namespace vantorel::testing
