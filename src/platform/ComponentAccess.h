#pragma once
// Reaching a component to change the row it carries: an accept button's num is set by the panel's opener.

#include <string>
#include <string_view>

#include "platform/Errors.h"
#include "platform/Scene.h"

namespace vantorel {

inline Component* FirstComponent(Scene& scene, std::string_view className) {
  for (Component& c : scene.Components())
    if (c.className == className) return &c;
  return nullptr;
}

// A layout check: the component exists and sits on a button.
inline void RequireComponentOnButton(const Scene& scene, std::string_view className) {
  const Component* c = scene.FindComponent(className);
  if (!c || c->element < 0 || scene.Get(c->element).kind != ElementKind::Button)
    throw ContentError("layout: the component " + std::string(className) + " must sit on a button");
}

}  // namespace vantorel
