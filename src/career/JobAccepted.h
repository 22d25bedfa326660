#pragma once

#include <span>

#include "engine/Commands.h"
// The accept button of the Jobs requirement panel; its component's num is the job the panel was opened for.

#include <cstdint>

namespace vantorel {

class CareerChanges;

class JobAccepted {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<JobAccepted>> Commands();

  explicit JobAccepted(CareerChanges& changes) : changes_(changes) {}
  void NewJobStarted(int32_t num);

 private:
  CareerChanges& changes_;
};

}  // namespace vantorel
