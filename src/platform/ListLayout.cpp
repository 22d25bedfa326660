#include "platform/ListLayout.h"

namespace vantorel {

int StackShownRows(Scene& scene, Scene::Handle container, float pitch) {
  const std::vector<Scene::Handle>& rows = scene.Get(container).children;
  if (rows.empty()) return 0;
  // The first row is either shown, and so placed at the top, or never moved: its place is the top.
  const float top = scene.Get(rows.front()).rect.y;
  int shown = 0;
  for (Scene::Handle row : rows) {
    Element& e = scene.Get(row);
    if (!e.shown) continue;
    e.rect.y = top + pitch * static_cast<float>(shown);
    ++shown;
  }
  return shown;
}

}  // namespace vantorel
