// A taxi business in two cities played through the console, compared line by line with its committed output:
// the permit, two offices, garages and cabs, three months of moving divisors, and the sale of one city.
#include <gtest/gtest.h>

#include "TestGame.h"

namespace vantorel {
namespace {

TEST(TaxiScript, TwoCitiesOverThreeMonthsAndASaleReplayLineForLine) {
  testing::ExpectScriptReplays("taxi", 13);
}

}  // namespace
}  // namespace vantorel
