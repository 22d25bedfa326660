#pragma once
// Rows of a list that a refresh shows and hides close up, as a vertical list arranges them: the scene keeps
// each element where its rect says, so the refresh moves the shown rows up itself.

#include "platform/Scene.h"

namespace vantorel {

// Places the shown children of `container` one under another, `pitch` units apart, starting where the first
// child sits; hidden children keep their place. Returns the number of shown children.
int StackShownRows(Scene& scene, Scene::Handle container, float pitch);

}  // namespace vantorel
