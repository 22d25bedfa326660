#pragma once
// The one setup of a player who may advance a month: a job, a home rented and clothes, each the first row
// (the first food row is what a new game eats). The month's refusals ask for these three.

#include "state/SavedState.h"

namespace vantorel::testing {

inline void MakeReadyToAdvance(SavedState& s) {
  s.Current_Job = 1;
  s.Current_Home = 1;
  s.Current_Clothes = 1;
}

}  // namespace vantorel::testing
