/*
 * Replays the "homes" script through ExpectScriptReplays, which does the checking.
 */
#include <gtest/gtest.h>

#include "TestGame.h"

namespace vantorel {
namespace {

TEST(HomeTradingScript, AMortgagedHomeIsBoughtLivedInPaidOffAndSoldLineForLine) {
  testing::ExpectScriptReplays("homes", 11);
}

}  // namespace
}  // namespace vantorel
