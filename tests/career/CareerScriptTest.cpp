// A first year played through the console, compared line by line with its committed output: taking and
// changing jobs, clothes, food, a home, a course and the gym, with the cash, experience and history each month.
#include <gtest/gtest.h>

#include "TestGame.h"

namespace vantorel {
namespace {

TEST(CareerScript, AFirstYearReplaysLineForLine) { testing::ExpectScriptReplays("career", 11); }

}  // namespace
}  // namespace vantorel
