/*
 * Finds saved fields by either name and builds blank states, both from kSavedFields.
 */
#include "state/SavedState.h"

namespace vantorel {

const FieldInfo* FindSavedField(std::string_view name) {
  for (const FieldInfo& f : kSavedFields)
    if (f.stateName == name || f.memberName == name) return &f;
  return nullptr;
}

SavedState MakeBlankState() {
  SavedState s;
  VisitSavedFields(s, [](const FieldInfo& info, auto& value) {
    using T = std::decay_t<decltype(value)>;
    // Text has no resize and stays null; a StringList has one, but IsArray() leaves it empty.
    if constexpr (requires { value.resize(0); }) {
      if (info.IsArray()) value.assign(static_cast<size_t>(info.length), typename T::value_type{});
    }
  });
  return s;
}

}  // namespace vantorel
