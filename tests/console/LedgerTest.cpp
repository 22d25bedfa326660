// The regression ledger: a long scripted game with a fixed seed, replayed and compared line by line with the
// committed output. Any change of behaviour shows here; regenerate with tools/update-ledger.sh when intended.
#include <gtest/gtest.h>

#include "TestGame.h"

namespace vantorel {
namespace {

TEST(Ledger, ReplaysTheCommittedGameLineForLine) {
  ASSERT_GT(testing::ReadLines(std::string(VANTOREL_TEST_DATA_DIR) + "/ledger/script.txt").size(), 1000u);
  testing::ExpectScriptReplays("ledger", 7);
}

}  // namespace
}  // namespace vantorel
