/*
 * Switches health insurance and gym membership on or off through two flags in the saved state.
 * Each command sets its flag first and then calls the shared notice method, which also
 * recalculates both expenses, so the flag has to be in place by then. Purchases are written to the
 * history, cancellations are not.
 */
#include "career/HealthFitnessPanel.h"

#include <utility>

#include "engine/GamePlay.h"
#include "engine/Module.h"

namespace vantorel {

void HealthFitnessPanel::HealthBuy() {
  store_.state.Health_Insurance = true;
  NoticePanelOn("Purchased regular health insurance!");
  play_.RecordHistoryItem("Purchased regular health insurance!");
}

// Allowed while the job needs insurance: the next month advance is what refuses.
void HealthFitnessPanel::HealthCancel() {
  store_.state.Health_Insurance = false;
  NoticePanelOn("No health insurance!");
}

void HealthFitnessPanel::GymBuy() {
  store_.state.Gym_Mem = true;
  NoticePanelOn("Started gym training!");
  play_.RecordHistoryItem("Started gym training!");
}

// Only the membership flag changes; the Gym_Time that job requirements are tested against is left
// as it is.
void HealthFitnessPanel::GymCancel() {
  store_.state.Gym_Mem = false;
  NoticePanelOn("Gym membership cancelled!");
}

void HealthFitnessPanel::NoticePanelOn(std::string str) {
  play_.ShowNotice(std::move(str));
  // Both terms are recalculated whichever flag changed, so the four commands can share this
  // method.
  play_.Calculate(MonthStep::kCalculateHealthExpenses);
  play_.Calculate(MonthStep::kCalculateGymExpenses);
}

std::span<const CommandOf<HealthFitnessPanel>> HealthFitnessPanel::Commands() {
  static constexpr CommandOf<HealthFitnessPanel> kCommands[] = {
      {"HealthFitnessPanel.HealthBuy", &HealthFitnessPanel::HealthBuy},
      {"HealthFitnessPanel.HealthCancel", &HealthFitnessPanel::HealthCancel},
      {"HealthFitnessPanel.GymBuy", &HealthFitnessPanel::GymBuy},
      {"HealthFitnessPanel.GymCancel", &HealthFitnessPanel::GymCancel},
  };
  return kCommands;
}

}  // namespace vantorel
