#pragma once

#include <span>

#include "engine/Commands.h"
// A key of the Bank panel's number pad: its num is the digit it types.

#include <cstdint>

namespace vantorel {

class BankBalance;
class Scene;

class BankNumButtons {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<BankNumButtons>> Commands();

  BankNumButtons(Scene& scene, BankBalance& bank) : scene_(scene), bank_(bank) {}
  void AddInputText(int32_t num);
  void DeleteInputText();

 private:
  Scene& scene_;
  BankBalance& bank_;
};

}  // namespace vantorel
