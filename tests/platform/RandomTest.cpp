#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Random.h"

namespace vantorel {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Values worked out apart from this code (xoshiro256** seeded through splitmix64, Lemire's reduction).
// A change here changes every seeded game, so it must be on purpose.
TEST(RandomSourceSequence, MatchesTheReferenceGenerator) {
  RandomSource zero(0);
  std::vector<int32_t> got;
  for (int i = 0; i < 5; ++i) got.push_back(zero.Range(0, 1000));
  EXPECT_EQ(got, (std::vector<int32_t>{601, 747, 103, 416, 732}));

  RandomSource other(20240601);
  got.clear();
  for (int i = 0; i < 5; ++i) got.push_back(other.Range(0, 1000));
  EXPECT_EQ(got, (std::vector<int32_t>{349, 493, 900, 576, 692}));
}

TEST(RandomSourceSequence, SameSeedSameDrawsOfBothForms) {
  RandomSource a(12345), b(12345), c(12346);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    const int32_t ai = a.Range(-50, 50);
    EXPECT_EQ(ai, b.Range(-50, 50));
    const float af = a.Range(0.5f, 2.5f);
    EXPECT_EQ(af, b.Range(0.5f, 2.5f));
    if (ai != c.Range(-50, 50) || af != c.Range(0.5f, 2.5f)) differs = true;
  }
  EXPECT_TRUE(differs) << "neighbouring seeds should give different draws";
}

TEST(RandomSourceInt, StaysInRangeAndReachesEveryValue) {
  RandomSource r(7);
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 6000; ++i) {
    const int32_t v = r.Range(5, 11);
    ASSERT_GE(v, 5);
    ASSERT_LT(v, 11);
    ++seen[static_cast<size_t>(v - 5)];
  }
  for (int count : seen) {
    EXPECT_GT(count, 800);  // about 1000 each
    EXPECT_LT(count, 1200);
  }
}

TEST(RandomSourceInt, EmptyOrReversedRangeGivesTheLowerBound) {
  RandomSource r(1);
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.Range(10, 2), 10);
  EXPECT_EQ(r.Range(kMax, kMin), kMax);
  EXPECT_EQ(r.Range(-4, -3), -4);
}

TEST(RandomSourceInt, FullSpanDoesNotOverflow) {
  RandomSource r(99);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = r.Range(kMin, kMax);
    EXPECT_LT(v, kMax);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(kMax - 1, kMax), kMax - 1);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(kMin, kMin + 1), kMin);
}

TEST(RandomSourceFloat, StaysWithinBothBounds) {
  RandomSource r(3);
  for (int i = 0; i < 5000; ++i) {
    const float v = r.Range(-0.1f, 0.1f);
    ASSERT_GE(v, -0.1f);
    ASSERT_LE(v, 0.1f);
  }
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  // Extreme bounds: hi - lo overflows float, and must not give infinity or NaN.
  for (int i = 0; i < 100; ++i) {
    const float v = r.Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    ASSERT_TRUE(std::isfinite(v));
  }
}

TEST(RandomSourceFloat, ReversedBoundsGiveAValueBetweenThem) {
  RandomSource r(4);
  for (int i = 0; i < 1000; ++i) {
    const float v = r.Range(10.0f, 5.0f);
    ASSERT_GE(v, 5.0f);
    ASSERT_LE(v, 10.0f);
  }
}

// These seeds' first draws carry the lowest and the highest 24-bit value: both bounds must come out exactly.
TEST(RandomSourceFloat, BothBoundsCanComeOut) {
  EXPECT_EQ(RandomSource(15115159).Range(-2.0f, 3.0f), -2.0f);
  EXPECT_EQ(RandomSource(8280086).Range(-2.0f, 3.0f), 3.0f);
}

TEST(RandomSourceQueue, ForcedValuesComeFirstInOrderForBothForms) {
  RandomSource forced(5), plain(5);
  forced.Queue(50);
  forced.Queue(0.25);
  forced.Queue(-7.9);
  EXPECT_EQ(forced.QueuedCount(), 3u);
  EXPECT_EQ(forced.Range(5, 101), 50);
  EXPECT_EQ(forced.Range(0.0f, 1.0f), 0.25f);
  EXPECT_EQ(forced.Range(0, 10), -7);  // toward zero, and outside the bounds on purpose
  EXPECT_EQ(forced.QueuedCount(), 0u);
  // The generator did not move while the queue served the draws.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(forced.Range(0, 1000), plain.Range(0, 1000));
}

TEST(RandomSourceQueue, ConversionsAreGuarded) {
  RandomSource r(6);
  for (double v : {1e20, -1e20, 2147483647.9, -2147483648.9, std::nan(""), 1e300, 2.9, -2.9}) r.Queue(v);
  EXPECT_EQ(r.Range(0, 1), kMax);
  EXPECT_EQ(r.Range(0, 1), kMin);
  EXPECT_EQ(r.Range(0, 1), kMax);
  EXPECT_EQ(r.Range(0, 1), kMin);
  EXPECT_EQ(r.Range(0, 1), 0);
  EXPECT_EQ(r.Range(0.0f, 1.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(r.Range(3, 3), 2);  // even a degenerate draw takes the forced value
  EXPECT_EQ(r.Range(0.0f, 1.0f), -2.9f);
}

TEST(RandomSourceQueue, ClearQueueReturnsToTheGenerator) {
  RandomSource r(8), plain(8);
  r.Queue(1);
  r.Queue(2);
  r.ClearQueue();
  EXPECT_EQ(r.QueuedCount(), 0u);
  EXPECT_EQ(r.Range(0, 1000), plain.Range(0, 1000));
}

// A fill is that many single draws: the same values in the same order, forced ones first, and the generator
// left where the single draws leave it. Spans near 2^31 reject about every other draw.
TEST(RandomSourceFill, EqualsThatManySingleDraws) {
  struct Case {
    int32_t lo, hi;
    size_t count;
    std::vector<double> queued;
  };
  const Case cases[] = {
      {400, 2001, 21, {}},
      {200, 251, 21, {230, -1e12, 1e12, std::nan("")}},  // forced values cover part of the fill
      {0, 2, 63, {1, 1, 1, 1, 1, 1, 1, 1}},             // and all of it, with more left over
      {5, 5, 10, {}},
      {kMin, kMax, 40, {}},
      {kMin, 1, 200, {}},
      {-7, 0x40000001, 200, {}},
      {0, 1000, 0, {3}},
  };
  uint64_t seed = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lo << " to " << c.hi << ", " << c.count << " draws");
    RandomSource single(seed), filled(seed);
    ++seed;
    for (double v : c.queued) {
      single.Queue(v);
      filled.Queue(v);
    }
    std::vector<int32_t> expected(c.count), got(c.count, -12345);
    for (int32_t& v : expected) v = single.Range(c.lo, c.hi);
    filled.FillRange(got, c.lo, c.hi);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(filled.QueuedCount(), single.QueuedCount());
    for (int i = 0; i < 20; ++i) {  // then both go on alike
      ASSERT_EQ(filled.Range(0, 1000000), single.Range(0, 1000000));
      ASSERT_EQ(filled.Range(0.0f, 1.0f), single.Range(0.0f, 1.0f));
    }
  }
}

TEST(RandomSourceEntropy, SeedsDiffer) {
  // Two 64-bit entropy seeds colliding is as good as impossible; equal ones mean a constant source.
  EXPECT_NE(RandomSource::EntropySeed(), RandomSource::EntropySeed());
}

}  // namespace
}  // namespace vantorel
