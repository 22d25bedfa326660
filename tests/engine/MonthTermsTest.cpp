// The month's table reaches the console whole: every figure is a field that reads and writes the figure
// itself, and every step the console names is a command that computes what the month computes.
#include <gtest/gtest.h>

#include <string>

#include "TestGame.h"
#include "engine/MonthFigures.h"

namespace vantorel::testing {
namespace {

class MonthTerms : public TestGameFixture {
 protected:
  MonthTerms() : TestGameFixture(3) {}
};

TEST_F(MonthTerms, EveryFigureIsAConsoleFieldOfThatFigure) {
  int figures = 0;
  VisitFigures(play().month, [&](const FigureInfo& info, auto& figure) {
    SCOPED_TRACE(std::string(info.name));
    ++figures;
    const std::string field = "GamePlay." + std::string(info.name);
    const bool flag = std::is_same_v<std::decay_t<decltype(figure)>, bool>;
    ASSERT_EQ(Run("set " + field + (flag ? " true" : " 7")), "ok");
    EXPECT_EQ(figure, flag ? 1 : 7);
    EXPECT_EQ(Run("get " + field), flag ? "true" : "7");
  });
  EXPECT_GT(figures, 0);
  for (const char* total : {"GamePlay.TotalIncome", "GamePlay.TotalExpenses"})
    EXPECT_EQ(Run(std::string("get ") + total), "0") << total;
}

TEST_F(MonthTerms, EveryConsoleStepIsACommandAndRecomputesItsFigures) {
  // A state in which every step has something to count.
  MakeReadyToAdvance(s());
  s().Current_Food = 2;
  s().Cash_in_Bank = 1000000;
  s().Cars_Owned[0] = s().RareItems_Owned[0] = true;
  s().Gym_Mem = true;
  for (const StepInfo& step : MonthSteps()) {
    SCOPED_TRACE(std::string(step.name));
    const std::string command = "call GamePlay." + std::string(step.name);
    if (!step.console) {
      EXPECT_EQ(Run(command).rfind("error: ", 0), 0u) << "a step with no command answers as unknown";
      play().Calculate(step.step);
      continue;
    }
    ASSERT_EQ(Run(command), "ok");
  }
  // The figures the steps left are those the month's two sums compute again from nothing.
  const MonthFigures byCommand = play().month;
  play().month = MonthFigures{};
  play().CalculateExpenses();
  play().CalculateIncomes();
  VisitFigures(byCommand, [&](const FigureInfo& info, const auto& figure) {
    if (info.total == MonthTotal::kNone) return;
    const MonthFigures& again = play().month;
    VisitFigures(again, [&](const FigureInfo& other, const auto& value) {
      if (other.name == info.name) {
        EXPECT_EQ(int64_t{figure}, int64_t{value}) << info.name;
      }
    });
  });
  EXPECT_GT(play().month.CurrentJobIncome, 0);
  EXPECT_GT(play().month.CarsExpenses, 0);
  EXPECT_GT(play().month.RareItemsIncome, 0);
}

}  // namespace
}  // namespace vantorel::testing
