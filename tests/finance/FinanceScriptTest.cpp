// Deposits, a withdrawal, direct deposit over two months, and shares bought and sold, through the console and
// compared line by line with the committed output.
#include <gtest/gtest.h>

#include "TestGame.h"

namespace vantorel {
namespace {

TEST(FinanceScript, BankAndSharesReplayLineForLine) { testing::ExpectScriptReplays("finance", 13); }

}  // namespace
}  // namespace vantorel
