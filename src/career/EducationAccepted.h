#pragma once

#include <span>

#include "engine/Commands.h"
// The accept button of the Education notice panel; its component's num is the course the panel offers.

#include <cstdint>

namespace vantorel {

class CareerChanges;

class EducationAccepted {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<EducationAccepted>> Commands();

  explicit EducationAccepted(CareerChanges& changes) : changes_(changes) {}
  void NewCourseStarted(int32_t num);

 private:
  CareerChanges& changes_;
};

}  // namespace vantorel
