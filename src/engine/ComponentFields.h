#pragma once
// Console fields over components of the scene.

#include <string>

#include "platform/Scene.h"
#include "state/FieldRegistry.h"

namespace vantorel {

// The num of the first component of that class, found afresh each time: list rows may be copied later, which
// moves the components.
FieldRegistry::Field ComponentNum(Scene& scene, std::string className);

}  // namespace vantorel
