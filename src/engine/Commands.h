#pragma once
// A controller's commands as a table beside the class: each row names a command as buttons bind it and the
// method it runs. A row command runs on the pressed row's num. Registrar::Bind registers a controller's
// table.

#include <cstdint>
#include <string_view>

namespace vantorel {

template <class C>
struct CommandOf {
  constexpr CommandOf(std::string_view n, void (C::*m)()) : name(n), op(m) {}
  constexpr CommandOf(std::string_view n, void (C::*m)(int32_t)) : name(n), rowOp(m) {}
  std::string_view name;  // "HealthFitnessPanel.HealthBuy"
  void (C::*op)() = nullptr;
  void (C::*rowOp)(int32_t) = nullptr;
};

}  // namespace vantorel
