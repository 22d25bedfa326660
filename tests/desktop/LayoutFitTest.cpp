// The real layout fits the screen it is drawn on: no element outside the canvas (or, inside a list, outside
// the list's content), and every button big enough for a finger.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "DesktopFixture.h"

namespace vantorel::desktop::testing {
namespace {

// Slack in canvas units on every side, so that float rounding, as from turning a box, is not
// reported as an overflow.
constexpr float kTolerance = 0.5f;
constexpr float kMinButtonHeight = 44;

// The box an element covers once turned about its centre.
Box Turned(const Element& e, Box b) {
  // Leaves unturned boxes exactly as laid out, free of any rounding.
  if (e.rotation == 0) return b;
  const float a = e.rotation * 3.14159265f / 180.0f;
  // Half the width and height of the upright box around the turned one. A 400 x 40 box at 90
  // degrees gives hw = 20 and hh = 200. The absolute values keep both positive at angles where
  // sine or cosine is negative.
  const float hw = (std::abs(b.Width() * std::cos(a)) + std::abs(b.Height() * std::sin(a))) / 2;
  const float hh = (std::abs(b.Width() * std::sin(a)) + std::abs(b.Height() * std::cos(a))) / 2;
  const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

// Finds the nearest list around an element. The search starts at the parent, so a list is itself
// measured against the canvas or an outer list, not against its own content.
Scene::Handle ListAbove(const Scene& scene, Scene::Handle h) {
  for (Scene::Handle at = scene.Get(h).parent; at != Scene::kNone; at = scene.Get(at).parent) {
    if (scene.Get(at).kind == ElementKind::List) return at;
  }
  return Scene::kNone;
}

std::string Name(const Scene& scene, Scene::Handle h) {
  const Element& e = scene.Get(h);
  if (!e.id.empty()) return e.id;
  // Climbs until it meets an ancestor with an id or the root, so even a nameless element can be
  // located in the layout.
  return "(a " + std::string(KindName(e.kind)) + " without id under " +
         (e.parent == Scene::kNone ? std::string("the root") : Name(scene, e.parent)) + ")";
}

bool Inside(const Box& b, const Box& area) {
  return b.x0 >= area.x0 - kTolerance && b.y0 >= area.y0 - kTolerance && b.x1 <= area.x1 + kTolerance &&
         b.y1 <= area.y1 + kTolerance;
}

using LayoutFit = DesktopGame;

TEST_F(LayoutFit, EveryElementLiesOnTheCanvas) {
  const Scene& scene = TheScene();
  const Box canvas{0, 0, scene.canvasWidth, scene.canvasHeight};
  std::ostringstream outside;
  for (size_t i = 0; i < scene.Size(); ++i) {
    const auto h = static_cast<Scene::Handle>(i);
    const Scene::Handle list = ListAbove(scene, h);
    Box area = canvas;
    Box box = Turned(scene.Get(h), LayoutBox(scene, h));
    if (list != Scene::kNone) {
      // A hidden row counts towards the content only once a refresh shows it, and then it does.
      if (!scene.Get(h).shown && scene.Get(h).parent == list) continue;
      // Rows scroll: they must lie within the list's content, which starts at the list's corner.
      const Box l = LayoutBox(scene, list);
      const Vec2 content = ListContentSize(scene, list);
      area = {l.x0, l.y0, l.x0 + std::max(content.x, l.Width()), l.y0 + std::max(content.y, l.Height())};
    }
    if (!Inside(box, area)) {
      outside << "\n  " << Name(scene, h) << " at [" << box.x0 << ", " << box.y0 << ", " << box.x1 << ", " << box.y1
              << "] outside [" << area.x0 << ", " << area.y0 << ", " << area.x1 << ", " << area.y1 << "]";
    }
  }
  EXPECT_EQ(outside.str(), "") << "elements off the screen:";
}

TEST_F(LayoutFit, EveryButtonIsTallEnoughToTap) {
  const Scene& scene = TheScene();
  std::ostringstream small;
  size_t buttons = 0;
  for (size_t i = 0; i < scene.Size(); ++i) {
    const Element& e = scene.Get(static_cast<Scene::Handle>(i));
    // For a turned button rect.h is no longer its height on the screen, so the comparison would
    // mean nothing.
    if (e.kind != ElementKind::Button || e.rotation != 0) continue;
    ++buttons;
    if (e.rect.h < kMinButtonHeight) small << "\n  " << Name(scene, static_cast<Scene::Handle>(i)) << ": " << e.rect.h;
  }
  // Keeps the test from passing on a scene without any upright button.
  EXPECT_GT(buttons, 0u);
  EXPECT_EQ(small.str(), "") << "buttons lower than " << kMinButtonHeight << " canvas units:";
}

}  // namespace
}  // namespace vantorel::desktop::testing
