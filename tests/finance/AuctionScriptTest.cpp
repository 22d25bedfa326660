// An asset bought at the auction with a loan, played through the console and compared line by line with its
// committed output: the fee, the purchase, the months of income and loan payment, the loan paid down and off,
// and the sale.
#include <gtest/gtest.h>

#include "TestGame.h"

namespace vantorel {
namespace {

TEST(AuctionScript, ALoanPurchaseToItsSaleReplaysLineForLine) { testing::ExpectScriptReplays("auction", 21); }

}  // namespace
}  // namespace vantorel
