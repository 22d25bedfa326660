#include "DrawList.h"

#include <algorithm>
#include <cmath>

#include "Theme.h"
#include "engine/NoticeKinds.h"

namespace vantorel::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kBlack{0, 0, 0, 1};

// The result keeps the alpha of a, so tinting never changes how transparent a fill is; DrawButton
// relies on this to recognise a clear button after its hover or press tint.
Colour Mix(const Colour& a, const Colour& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Colour WithAlpha(Colour c, float a) {
  c.a = a;
  return c;
}

Colour Faded(Colour c, float alpha) {
  c.a = std::clamp(c.a * alpha, 0.0f, 1.0f);
  return c;
}

// Green weighs most: pure green gives 0.7152 and takes dark text, pure red gives 0.2126 and takes
// light text.
float Luminance(const Colour& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Text on a fill: dark on bright fills, light on dark ones.
Colour TextOn(const Colour& fill) { return fill.a > 0.3f && Luminance(fill) > 0.5f ? theme::kTextDark : theme::kText; }

// The walk starts at the parent, so an element does not count as its own ancestor.
bool IsAncestor(const Scene& scene, Scene::Handle ancestor, Scene::Handle h) {
  for (Scene::Handle at = scene.Get(h).parent; at != Scene::kNone; at = scene.Get(at).parent) {
    if (at == ancestor) return true;
  }
  return false;
}

// A money figure below zero ("Profit $-1,500 / month", "-$1,200"): drawn in the warning colour.
bool NegativeMoney(std::string_view text) {
  return text.find("$-") != std::string_view::npos || text.starts_with("-$");
}

// The notice's kind, from its text: the notice panel holds one label.
NoticeKind KindOfNotice(const Scene& scene, Scene::Handle notice) {
  for (Scene::Handle c : scene.Get(notice).children) {
    const Element& e = scene.Get(c);
    if (e.kind == ElementKind::Label) return NoticeKindOf(e.text);
  }
  return NoticeKind::Success;
}

bool SameBox(const Box& a, const Box& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

}  // namespace

const DrawList& SceneDrawing::Build(const FrameInput& frame, TextMeasure& measure) {
  frame_ = &frame;
  measure_ = &measure;
  list_.width = std::max(1.0f, frame.outputWidth);
  list_.height = std::max(1.0f, frame.outputHeight);
  list_.background = theme::kLetterbox;
  list_.commands.clear();
  clipNow_ = {0, 0, list_.width, list_.height};
  clips_.assign(1, clipNow_);

  const Scene& scene = *frame.scene;
  const ViewTransform& t = frame.transform;
  FillRect(t.ToPixels(t.CanvasBox()), theme::kCanvas, 1);

  // A list's scrollbars go over its rows: they are drawn when the walk leaves the list.
  struct OpenList {
    Scene::Handle handle;
    Box box;
    float alpha;
  };
  std::vector<OpenList> open;
  const auto closeLists = [&](Scene::Handle next) {
    while (!open.empty() && (next == Scene::kNone || !IsAncestor(scene, open.back().handle, next))) {
      DrawScrollbars(open.back().handle, t.ToPixels(open.back().box), open.back().alpha);
      open.pop_back();
    }
  };
  const Scene::Handle notice = frame.notice ? frame.notice->Target() : Scene::kNone;
  noticeRefusal_ = notice != Scene::kNone && KindOfNotice(scene, notice) == NoticeKind::Refusal;
  for (const Placed& p : PlaceScene(scene, *frame.view)) {
    closeLists(p.handle);
    float alpha = 1, dy = 0;
    if (notice != Scene::kNone && p.overlay == notice) {
      if (!frame.notice->Playing()) continue;
      alpha = frame.notice->Opacity();
      dy = frame.notice->OffsetY();
    } else if (p.overlay != Scene::kNone && scene.Get(p.overlay).style == "toast") {
      // The month-end card shows only while it plays.
      if (!frame.notice || !frame.notice->MonthEndPlaying() || frame.notice->MonthEndTarget() != p.overlay) continue;
      alpha = frame.notice->MonthEndOpacity();
    }
    DrawElement(p, alpha, dy);
    if (scene.Get(p.handle).kind == ElementKind::List) open.push_back({p.handle, p.box, alpha});
  }
  closeLists(Scene::kNone);
  DrawBanner();
  frame_ = nullptr;
  measure_ = nullptr;
  return list_;
}

void SceneDrawing::Add(DrawCommand c) { list_.commands.push_back(std::move(c)); }

void SceneDrawing::FillRect(const Box& px, const Colour& colour, float alpha) {
  if (colour.a * alpha <= 0.001f || px.Empty()) return;
  DrawCommand c;
  c.op = DrawOp::Rect;
  c.box = px;
  c.colour = Faded(colour, alpha);
  Add(std::move(c));
}

void SceneDrawing::FillRoundRect(const Box& box, float radius, const Colour& colour, float alpha, uint8_t corners) {
  if (colour.a * alpha <= 0.001f || box.Empty()) return;
  // Whole pixels, so that a renderer cutting the shape into pieces gets pieces that meet without gaps.
  const Box px{std::round(box.x0), std::round(box.y0), std::round(box.x1), std::round(box.y1)};
  // Limited to half the shorter side before rounding, so that the corners fit: a 20 by 10 box
  // asked for a radius of 14 gets 5. A result below 1 is drawn as a plain rect.
  const float r = std::round(std::min({radius, px.Width() / 2, px.Height() / 2}));
  if (r < 1) {
    FillRect(px, colour, alpha);
    return;
  }
  DrawCommand c;
  c.op = DrawOp::Rect;
  c.box = px;
  c.radius = r;
  c.corners = corners;
  c.colour = Faded(colour, alpha);
  Add(std::move(c));
}

void SceneDrawing::Outline(const Box& px, float radius, const Colour& colour, float alpha, float thickness) {
  if (colour.a * alpha <= 0.001f) return;
  DrawCommand c;
  c.op = DrawOp::Outline;
  c.box = px;
  c.radius = radius;
  c.thickness = thickness;
  c.colour = Faded(colour, alpha);
  Add(std::move(c));
}

void SceneDrawing::Circle(Vec2 centre, float radius, const Colour& colour, float alpha) {
  if (colour.a * alpha <= 0.001f || radius <= 0) return;
  DrawCommand c;
  c.op = DrawOp::Circle;
  // The command carries the square around the disc as well as the radius, so a renderer can work
  // from either.
  c.box = {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
  c.radius = radius;
  c.colour = Faded(colour, alpha);
  Add(std::move(c));
}

void SceneDrawing::Triangle(Vec2 a, Vec2 b, Vec2 z, const Colour& colour, float alpha) {
  if (colour.a * alpha <= 0.001f) return;
  DrawCommand c;
  c.op = DrawOp::Triangle;
  c.points = {a, b, z};
  c.pointCount = 3;
  c.colour = Faded(colour, alpha);
  Add(std::move(c));
}

void SceneDrawing::Polyline(std::initializer_list<Vec2> points, const Colour& colour, float alpha, float thickness) {
  if (colour.a * alpha <= 0.001f) return;
  DrawCommand c;
  c.op = DrawOp::Polyline;
  for (const Vec2& p : points) {
    // A command has room for three points; this stops a longer list from writing past the array.
    if (c.pointCount == c.points.size()) break;
    c.points[c.pointCount++] = p;
  }
  c.thickness = thickness;
  c.colour = Faded(colour, alpha);
  Add(std::move(c));
}

void SceneDrawing::Text(float px, float fontPx, bool bold, float x, float y, const Colour& colour, float alpha,
                        std::string_view text) {
  if (text.empty()) return;
  DrawCommand c;
  c.op = DrawOp::Text;
  // Whole pixels: glyphs are rasterised for them.
  c.box = {std::round(x), std::round(y), std::round(x), std::round(y) + px};
  c.px = px;
  c.fontPx = fontPx;
  c.bold = bold;
  c.colour = Faded(colour, alpha);
  c.text = std::string(text);
  Add(std::move(c));
}

// Adds a command when the clip differs from the last one set, so equal clips in a row cost
// nothing. An empty box is collapsed to a point at its top-left corner, which keeps negative sizes
// away from the renderer.
void SceneDrawing::SetClip(const Box& px) {
  Box clip = px;
  if (clip.Empty()) clip = {clip.x0, clip.y0, clip.x0, clip.y0};
  if (SameBox(clip, clipNow_)) return;
  clipNow_ = clip;
  DrawCommand c;
  c.op = DrawOp::Clip;
  c.box = clip;
  Add(std::move(c));
}

// Without intersect the box replaces the enclosing clip instead of narrowing it. Each push needs
// its PopClip, or later elements inherit the wrong clip.
void SceneDrawing::PushClip(const Box& px, bool intersect) {
  const Box clip = intersect ? clips_.back().Intersect(px) : px;
  clips_.push_back(clip);
  SetClip(clip);
}

void SceneDrawing::PopClip() {
  // The bottom entry, the whole output, stays on the stack, so back() is valid here and in
  // PushClip.
  if (clips_.size() > 1) clips_.pop_back();
  SetClip(clips_.back());
}

// Returns a reference into the cache. Adding other entries to an unordered_map leaves it valid,
// but a new fit for the same element and slot overwrites what it refers to.
const TextBlock& SceneDrawing::FitCached(Scene::Handle h, int slot, const std::string& text, float width,
                                         float height, float desiredPx, float minPx, bool bold) {
  // Element 7 uses keys 14 and 15, so slot has to be 0 or 1; a slot of 2 would land on the next
  // element's entry.
  CachedText& c = textCache_[static_cast<int64_t>(h) * 2 + slot];
  // The sizes are in pixels, so resizing the output causes a new fit. The test on px rejects an
  // entry that operator[] has just created and that holds no fit yet.
  if (c.text == text && c.width == width && c.height == height && c.desiredPx == desiredPx && c.minPx == minPx &&
      c.bold == bold && c.block.px > 0) {
    return c.block;
  }
  TextMeasure& measure = *measure_;
  // The same glyph size is passed for every size FitText tries, so the candidates are measured
  // from one set of glyphs.
  const float reference = std::max(desiredPx, minPx);
  const MeasureText widthOf = [&measure, bold, reference](std::string_view t, float px) {
    return measure.Width(t, px, bold, reference);
  };
  c.text = text;
  c.width = width;
  c.height = height;
  c.desiredPx = desiredPx;
  c.minPx = minPx;
  c.bold = bold;
  c.block = FitText(text, width, height, desiredPx, minPx, widthOf);
  return c.block;
}

void SceneDrawing::DrawElement(const Placed& p, float alpha, float dy) {
  const FrameInput& f = *frame_;
  const Scene& scene = *f.scene;
  const ViewTransform& t = f.transform;
  const Element& e = scene.Get(p.handle);
  Box box = p.box;
  // The offset is added in canvas units before the conversion, so 10 units at scale 2 move the
  // element 20 pixels. The clip is not moved along.
  box.y0 += dy;
  box.y1 += dy;
  const Box clip = t.ToPixels(p.clip);
  if (clip.Empty()) return;
  const Box px = t.ToPixels(box);
  PushClip(clip, false);
  // A trend arrow turns itself; anything else turned is one of the stock chart's segments.
  const bool turned = e.rotation != 0 && e.kind != ElementKind::Label && e.kind != ElementKind::InputField &&
                      e.kind != ElementKind::List && e.picture != "trend_arrow";
  // A turned panel, button or image bypasses its own drawing method, so it gets no rounding,
  // caption, picture or hover state.
  if (turned) {
    // The stock chart's segments: a rect turned about its centre, counter-clockwise on screen.
    if (e.colour.a * alpha > 0.001f) {
      DrawCommand c;
      c.op = DrawOp::Rect;
      c.box = px;
      c.rotation = e.rotation;
      c.colour = Faded(e.colour, alpha);
      Add(std::move(c));
    }
  } else {
    switch (e.kind) {
      case ElementKind::Panel: DrawPanel(e, px, alpha); break;
      case ElementKind::Label: DrawLabel(p.handle, e, px, alpha); break;
      case ElementKind::Button: DrawButton(p.handle, e, px, alpha); break;
      case ElementKind::Image: DrawImage(e, px, alpha); break;
      case ElementKind::InputField: DrawInput(p.handle, e, px, alpha); break;
      case ElementKind::List: break;  // no fill of its own; rows and scrollbars draw it
    }
  }
  PopClip();
}

void SceneDrawing::DrawPanel(const Element& e, const Box& px, float alpha) {
  if (e.colour.a * alpha <= 0.001f) return;
  const FrameInput& f = *frame_;
  const float s = f.transform.scale;
  const bool fullWidth = px.Width() >= f.transform.canvasWidth * s - 1;
  const float r = fullWidth ? 0 : std::min(theme::kPanelRadius * s, std::min(px.Width(), px.Height()) / 2);
  if (e.style == "notice" || e.style == "toast") {
    for (int i = 3; i >= 1; --i) {
      const float grow = static_cast<float>(i) * 6 * s;
      FillRoundRect({px.x0 - grow, px.y0 - grow + 10 * s, px.x1 + grow, px.y1 + grow + 10 * s}, r + grow, kBlack,
                    0.12f * alpha);
    }
  }
  FillRoundRect(px, r, e.colour, alpha);
  if (e.style == "screen") {
    // A faint wash of the accent from the top gives the screen depth without a picture; bands too fine to
    // see, since a smooth gradient is slow to fill in software.
    constexpr int kBands = 16;
    const float h = std::min(px.Height(), 460 * s);
    for (int i = 0; i < kBands; ++i) {
      const float t = (static_cast<float>(i) + 0.5f) / kBands;
      const float y0 = std::round(px.y0 + h * static_cast<float>(i) / kBands);
      const float y1 = std::round(px.y0 + h * static_cast<float>(i + 1) / kBands);
      FillRect({px.x0, y0, px.x1, y1}, WithAlpha(theme::kAccent, 0.06f * (1 - t)), alpha);
    }
  }
  if (!fullWidth && r > 0 && e.colour.a >= 0.5f) {
    Outline(px, r, WithAlpha(Mix(e.colour, kWhite, 0.07f), 1), alpha, std::max(1.0f, 1.5f * s));
  }
  if (e.style == "notice") {
    // A refusal in the warning colour with an exclamation mark, anything else in the accent with a tick.
    const Colour tone = noticeRefusal_ ? theme::kWarning : theme::kAccent;
    FillRoundRect({px.x0, px.y0, px.x0 + 8 * s, px.y1}, r, tone, alpha, kLeftCorners);
    const float mr = 22 * s;
    const Vec2 c{px.x0 + 50 * s, (px.y0 + px.y1) / 2};
    Circle(c, mr, tone, alpha);
    const Colour ink = TextOn(tone);
    const float thick = std::max(1.5f, mr * 0.2f);
    if (noticeRefusal_) {
      Polyline({{c.x, c.y - 0.5f * mr}, {c.x, c.y + 0.12f * mr}}, ink, alpha, thick);
      Circle({c.x, c.y + 0.45f * mr}, thick * 0.6f, ink, alpha);
    } else {
      Polyline({{c.x - 0.45f * mr, c.y + 0.02f * mr}, {c.x - 0.12f * mr, c.y + 0.34f * mr},
                {c.x + 0.46f * mr, c.y - 0.30f * mr}},
               ink, alpha, thick);
    }
  }
  if (e.style == "toast") {
    // The month-end card's edge takes the tone of its figure: a loss in the warning colour.
    bool loss = false;
    for (Scene::Handle c : e.children) {
      const Element& child = f.scene->Get(c);
      loss = loss || (child.style == "money" && NegativeMoney(child.text));
    }
    FillRoundRect({px.x0, px.y0, px.x0 + 8 * s, px.y1}, r, loss ? theme::kWarning : theme::kAccent, alpha,
                  kLeftCorners);
  }
  if (!e.mark.empty()) DrawMark(e, px, r, alpha);
}

void SceneDrawing::DrawButton(Scene::Handle h, const Element& e, Box px, float alpha) {
  const FrameInput& f = *frame_;
  const float s = f.transform.scale;
  const bool enabled = e.interactable;
  const bool armed = enabled && f.armed == h;
  const bool hovered = enabled && !armed && f.hovered == h;
  // A button whose press the game will refuse looks disabled, yet still takes the press: the refusal tells why.
  const bool looksOff = !enabled || e.mark == "blocked";
  Colour fill = e.style == "step" && e.mark == "next" ? theme::kAccent : e.colour;
  if (looksOff) {
    fill = Mix(fill, theme::kDisabled, 0.7f);
  } else if (armed) {
    fill = Mix(fill, kBlack, 0.18f);
  } else if (hovered) {
    fill = Mix(fill, kWhite, 0.12f);
  }
  if (armed) {
    px.y0 += theme::kPressDepth * s;
    px.y1 += theme::kPressDepth * s;
  }
  const float r = std::min(theme::kButtonRadius * s, std::min(px.Width(), px.Height()) / 2);
  if (!looksOff && !armed && e.style == "primary" && fill.a > 0.5f) {
    FillRoundRect({px.x0 + 4 * s, px.y1 - r, px.x1 - 4 * s, px.y1 + 8 * s}, r, WithAlpha(e.colour, 0.22f), alpha);
  }
  if (fill.a > 0.001f) {
    FillRoundRect(px, r, fill, alpha);
  } else if (hovered || armed) {
    FillRoundRect(px, r, WithAlpha(kWhite, 0.06f), alpha);
  }
  DrawMark(e, px, r, alpha);
  Box inner{px.x0 + theme::kButtonPadding * s, px.y0 + 4 * s, px.x1 - theme::kButtonPadding * s, px.y1 - 4 * s};
  // A chip keeps its caption in its top half; its own labels fill the rest.
  if (e.style == "chip") inner.y1 = px.y0 + px.Height() * 0.52f;
  // A step done gives room on its left to its tick.
  if (e.mark == "done" && e.style == "step") inner.x0 += 30 * s;
  if (!e.picture.empty() && frame_->art && frame_->art->Find(e.picture)) {
    // The icon leads the caption, which keeps the rest of the button.
    const Box& band = e.style == "chip" ? inner : px;  // a chip's icon sits beside its caption
    const float side = std::round(std::min(band.Height() * 0.5f, theme::kButtonIconPx * s));
    const float y = std::round((band.y0 + band.y1 - side) / 2);
    AtlasImage(e.picture, {inner.x0, y, inner.x0 + side, y + side}, looksOff ? alpha * 0.5f : alpha);
    inner.x0 += side + theme::kButtonIconGap * s;
  }
  if (e.text.empty()) return;
  Colour ink = TextOn(fill);
  if (looksOff) ink = theme::kDisabledText;
  const float minPx = theme::kMinTextPx * f.pixelRatio;
  const TextBlock* block = &FitCached(h, 0, e.text, inner.Width(), inner.Height(), e.fontSize * s, minPx, true);
  if (!block->Whole()) {
    // A tight button gives up its padding before its caption loses letters.
    inner = {std::max(px.x0 + 4 * s, inner.x0 - theme::kButtonPadding * s + 4 * s), px.y0 + 2 * s, px.x1 - 4 * s,
             px.y1 - 2 * s};
    block = &FitCached(h, 1, e.text, inner.Width(), inner.Height(), e.fontSize * s, minPx, true);
  }
  DrawTextBlock(e.text, *block, inner, e.align, true, ink, alpha);
}

// What the state makes of a button or a row: an accent ring for the choice in force or the next step, a
// "Current" or "Held" tag, a tick for what is done, a progress bar along the foot.
void SceneDrawing::DrawMark(const Element& e, const Box& px, float radius, float alpha) {
  const FrameInput& f = *frame_;
  const float s = f.transform.scale;
  const std::string& m = e.mark;
  const bool current = m == "current" || m == "held";
  // On a bright fill (the accent itself) the mark turns dark, so that it still shows.
  const bool bright = e.colour.a > 0.3f && Luminance(e.colour) > 0.5f;
  const Colour ring = bright ? theme::kText : theme::kAccent;
  if (current || m == "next") {
    Outline(px, radius, ring, alpha, std::max(2.0f, 3.5f * s));
  }
  if (current && px.Width() < 260 * s) {
    // A chip too narrow for the tag beside its caption: a tick in its corner.
    const float r = 11 * s;
    const Vec2 c{px.x1 - r - 6 * s, px.y0 + r + 6 * s};
    Circle(c, r, bright ? theme::kTextDark : theme::kAccent, alpha);
    Polyline({{c.x - 0.45f * r, c.y + 0.02f * r}, {c.x - 0.12f * r, c.y + 0.34f * r},
              {c.x + 0.46f * r, c.y - 0.30f * r}},
             bright ? theme::kAccent : theme::kTextDark, alpha, std::max(1.5f, r * 0.22f));
  } else if (current) {
    const std::string_view tag = m == "held" ? "Held" : "Current";
    const float size = std::max(18 * s, theme::kMinTextPx * f.pixelRatio);
    const float w = measure_->Width(tag, size, true, size);
    const float padX = 10 * s, padY = 4 * s;
    // On a chip the tag sits in the foot's corner, clear of the chip's own mark at the top.
    const float top = e.style == "chip" ? px.y1 - 8 * s - size - 2 * padY : px.y0 + 8 * s;
    const Box pill{px.x1 - w - 2 * padX - 10 * s, top, px.x1 - 10 * s, top + size + 2 * padY};
    FillRoundRect(pill, pill.Height() / 2, bright ? theme::kTextDark : theme::kAccent, alpha);
    Text(size, size, true, pill.x0 + padX, pill.y0 + padY, bright ? theme::kAccent : theme::kTextDark, alpha, tag);
  }
  if (m == "done") {
    // A tick in a ring: on a step chip at its left, on a row at its right.
    const float r = 13 * s;
    const Vec2 c = e.style == "step" ? Vec2{px.x0 + 22 * s, (px.y0 + px.y1) / 2}
                                      : Vec2{px.x1 - 26 * s, px.y0 + 26 * s};
    Circle(c, r, theme::kAccent, alpha);
    Polyline({{c.x - 0.45f * r, c.y + 0.02f * r}, {c.x - 0.12f * r, c.y + 0.34f * r},
              {c.x + 0.46f * r, c.y - 0.30f * r}},
             theme::kTextDark, alpha, std::max(1.5f, r * 0.22f));
  }
  if (e.progress >= 0) {
    const float h = std::max(3.0f, 8 * s);
    const Box track{px.x0 + 18 * s, px.y1 - h - 8 * s, px.x1 - 18 * s, px.y1 - 8 * s};
    FillRoundRect(track, h / 2, theme::kBorder, alpha);
    const float fillTo = track.x0 + track.Width() * std::clamp(e.progress, 0.0f, 1.0f);
    if (fillTo > track.x0 + 1) FillRoundRect({track.x0, track.y0, fillTo, track.y1}, h / 2, theme::kAccent, alpha);
  }
}

void SceneDrawing::DrawLabel(Scene::Handle h, const Element& e, const Box& px, float alpha) {
  if (e.text.empty()) return;
  const FrameInput& f = *frame_;
  const bool bold = e.style == "money" || e.style == "title" || e.style == "heading";
  const float minPx = theme::kMinTextPx * f.pixelRatio;
  const TextBlock& block =
      FitCached(h, 0, e.text, px.Width(), px.Height(), e.fontSize * f.transform.scale, minPx, bold);
  Colour ink = e.style == "money" && NegativeMoney(e.text) ? theme::kWarning : e.colour;
  if (e.mark == "muted") ink = theme::kDisabledText;
  if (e.mark == "warning") ink = theme::kWarning;
  // The caption of a button that is off, or whose press will be refused, is drawn as off.
  if (e.parent >= 0) {
    const Element& owner = f.scene->Get(e.parent);
    if (owner.kind == ElementKind::Button && (!owner.interactable || owner.mark == "blocked")) {
      ink = theme::kDisabledText;
    }
  }
  DrawTextBlock(e.text, block, px, e.align, bold, ink, alpha);
}

void SceneDrawing::DrawTextBlock(const std::string& text, const TextBlock& block, const Box& box,
                                 const std::string& align, bool bold, const Colour& colour, float alpha) {
  if (block.lines.empty()) return;
  const float step = block.px * (1 + kLineGap);
  // A block that fits is centred: 60 pixels of text in a box of 100 start 20 down. A clipped one
  // starts at the top, so that its beginning is what remains visible.
  float y = block.clipped ? box.y0 : box.y0 + (box.Height() - block.Height()) / 2;
  if (block.clipped) PushClip(box, true);
  const std::string_view all = text;
  const std::string_view ellipsis = kEllipsis;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    // Lines are byte ranges into the text, so the block must come from a fit of this same string.
    const auto [begin, end] = block.lines[i];
    const std::string_view line = all.substr(begin, end - begin);
    const bool last = i + 1 == block.lines.size();
    const float w = measure_->Width(line, block.px, bold, block.px);
    // The ellipsis is a separate command, but its width counts in the alignment. With a box of
    // 200, a line of 150 and an ellipsis of 10, centring starts the line at 20. An align other
    // than center or right stays at the left.
    const float tail = last && block.ellipsis ? measure_->Width(ellipsis, block.px, bold, block.px) : 0;
    float x = box.x0;
    if (align == "center") x = box.x0 + (box.Width() - w - tail) / 2;
    if (align == "right") x = box.x1 - w - tail;
    Text(block.px, block.px, bold, x, y, colour, alpha, line);
    if (tail > 0) Text(block.px, block.px, bold, x + w, y, colour, alpha, ellipsis);
    y += step;
  }
  if (block.clipped) PopClip();
}

// An arrow pointing up at rotation 0, turned counter-clockwise about its centre: a head and a stem in its colour.
void SceneDrawing::DrawTrendArrow(const Element& e, const Box& px, float alpha) {
  const float m = std::min(px.Width(), px.Height());
  const float cx = (px.x0 + px.x1) / 2, cy = (px.y0 + px.y1) / 2;
  const float a = e.rotation * kPi / 180.0f;
  const float co = std::cos(a), si = std::sin(a);
  // (dx, dy) in units of the arrow's size, y pointing up.
  const auto at = [&](float dx, float dy) { return Vec2{cx + m * (dx * co - dy * si), cy - m * (dx * si + dy * co)}; };
  // The game sets pure green or red; the screen draws them as the theme's rise and fall.
  const Colour ink = e.colour.g >= e.colour.r ? theme::kAccent : theme::kWarning;
  Triangle(at(0, 0.42f), at(-0.40f, -0.02f), at(0.40f, -0.02f), ink, alpha);
  Triangle(at(-0.14f, 0.0f), at(0.14f, 0.0f), at(0.14f, -0.42f), ink, alpha);
  Triangle(at(-0.14f, 0.0f), at(0.14f, -0.42f), at(-0.14f, -0.42f), ink, alpha);
}

void SceneDrawing::DrawImage(const Element& e, const Box& px, float alpha) {
  const float s = frame_->transform.scale;
  const float w = px.Width(), h = px.Height();
  const Vec2 c{(px.x0 + px.x1) / 2, (px.y0 + px.y1) / 2};
  const bool met = e.picture == "req_met";
  if (met || e.picture == "req_not_met") {
    // The requirement marks: a tick on the accent, a cross on red; a colour set by the game wins.
    const float r = std::min(w, h) / 2;
    const Colour fill = e.colour == kWhite ? (met ? theme::kAccent : theme::kDanger) : e.colour;
    Circle(c, r, fill, alpha);
    const Colour mark = TextOn(fill);
    const float thick = std::max(1.5f, r * 0.18f);
    if (met) {
      Polyline({{c.x - 0.45f * r, c.y + 0.02f * r}, {c.x - 0.12f * r, c.y + 0.34f * r},
                {c.x + 0.46f * r, c.y - 0.30f * r}},
               mark, alpha, thick);
    } else {
      const float k = 0.34f * r;
      Polyline({{c.x - k, c.y - k}, {c.x + k, c.y + k}}, mark, alpha, thick);
      Polyline({{c.x - k, c.y + k}, {c.x + k, c.y - k}}, mark, alpha, thick);
    }
    return;
  }
  if (e.picture == "req_locked") {
    // A job whose requirements are not met yet: a padlock on a quiet disc.
    const float r = std::min(w, h) / 2;
    Circle(c, r, theme::kBorder, alpha);
    const float bw = 0.42f * r, bh = 0.34f * r;
    FillRoundRect({c.x - bw, c.y - 0.05f * r, c.x + bw, c.y - 0.05f * r + 2 * bh}, 0.12f * r, theme::kMuted, alpha);
    const float sw = 0.26f * r;
    Polyline({{c.x - sw, c.y - 0.05f * r}, {c.x - sw, c.y - 0.42f * r}, {c.x + sw, c.y - 0.42f * r}}, theme::kMuted,
             alpha, std::max(1.5f, 0.14f * r));
    Polyline({{c.x + sw, c.y - 0.42f * r}, {c.x + sw, c.y - 0.05f * r}}, theme::kMuted, alpha,
             std::max(1.5f, 0.14f * r));
    return;
  }
  if (!e.picture.empty() && frame_->art && frame_->art->Find(e.picture)) {
    // A picture of the atlas: on its tile with a margin, so that it reads as an object on a card; with no tile
    // colour it fills its box (a monogram brings its own).
    const bool tile = e.colour.a * alpha > 0.001f;
    const float r = tile && e.rect.w >= 24 && e.rect.h >= 24 ? std::min(14 * s, std::min(w, h) / 4) : 0;
    if (tile) FillRoundRect(px, r, e.colour, alpha);
    const float m = tile ? std::round(std::min(w, h) * 0.08f) : 0;
    AtlasImage(e.picture, {px.x0 + m, px.y0 + m, px.x1 - m, px.y1 - m}, alpha);
    return;
  }
  if (e.colour.a * alpha <= 0.001f) return;
  if (e.picture == "trend_arrow") return DrawTrendArrow(e, px, alpha);
  if (e.picture == "chart_dot") return Circle(c, std::min(w, h) / 2, e.colour, alpha);
  const bool dot = e.picture.empty() && std::abs(e.rect.w - e.rect.h) < 0.5f && e.rect.w >= 4 && e.rect.w <= 24;
  if (dot) {
    Circle(c, w / 2, e.colour, alpha);
    return;
  }
  const float r = e.rect.w >= 24 && e.rect.h >= 24 ? std::min(14 * s, std::min(w, h) / 4) : 0;
  FillRoundRect(px, r, e.colour, alpha);
  if (e.picture.empty() || w < 12 || h < 12) return;
  // A picture we have no art for: a quiet landscape mark on its colour, under the picture itself should a
  // renderer have it.
  const Colour mark = WithAlpha(TextOn(e.colour), 0.35f);
  const float k = std::min(w, h);
  Triangle({c.x - 0.38f * k, c.y + 0.25f * k}, {c.x - 0.08f * k, c.y - 0.2f * k}, {c.x + 0.22f * k, c.y + 0.25f * k},
           mark, alpha);
  Triangle({c.x + 0.02f * k, c.y + 0.25f * k}, {c.x + 0.2f * k, c.y - 0.02f * k}, {c.x + 0.38f * k, c.y + 0.25f * k},
           mark, alpha);
  Circle({c.x + 0.22f * k, c.y - 0.22f * k}, 0.08f * k, mark, alpha);
}

bool SceneDrawing::AtlasImage(const std::string& name, const Box& px, float alpha) {
  const ArtIndex* art = frame_->art;
  const ArtRect* at = art ? art->Find(name) : nullptr;
  if (!at || px.Empty() || alpha <= 0.001f) return at != nullptr;
  // Fitted inside px with its own shape, centred, on whole pixels.
  const float scale = std::min(px.Width() / static_cast<float>(at->w), px.Height() / static_cast<float>(at->h));
  const float w = std::round(static_cast<float>(at->w) * scale), h = std::round(static_cast<float>(at->h) * scale);
  const float x = std::round((px.x0 + px.x1 - w) / 2), y = std::round((px.y0 + px.y1 - h) / 2);
  DrawCommand image;
  image.op = DrawOp::Image;
  image.box = {x, y, x + w, y + h};
  image.colour = Faded(kWhite, alpha);
  image.text = name;
  image.source = {static_cast<float>(at->x), static_cast<float>(at->y), static_cast<float>(at->x + at->w),
                  static_cast<float>(at->y + at->h)};
  Add(std::move(image));
  return true;
}

void SceneDrawing::DrawInput(Scene::Handle h, const Element& e, const Box& px, float alpha) {
  const FrameInput& f = *frame_;
  const float s = f.transform.scale;
  const bool focused = f.focused == h;
  // Halved before anything is drawn, so field, edge and text all fade together.
  if (!e.interactable) alpha *= 0.5f;
  const float r = std::min(theme::kFieldRadius * s, px.Height() / 2);
  FillRoundRect(px, r, e.colour, alpha);
  const bool hovered = f.hovered == h && !focused;
  const Colour edge = focused ? theme::kAccent : hovered ? theme::kMuted : theme::kBorder;
  // Scaled by the pixel ratio, not the canvas scale, so the edge does not thin out when the canvas
  // is shown small.
  Outline(px, r, edge, alpha, (focused ? 2.5f : 1.5f) * f.pixelRatio);

  const Box inner{px.x0 + theme::kFieldPadding * s, px.y0, px.x1 - theme::kFieldPadding * s, px.y1};
  if (inner.Empty()) return;
  // The height limit is applied last and wins over the minimum text size: a field 40 pixels high
  // never gets text above 32.
  const float size = std::min(std::max(e.fontSize * s, theme::kMinTextPx * f.pixelRatio), px.Height() * 0.8f);
  // Focusing an empty field removes the hint, so the caret stands alone where typing begins.
  const bool hint = e.text.empty() && !focused;
  const std::string_view shown = hint ? (e.digitsOnly ? std::string_view("0") : std::string_view("Tap to type"))
                                      : std::string_view(e.text);
  const Colour ink = hint ? WithAlpha(theme::kMuted, 0.7f) : TextOn(e.colour.a > 0.001f ? e.colour : theme::kCanvas);
  const float w = measure_->Width(shown, size, false, size);
  // Room for the caret and the 2 pixel gap before it, 4 pixels at a ratio of 1.
  const float caretWidth = 2 * f.pixelRatio + 2;
  float x = inner.x0;
  // With 100 pixels of room and 150 of text at a ratio of 1, x is 54 left of the field's inner
  // edge, and the clip below hides the start.
  if (w + caretWidth > inner.Width()) {
    x = inner.x1 - w - caretWidth;  // the end, where typing happens, stays in view
  } else if (e.align == "center") {
    x = inner.x0 + (inner.Width() - w) / 2;
  } else if (e.align == "right") {
    x = inner.x1 - w - caretWidth;
  }
  const float y = px.y0 + (px.Height() - size) / 2;
  PushClip(inner, true);
  Text(size, size, false, x, y, ink, alpha, shown);
  if (focused && f.caretOn) {
    const float cx = std::round(x + (hint ? 0 : w) + 2);
    FillRect({cx, y + size * 0.05f, cx + 2 * f.pixelRatio, y + size * 0.95f}, theme::kAccent, alpha);
  }
  PopClip();
}

void SceneDrawing::DrawScrollbars(Scene::Handle list, const Box& box, float alpha) {
  const FrameInput& f = *frame_;
  const Scene& scene = *f.scene;
  // How far the list can scroll each way; zero on both axes means everything fits and no bar is
  // needed.
  const Vec2 range = ListScrollRange(scene, list);
  if (range.x <= 0 && range.y <= 0) return;
  if (box.Empty()) return;
  const float s = f.transform.scale;
  const Vec2 content = ListContentSize(scene, list);
  const ScrollOffset at = f.view->ScrollOf(list);
  const float bar = std::max(3.0f, theme::kScrollbarWidth * s);
  const Colour ink = WithAlpha(kWhite, 0.22f);
  PushClip(box, true);
  if (range.y > 0 && content.y > 0) {
    const float track = box.Height() - 8 * s;
    // The thumb's share of the track is the visible share of the content. At scale 1, a box of 408
    // over content of 1600 has a track of 400 and a thumb of 102; scrolled halfway, it sits 149
    // down the track. Long content stops at 40 units so that the thumb stays visible.
    const float thumb = std::max(40 * s, track * box.Height() / (content.y * s));
    const float y = box.y0 + 4 * s + (track - thumb) * std::clamp(at.y / range.y, 0.0f, 1.0f);
    FillRoundRect({box.x1 - bar - 4 * s, y, box.x1 - 4 * s, y + thumb}, bar / 2, ink, alpha);
  }
  if (range.x > 0 && content.x > 0) {
    const float track = box.Width() - 8 * s;
    const float thumb = std::max(40 * s, track * box.Width() / (content.x * s));
    const float x = box.x0 + 4 * s + (track - thumb) * std::clamp(at.x / range.x, 0.0f, 1.0f);
    FillRoundRect({x, box.y1 - bar - 4 * s, x + thumb, box.y1 - 4 * s}, bar / 2, ink, alpha);
  }
  PopClip();
}

void SceneDrawing::DrawBanner() {
  const FrameInput& f = *frame_;
  const ViewTransform& t = f.transform;
  const Box b = t.ToPixels(t.BannerBox());
  if (b.Empty()) return;
  FillRect(b, theme::kBanner, 1);
  FillRect({b.x0, b.y0, b.x1, b.y0 + std::max(1.0f, f.pixelRatio)}, theme::kBannerEdge, 1);
  const float size = std::max(theme::kBannerFontSize * t.scale, theme::kMinTextPx * f.pixelRatio);
  // The ad service's banner when it shows one; the strip's own label otherwise.
  const bool banner = f.scene && !f.scene->bannerText.empty();
  const std::string text = banner ? f.scene->bannerText : std::string("Advertisement");
  // The tip is fitted to the game column, wrapped then shrunk, and never painted past it.
  const Box column = t.ToPixels(t.CanvasBox());
  const float pad = 16 * t.scale;
  const Box inner{std::max(b.x0, column.x0) + pad, b.y0 + 2 * t.scale, std::min(b.x1, column.x1) - pad,
                  b.y1 - 2 * t.scale};
  if (inner.Empty()) return;
  const float minPx = theme::kMinTextPx * f.pixelRatio;
  const TextBlock& block = FitCached(Scene::kNone, 0, text, inner.Width(), inner.Height(), size, minPx, false);
  PushClip(inner, true);
  DrawTextBlock(text, block, inner, "center", false, banner ? theme::kText : theme::kMuted, 1);
  PopClip();
}

}  // namespace vantorel::ui
