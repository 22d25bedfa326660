#pragma once
// What a frame looks like, as a list of simple shapes in output pixels: the one description of the screen that
// every front end draws. The desktop turns it into Dear ImGui draw calls, the web page into Canvas 2D calls.
// Building it walks the scene, applies the theme, fits the texts and resolves the clipping; a renderer only
// paints, in order, what the list says.

#include <array>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "NoticeAnimation.h"
#include "TextLayout.h"
#include "View.h"
#include "platform/ArtIndex.h"
#include "platform/Scene.h"

namespace vantorel::ui {

enum class DrawOp : uint8_t {
  Rect,      // box filled, corners rounded by radius, turned by rotation about its centre
  Outline,   // box's edge, rounded by radius, thickness wide (centred on the edge)
  Circle,    // the disc inside box (a square)
  Polyline,  // the open line through points, thickness wide
  Triangle,  // points filled
  Text,      // one line of text, its line box's top-left corner at box.x0, box.y0
  Clip,      // from here on, only box is painted
  Image,     // the atlas's source rectangle stretched over box, corners rounded by radius; a renderer that
             // has no atlas (yet) draws nothing
};

// Which corners of a rect are rounded.
enum Corners : uint8_t {
  kTopLeft = 1,
  kTopRight = 2,
  kBottomLeft = 4,
  kBottomRight = 8,
  kLeftCorners = kTopLeft | kBottomLeft,
  kAllCorners = 15,
};

struct DrawCommand {
  DrawOp op = DrawOp::Rect;
  Box box;
  Colour colour;  // alpha included
  float radius = 0;
  uint8_t corners = kAllCorners;
  float thickness = 0;
  float rotation = 0;  // degrees, counter-clockwise on screen
  std::array<Vec2, 3> points{};
  uint8_t pointCount = 0;
  float px = 0;       // Text: the size, the line box's height
  float fontPx = 0;   // Text: the size a renderer that rasterises whole sizes loads for it
  bool bold = false;  // Text
  std::string text;   // Text: UTF-8; Image: the picture's name
  Box source;         // Image: where the picture sits in the atlas image, in its pixels
};

struct DrawList {
  float width = 0, height = 0;  // output pixels
  Colour background;            // under everything (the letterbox)
  std::vector<DrawCommand> commands;
};

// Text widths come from the renderer's own font, so that what is fitted is what is drawn.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The width in pixels of one line at `px`. `fontPx` is the size whose glyphs a renderer would draw it with.
  virtual float Width(std::string_view text, float px, bool bold, float fontPx) = 0;
};

// Everything one frame is drawn from.
struct FrameInput {
  const Scene* scene = nullptr;
  ViewTransform transform;
  const ViewState* view = nullptr;
  const NoticeAnimation* notice = nullptr;
  Scene::Handle hovered = Scene::kNone;
  Scene::Handle armed = Scene::kNone;    // drawn pressed
  Scene::Handle focused = Scene::kNone;  // the input field being typed into
  bool caretOn = false;
  float outputWidth = 0, outputHeight = 0;  // pixels
  float pixelRatio = 1;                     // output pixels per logical pixel
  float seconds = 1.0f / 60.0f;
  const ArtIndex* art = nullptr;  // the atlas's index; without it pictures are drawn as placeholder marks
};

// Builds the draw list of a frame. Keeps the text fits of the last frames: an unchanged label is not fitted
// again.
class SceneDrawing {
 public:
  const DrawList& Build(const FrameInput& frame, TextMeasure& measure);
  const DrawList& Last() const { return list_; }
  // The renderer's font changed: every fit is measured again.
  void ForgetTextFits() { textCache_.clear(); }

 private:
  struct CachedText {
    std::string text;
    float width = 0, height = 0, desiredPx = 0, minPx = 0;
    bool bold = false;
    TextBlock block;
  };

  void Add(DrawCommand c);
  void FillRect(const Box& px, const Colour& colour, float alpha);
  void FillRoundRect(const Box& px, float radius, const Colour& colour, float alpha, uint8_t corners = kAllCorners);
  void Outline(const Box& px, float radius, const Colour& colour, float alpha, float thickness);
  void Circle(Vec2 centre, float radius, const Colour& colour, float alpha);
  void Triangle(Vec2 a, Vec2 b, Vec2 c, const Colour& colour, float alpha);
  void Polyline(std::initializer_list<Vec2> points, const Colour& colour, float alpha, float thickness);
  void Text(float px, float fontPx, bool bold, float x, float y, const Colour& colour, float alpha,
            std::string_view text);
  void PushClip(const Box& px, bool intersect);
  void PopClip();
  void SetClip(const Box& px);

  // `slot` tells apart the fits one element asks for (a button's caption with and without padding).
  const TextBlock& FitCached(Scene::Handle h, int slot, const std::string& text, float width, float height,
                             float desiredPx, float minPx, bool bold);
  void DrawElement(const Placed& p, float alpha, float dy);
  void DrawPanel(const Element& e, const Box& px, float alpha);
  void DrawButton(Scene::Handle h, const Element& e, Box px, float alpha);
  void DrawLabel(Scene::Handle h, const Element& e, const Box& px, float alpha);
  void DrawMark(const Element& e, const Box& px, float radius, float alpha);
  void DrawTrendArrow(const Element& e, const Box& px, float alpha);
  void DrawImage(const Element& e, const Box& px, float alpha);
  // The atlas picture `name` fitted into px, keeping its shape; false when the atlas has no such picture.
  bool AtlasImage(const std::string& name, const Box& px, float alpha);
  void DrawInput(Scene::Handle h, const Element& e, const Box& px, float alpha);
  void DrawScrollbars(Scene::Handle list, const Box& px, float alpha);
  void DrawBanner();
  void DrawTextBlock(const std::string& text, const TextBlock& block, const Box& box, const std::string& align,
                     bool bold, const Colour& colour, float alpha);

  const FrameInput* frame_ = nullptr;
  TextMeasure* measure_ = nullptr;
  DrawList list_;
  std::vector<Box> clips_;
  Box clipNow_;
  std::unordered_map<int64_t, CachedText> textCache_;  // by element and slot
  bool noticeRefusal_ = false;  // the notice playing tells of a refusal
};

}  // namespace vantorel::ui

namespace vantorel::desktop {
using namespace vantorel::ui;
}  // namespace vantorel::desktop
