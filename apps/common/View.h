#pragma once
// Where the canvas sits in the window, where each shown element lands on it, and what lies under a point.
// Nothing here draws or touches SDL: the renderer, the pointer input and the tests share these functions.

#include <unordered_map>
#include <vector>

#include "platform/Scene.h"

namespace vantorel::ui {

struct Vec2 {
  float x = 0, y = 0;
};

// An axis-aligned box by its corners.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  bool Empty() const { return !(x1 > x0 && y1 > y0); }
  bool Contains(Vec2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
  Box Intersect(const Box& o) const;
};

// Canvas units under the canvas kept for the banner: about what a phone banner takes of a portrait screen.
constexpr float kBannerHeight = 100;

// Canvas units to output pixels: one uniform scale, the canvas and the banner strip under it centred in the
// output, the rest letterboxed.
struct ViewTransform {
  float scale = 1;                 // output pixels per canvas unit
  float originX = 0, originY = 0;  // output pixel of the canvas's top-left corner
  float canvasWidth = 800, canvasHeight = 1422;
  float bannerHeight = kBannerHeight;

  Vec2 ToPixels(Vec2 canvas) const { return {originX + canvas.x * scale, originY + canvas.y * scale}; }
  Vec2 ToCanvas(Vec2 pixels) const { return {(pixels.x - originX) / scale, (pixels.y - originY) / scale}; }
  Box ToPixels(const Box& b) const;
  Box CanvasBox() const { return {0, 0, canvasWidth, canvasHeight}; }
  Box BannerBox() const { return {0, canvasHeight, canvasWidth, canvasHeight + bannerHeight}; }
};

// Fits the canvas plus the banner strip into an output of that many pixels. A degenerate output gets scale 0
// and maps every point to the canvas origin's neighbourhood, which no element contains.
ViewTransform FitView(float canvasWidth, float canvasHeight, float bannerHeight, float outputWidth,
                      float outputHeight);

struct ScrollOffset {
  float x = 0, y = 0;
};

// What the screen adds to the scene: how far each list is scrolled, and the subtrees that are drawn over
// everything yet never take the pointer (the notice).
struct ViewState {
  std::unordered_map<Scene::Handle, ScrollOffset> scroll;
  std::vector<Scene::Handle> passThrough;

  ScrollOffset ScrollOf(Scene::Handle list) const;
};

// One shown element as drawn, in canvas units after list scrolling.
struct Placed {
  Scene::Handle handle = Scene::kNone;
  Box box;                               // the element's own rect, before its rotation
  Box clip;                              // what the lists above it let through
  Scene::Handle overlay = Scene::kNone;  // the pass-through subtree it belongs to, if any
};

// Every shown element in drawing order (a parent before its children, earlier siblings first; the roots in
// order). Hidden subtrees are left out, and so are subtrees wholly clipped away by a list.
std::vector<Placed> PlaceScene(const Scene& scene, const ViewState& view);

// A list's content size: its contentWidth/contentHeight where set, otherwise what its rows cover.
Vec2 ListContentSize(const Scene& scene, Scene::Handle list);
// How far a list can scroll on each axis (0 when its content fits).
Vec2 ListScrollRange(const Scene& scene, Scene::Handle list);

// Whether a canvas point lies on the element as drawn (its rect turned by its rotation about the centre).
bool Covers(const Element& element, const Box& box, Vec2 canvasPoint);

// The element a press at this output pixel goes to: walking from the topmost drawn element down, the first
// one under the point that is, or lies inside, a shown and interactable button or input field. A
// non-interactable button lets the press through; a panel with a visible fill stops it (nothing is pressed);
// pass-through subtrees are ignored.
Scene::Handle HitTest(const Scene& scene, const ViewTransform& transform, const ViewState& view, Vec2 pixel);
// The same, but only a button counts: kNone when the press would land on anything else.
Scene::Handle HitTestButton(const Scene& scene, const ViewTransform& transform, const ViewState& view, Vec2 pixel);
// The innermost shown list under the point that can scroll, or kNone.
Scene::Handle ScrollableListAt(const Scene& scene, const ViewTransform& transform, const ViewState& view,
                               Vec2 pixel);

// Where a shown element is drawn, in canvas units; an empty box when it is not shown.
Box PlacedBox(const Scene& scene, const ViewState& view, Scene::Handle element);

// The element's rect in canvas units, from the root down, ignoring scrolling and visibility.
Box LayoutBox(const Scene& scene, Scene::Handle element);

}  // namespace vantorel::ui

// The desktop front end, where these began, still names them as its own.
namespace vantorel::desktop {
using namespace vantorel::ui;
}  // namespace vantorel::desktop
