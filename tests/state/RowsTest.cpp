#include "state/Rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace vantorel {
namespace {

std::vector<size_t> SetByIndex(const std::vector<bool>& flags) {
  std::vector<size_t> out;
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) out.push_back(i);
  return out;
}

std::vector<size_t> SetByWalk(const std::vector<bool>& flags) {
  std::vector<size_t> out;
  ForEachSet(flags, [&](size_t i) { out.push_back(i); });
  return out;
}

// Every set flag once, in order, at the ends of words and across them.
TEST(ForEachSet, VisitsEverySetFlagInOrder) {
  for (size_t n : {0u, 1u, 8u, 13u, 21u, 63u, 64u, 65u, 127u, 128u, 129u, 200u}) {
    for (size_t stride : {1u, 2u, 3u, 7u, 64u}) {
      std::vector<bool> flags(n);
      for (size_t i = 0; i < n; i += stride) flags[i] = true;
      if (n > 0) flags[n - 1] = true;
      EXPECT_EQ(SetByWalk(flags), SetByIndex(flags)) << n << " flags, every " << stride;
    }
  }
}

// A shrunk array keeps its old bits in the last word's spare room: they are past the end and not visited.
TEST(ForEachSet, IgnoresBitsPastTheEnd) {
  std::vector<bool> flags(100, true);
  flags.resize(13);
  flags[12] = false;
  EXPECT_EQ(SetByWalk(flags), SetByIndex(flags));
  flags.resize(70);  // grows with false, over the old true bits
  EXPECT_EQ(SetByWalk(flags), SetByIndex(flags));
  flags.clear();
  EXPECT_TRUE(SetByWalk(flags).empty());
}

}  // namespace
}  // namespace vantorel
