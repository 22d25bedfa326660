#include "career/JobAccepted.h"

#include "career/CareerChanges.h"

namespace vantorel {

// The requirements were tested when the panel opened: the button is only enabled when all are met.
void JobAccepted::NewJobStarted(int32_t num) { changes_.JobNumChanged(num, true); }

std::span<const CommandOf<JobAccepted>> JobAccepted::Commands() {
  static constexpr CommandOf<JobAccepted> kCommands[] = {
      {"JobAccepted.NewJobStarted", &JobAccepted::NewJobStarted},
  };
  return kCommands;
}

}  // namespace vantorel
