/*
 * Builds a get and set pair for the console over a component's num; both keep a reference to the
 * scene, which must outlive the field.
 */
#include "engine/ComponentFields.h"

#include "state/FieldRegistryImpl.h"

namespace vantorel {

FieldRegistry::Field ComponentNum(Scene& scene, std::string className) {
  FieldRegistry::Field f;
  f.get = [&scene, className] {
    const Component* c = scene.FindComponent(className);
    return c ? nlohmann::json(c->num) : nlohmann::json(nullptr);
  };
  f.set = [&scene, className](const nlohmann::json& j) -> std::string {
    for (Component& c : scene.Components()) {
      if (c.className != className) continue;
      int32_t v = 0;
      std::string err = json_value::FromJson(j, v);
      // A value that does not convert leaves num unchanged, and its error goes back to the caller.
      if (err.empty()) c.num = v;
      return err;
    }
    return "no " + className + " in the layout";
  };
  return f;
}

}  // namespace vantorel
