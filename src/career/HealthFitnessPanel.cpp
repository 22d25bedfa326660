#include "career/HealthFitnessPanel.h"

#include <utility>

#include "engine/GamePlay.h"

namespace vantorel {

void HealthFitnessPanel::HealthBuy() {
  play_.Store().state.Health_Insurance = true;
  NoticePanelOn("Purchased regular health insurance!");
  play_.RecordHistoryItem("Purchased regular health insurance!");
}

// Allowed while the job needs insurance: the next month advance is what refuses.
void HealthFitnessPanel::HealthCancel() {
  play_.Store().state.Health_Insurance = false;
  NoticePanelOn("No health insurance!");
}

void HealthFitnessPanel::GymBuy() {
  play_.Store().state.Gym_Mem = true;
  NoticePanelOn("Started gym training!");
  play_.RecordHistoryItem("Started gym training!");
}

void HealthFitnessPanel::GymCancel() {
  play_.Store().state.Gym_Mem = false;
  NoticePanelOn("Gym membership cancelled!");
}

void HealthFitnessPanel::NoticePanelOn(std::string str) {
  play_.ShowNotice(std::move(str));
  play_.Calculate(MonthStep::kCalculateHealthExpenses);
  play_.Calculate(MonthStep::kCalculateGymExpenses);
}

}  // namespace vantorel
