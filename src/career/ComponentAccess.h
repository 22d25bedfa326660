#pragma once
// Reaching a component to change the row it carries: an accept button's num is set by the panel's opener.

#include <string_view>

#include "platform/Scene.h"

namespace vantorel {

inline Component* FirstComponent(Scene& scene, std::string_view className) {
  for (Component& c : scene.Components())
    if (c.className == className) return &c;
  return nullptr;
}

}  // namespace vantorel
