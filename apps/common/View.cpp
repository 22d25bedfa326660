/*
 * Flattens the scene's tree into a list of placed boxes in drawing order, and answers pointer
 * questions by walking that list from its end, so that what is drawn last is asked first. A pixel
 * is turned into canvas units once, through the ViewTransform, and the rest of the work stays in
 * canvas units. Nothing is kept between calls: each query places the scene anew from the Scene and
 * ViewState it is given.
 */
#include "View.h"

#include <algorithm>
#include <cmath>

namespace vantorel::ui {

namespace {

// A panel fill at least this opaque hides what lies under it from the pointer.
constexpr float kOpaqueAlpha = 0.05f;
constexpr float kPi = 3.14159265358979f;

bool Listed(const std::vector<Scene::Handle>& handles, Scene::Handle h) {
  return std::find(handles.begin(), handles.end(), h) != handles.end();
}

// Beyond the clip on some axis; a zero-size container inside the clip still counts as inside.
bool Outside(const Box& b, const Box& clip) {
  // A row ending exactly at clip.x0 is kept, while one starting exactly at clip.x1 is culled.
  return b.x0 >= clip.x1 || b.x1 < clip.x0 || b.y0 >= clip.y1 || b.y1 < clip.y0;
}

// `origin` is the parent's top-left corner after scrolling and `clip` is what the lists above let
// through. Once `overlay` is set, the whole subtree inherits it.
void Place(const Scene& scene, const ViewState& view, Scene::Handle h, Vec2 origin, const Box& clip,
           bool insideList, Scene::Handle overlay, std::vector<Placed>& out) {
  const Element& e = scene.Get(h);
  if (!e.shown) return;
  // A toast (the month-end card) is only shown, never pressed: taps go to what lies under it.
  if (overlay == Scene::kNone && (Listed(view.passThrough, h) || e.style == "toast")) overlay = h;
  const Box box{origin.x + e.rect.x, origin.y + e.rect.y, origin.x + e.rect.x + e.rect.w,
                origin.y + e.rect.y + e.rect.h};
  // Rows scrolled out of a list are culled with everything in them; long lists stay cheap.
  if (insideList && Outside(box, clip)) return;
  out.push_back({h, box, clip, overlay});

  Vec2 childOrigin{box.x0, box.y0};
  Box childClip = clip;
  bool childInsideList = insideList;
  if (e.kind == ElementKind::List) {
    const ScrollOffset s = view.ScrollOf(h);
    // A list at y 300 scrolled by 120 puts a row whose rect.y is 200 at 300 - 120 + 200 = 380.
    childOrigin.x -= s.x;
    childOrigin.y -= s.y;
    // Nested lists can only narrow the clip. The list itself was stored above with the outer clip,
    // so it stays placed even when none of its rows can be seen.
    childClip = clip.Intersect(box);
    if (childClip.Empty()) return;
    childInsideList = true;
  }
  for (Scene::Handle c : e.children) Place(scene, view, c, childOrigin, childClip, childInsideList, overlay, out);
}

// The button or input field that a press on `h` belongs to: `h` itself or its nearest such ancestor.
Scene::Handle PressOwner(const Scene& scene, Scene::Handle h) {
  for (Scene::Handle at = h; at != Scene::kNone; at = scene.Get(at).parent) {
    const ElementKind k = scene.Get(at).kind;
    if (k == ElementKind::Button || k == ElementKind::InputField) return at;
  }
  return Scene::kNone;
}

bool BlocksPointer(const Element& e) { return e.kind == ElementKind::Panel && e.colour.a >= kOpaqueAlpha; }

// A row half scrolled out keeps its full box, so the clip must be tested too, or its hidden half
// would take presses.
bool UnderPoint(const Scene& scene, const Placed& p, Vec2 c) {
  return p.overlay == Scene::kNone && p.clip.Contains(c) && Covers(scene.Get(p.handle), p.box, c);
}

bool Scrollable(const Scene& scene, Scene::Handle list) {
  const Vec2 range = ListScrollRange(scene, list);
  return range.x > 0 || range.y > 0;
}

}  // namespace

// Boxes that do not meet give an inverted result, which Empty() reports: x from 0 to 10 and from
// 20 to 30 gives x0 = 20, x1 = 10.
Box Box::Intersect(const Box& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Box ViewTransform::ToPixels(const Box& b) const {
  const Vec2 a = ToPixels(Vec2{b.x0, b.y0});
  const Vec2 z = ToPixels(Vec2{b.x1, b.y1});
  return {a.x, a.y, z.x, z.y};
}

// An 800 x 1422 canvas with a banner of 100 in a 1600 x 1522 output gets scale min(2, 1) = 1,
// originX 400 and originY 0.
ViewTransform FitView(float canvasWidth, float canvasHeight, float bannerHeight, float outputWidth,
                      float outputHeight) {
  ViewTransform t;
  t.canvasWidth = canvasWidth;
  t.canvasHeight = canvasHeight;
  t.bannerHeight = bannerHeight;
  const float totalHeight = canvasHeight + bannerHeight;
  float scale = std::min(outputWidth / canvasWidth, outputHeight / totalHeight);
  // The negated comparison also catches NaN. The scale must not be 0, because ToCanvas divides by
  // it.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1e-6f;
  t.scale = scale;
  // Whole pixels keep edges and glyphs crisp.
  t.originX = std::floor((outputWidth - canvasWidth * scale) / 2);
  t.originY = std::floor((outputHeight - totalHeight * scale) / 2);
  // An infinite width can still leave a finite scale, taken from the height, so the origin needs
  // its own check.
  if (!std::isfinite(t.originX)) t.originX = 0;
  if (!std::isfinite(t.originY)) t.originY = 0;
  return t;
}

// A list without an entry counts as unscrolled. The offset is returned as stored, not clamped to
// ListScrollRange.
ScrollOffset ViewState::ScrollOf(Scene::Handle list) const {
  const auto it = scroll.find(list);
  return it == scroll.end() ? ScrollOffset{} : it->second;
}

std::vector<Placed> PlaceScene(const Scene& scene, const ViewState& view) {
  std::vector<Placed> out;
  out.reserve(scene.Size());
  // The canvas is the outermost clip, so a part sticking out over the banner or the letterbox
  // takes no press.
  const Box canvas{0, 0, scene.canvasWidth, scene.canvasHeight};
  for (Scene::Handle root : scene.Roots()) Place(scene, view, root, Vec2{}, canvas, false, Scene::kNone, out);
  return out;
}

Vec2 ListContentSize(const Scene& scene, Scene::Handle list) {
  const Element& l = scene.Get(list);
  Vec2 size{l.contentWidth, l.contentHeight};
  if (size.x > 0 && size.y > 0) return size;
  float w = 0, h = 0;
  for (Scene::Handle c : l.children) {
    const Element& row = scene.Get(c);
    if (!row.shown) continue;
    w = std::max(w, row.rect.x + row.rect.w);
    h = std::max(h, row.rect.y + row.rect.h);
  }
  // Each axis falls back on its own: with contentHeight 900, no contentWidth and rows covering 600
  // x 400, the size is 600 x 900.
  if (!(size.x > 0)) size.x = w;
  if (!(size.y > 0)) size.y = h;
  return size;
}

Vec2 ListScrollRange(const Scene& scene, Scene::Handle list) {
  const Element& l = scene.Get(list);
  const Vec2 content = ListContentSize(scene, list);
  return {std::max(0.0f, content.x - l.rect.w), std::max(0.0f, content.y - l.rect.h)};
}

bool Covers(const Element& element, const Box& box, Vec2 p) {
  // Contains leaves out the right and bottom edges, so of two adjoining boxes only one claims a
  // point on the shared edge.
  if (element.rotation == 0) return box.Contains(p);
  const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  const float dx = p.x - cx, dy = p.y - cy;
  // Undo the turn: counter-clockwise on a screen whose y axis points down.
  const float a = element.rotation * kPi / 180.0f;
  // The point is turned back into the element's own axes. At 90 degrees, a point 40 above the
  // centre has dx = 0, dy = -40 and becomes lx = 40, ly = 0, which lies inside a box 100 wide and
  // 20 high.
  const float lx = dx * std::cos(a) - dy * std::sin(a);
  const float ly = dx * std::sin(a) + dy * std::cos(a);
  return std::abs(lx) <= box.Width() / 2 && std::abs(ly) <= box.Height() / 2;
}

Scene::Handle HitTest(const Scene& scene, const ViewTransform& transform, const ViewState& view, Vec2 pixel) {
  const Vec2 c = transform.ToCanvas(pixel);
  const std::vector<Placed> placed = PlaceScene(scene, view);
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (!UnderPoint(scene, *it, c)) continue;
    const Scene::Handle owner = PressOwner(scene, it->handle);
    if (owner != Scene::kNone) {
      // The owner is looked at before the fill, so a panel inside a disabled button does not stop
      // the press either.
      if (scene.Get(owner).interactable) return owner;
      continue;
    }
    if (BlocksPointer(scene.Get(it->handle))) return Scene::kNone;
  }
  return Scene::kNone;
}

Scene::Handle HitTestButton(const Scene& scene, const ViewTransform& transform, const ViewState& view,
                            Vec2 pixel) {
  const Scene::Handle h = HitTest(scene, transform, view, pixel);
  // The kind is checked after the hit test, so an input field lying over a button gives kNone, not
  // the button below.
  return h != Scene::kNone && scene.Get(h).kind == ElementKind::Button ? h : Scene::kNone;
}

Scene::Handle ScrollableListAt(const Scene& scene, const ViewTransform& transform, const ViewState& view,
                               Vec2 pixel) {
  const Vec2 c = transform.ToCanvas(pixel);
  const std::vector<Placed> placed = PlaceScene(scene, view);
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (!UnderPoint(scene, *it, c)) continue;
    // A list that cannot scroll hands over to the one around it. The climb comes before the
    // blocking check, so an opaque panel inside a list still scrolls that list, while one lying
    // over it from outside stops the search.
    for (Scene::Handle at = it->handle; at != Scene::kNone; at = scene.Get(at).parent) {
      if (scene.Get(at).kind == ElementKind::List && Scrollable(scene, at)) return at;
    }
    if (BlocksPointer(scene.Get(it->handle))) return Scene::kNone;
  }
  return Scene::kNone;
}

Box PlacedBox(const Scene& scene, const ViewState& view, Scene::Handle element) {
  for (const Placed& p : PlaceScene(scene, view)) {
    // The box is not cut to its clip. A row culled from its list is not found here and gives the
    // empty box.
    if (p.handle == element) return p.box;
  }
  return {};
}

Box LayoutBox(const Scene& scene, Scene::Handle element) {
  const Element& e = scene.Get(element);
  Box b{e.rect.x, e.rect.y, e.rect.x + e.rect.w, e.rect.y + e.rect.h};
  for (Scene::Handle at = e.parent; at != Scene::kNone; at = scene.Get(at).parent) {
    b.x0 += scene.Get(at).rect.x;
    b.x1 += scene.Get(at).rect.x;
    b.y0 += scene.Get(at).rect.y;
    b.y1 += scene.Get(at).rect.y;
  }
  return b;
}

}  // namespace vantorel::ui
