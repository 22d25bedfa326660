#include "career/EducationAccepted.h"

#include "career/CareerChanges.h"

namespace vantorel {

// The notice panel only opens when no course runs and this one is not completed, so nothing is tested here.
void EducationAccepted::NewCourseStarted(int32_t num) { changes_.NewEducation(num, true); }

std::span<const CommandOf<EducationAccepted>> EducationAccepted::Commands() {
  static constexpr CommandOf<EducationAccepted> kCommands[] = {
      {"EducationAccepted.NewCourseStarted", &EducationAccepted::NewCourseStarted},
  };
  return kCommands;
}

}  // namespace vantorel
