#pragma once
// The month's figures and steps, generated from MonthTerms.def: the struct of figures, a visit over them with
// their rows, the two totals, and the steps as an enum with their names.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantorel {

class EntrySums;

class GameSystems;
class RandomSource;
struct SavedState;

enum class MonthTotal { kNone, kIncome, kExpense32, kExpense64 };
enum class StepModel { kIncome, kExpense, kAlone };

struct FigureInfo {
  std::string_view name;  // "CarsExpenses": the console's GamePlay.CarsExpenses
  MonthTotal total;
  int incomeRow;   // from 1; 0: not on the Income panel
  int expenseRow;  // from 1; 0: not on the Expenses panel
};

struct MonthFigures {
#define FIGURE(name, type, total, incomeRow, expenseRow) type name{};
#include "engine/MonthTerms.def"
  int64_t TotalIncome = 0;
  int64_t TotalExpenses = 0;
};

// Calls f(info, figure) for every figure of the table, in its order.
template <class Figures, class F>
void VisitFigures(Figures& m, F&& f) {
#define FIGURE(name, type, total, incomeRow, expenseRow) \
  f(FigureInfo{#name, MonthTotal::total, incomeRow, expenseRow}, m.name);
#include "engine/MonthTerms.def"
}

// Every kIncome figure added in 64 bits.
int64_t SumIncome(const MonthFigures& m);
// The kExpense32 figures added in 32 bits, wrapping; then the kExpense64 figures added to that in 64 bits.
int64_t SumExpenses(const MonthFigures& m);

enum class MonthStep : size_t {
#define STEP(name, model, console) k##name,
#include "engine/MonthTerms.def"
  kCount
};

struct StepInfo {
  std::string_view name;  // "CalculateCarsExpenses"
  StepModel model;
  bool console;  // the console's command GamePlay.<name>
  MonthStep step;
};

// Every step, in the table's order.
std::span<const StepInfo> MonthSteps();

// What a step reads and writes. Only the social-media income draws from the random source.
struct MonthInputs {
  const SavedState& s;
  const GameSystems& cat;
  RandomSource& random;
  MonthFigures& m;
  EntrySums* entries = nullptr;  // the engine's cache of the entries' sums; without one they are read afresh
};
void RunStep(MonthStep step, const MonthInputs& in);
// The rent and running cost of home `num` (none when it is negative; nothing owed when it is owned) and the
// rent income of every other owned home.
void HomeFigures(const MonthInputs& in, int32_t num);

}  // namespace vantorel
