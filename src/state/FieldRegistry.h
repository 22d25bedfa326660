#pragma once
// Fields by name, for the console and tools: the saved state ("Cash_in_Hand"), GamePlay's figures
// ("GamePlay.TotalIncome"), components' fields and the catalogue tables ("GameSystems.Names_Courses").

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vantorel {

class FieldRegistry {
 public:
  struct Field {
    std::function<nlohmann::json()> get;
    // For arrays and lists: the element count and one element. Null for single values.
    std::function<size_t()> size;
    std::function<nlohmann::json(size_t)> getAt;
    // Return an error text, or empty on success. Null when read-only.
    std::function<std::string(const nlohmann::json&)> set;
    std::function<std::string(size_t, const nlohmann::json&)> setAt;
  };

  void Add(std::string name, Field field);
  const Field* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

  // A read-write field over a variable of the game.
  template <class T>
  static Field Bind(T& ref);
  // The same, read-only.
  template <class T>
  static Field BindReadOnly(const T& ref);

 private:
  std::map<std::string, Field, std::less<>> fields_;
};

}  // namespace vantorel

#include "state/FieldRegistryImpl.h"
