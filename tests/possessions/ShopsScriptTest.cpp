// The seven shops played through the console, compared line by line with their committed output.
#include <gtest/gtest.h>

#include "TestGame.h"

namespace vantorel {
namespace {

TEST(ShopsScript, EveryShopBuysThroughTheConsoleLineForLine) { testing::ExpectScriptReplays("shops", 5); }

}  // namespace
}  // namespace vantorel
