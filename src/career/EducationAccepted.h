#pragma once
// The accept button of the Education notice panel; its component's num is the course the panel offers.

#include <cstdint>

namespace vantorel {

class CareerChanges;

class EducationAccepted {
 public:
  explicit EducationAccepted(CareerChanges& changes) : changes_(changes) {}
  void NewCourseStarted(int32_t num);

 private:
  CareerChanges& changes_;
};

}  // namespace vantorel
