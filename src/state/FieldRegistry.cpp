/*
 * Stores named fields in a sorted map, so Names() comes out in alphabetical order.
 */
#include "state/FieldRegistry.h"

#include <stdexcept>

namespace vantorel {

void FieldRegistry::Add(std::string name, Field field) {
  // The name is copied, not moved, because the error message still needs it.
  if (!fields_.emplace(name, std::move(field)).second)
    throw std::logic_error("field registered twice: " + name);
}

const FieldRegistry::Field* FieldRegistry::Find(std::string_view name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : &it->second;
}

std::vector<std::string> FieldRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, f] : fields_) names.push_back(name);
  return names;
}

}  // namespace vantorel
