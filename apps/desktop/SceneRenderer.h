#pragma once
// Draws the scene with Dear ImGui's draw lists into an SDL_Renderer: a window's, or a software renderer on a
// surface for screenshots. Each instance owns its own ImGui context, so several can live in one process.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "NoticeAnimation.h"
#include "TextLayout.h"
#include "View.h"
#include "platform/Scene.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;
struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace vantorel::desktop {

struct FontFiles {
  std::filesystem::path regular = VANTOREL_FONT_DIR "/DejaVuSans.ttf";
  std::filesystem::path bold = VANTOREL_FONT_DIR "/DejaVuSans-Bold.ttf";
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
};

class SceneRenderer {
 public:
  // `window` is null for an offscreen renderer. A font that cannot be read falls back to ImGui's own.
  SceneRenderer(SDL_Renderer* renderer, SDL_Window* window, const FontFiles& fonts = {});
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Walks the scene and builds this frame's draw lists; no pixels are touched yet.
  void Build(const FrameInput& frame);
  // A digest of the frame last built: equal digests draw equal pixels, so an unchanged screen need not be
  // drawn again.
  uint64_t Fingerprint() const;
  // Clears the target and draws the frame last built into it (the caller presents).
  void Submit();

  void ProcessEvent(const SDL_Event& event);
  bool UsingDejaVu() const { return !regularTtf_.empty(); }
  // The smallest text size, in pixels, the frame last built drew.
  float SmallestTextPx() const { return smallestText_; }
  size_t FontSizesLoaded() const { return fonts_.size(); }

 private:
  struct CachedText {
    std::string text;
    float width = 0, height = 0, desiredPx = 0, minPx = 0;
    bool bold = false;
    TextBlock block;
  };
  class ContextScope;
  // An opaque rectangle the SDL renderer fills itself, in draw order: far cheaper than blending it.
  struct OpaqueFill {
    SDL_Renderer* renderer;
    float x, y, w, h;
    uint8_t r, g, b;
  };

  void BuildOnce(const FrameInput& frame);
  void RebuildFonts();
  ImFont* Font(bool bold, float px);
  void AddText(ImDrawList* dl, ImFont* font, float px, float x, float y, unsigned colour, const char* begin,
               const char* end);
  // `slot` tells apart the fits one element asks for (a button's caption with and without padding).
  const TextBlock& FitCached(Scene::Handle h, int slot, const std::string& text, float width, float height,
                             float desiredPx, float minPx, bool bold);

  void FillRect(ImDrawList* dl, const Box& px, const Colour& colour, float alpha);
  // `corners` is ImGui's corner mask (0 for all).
  void FillRoundRect(ImDrawList* dl, const Box& px, float radius, const Colour& colour, float alpha, int corners = 0);
  void DrawElement(ImDrawList* dl, const FrameInput& f, const Placed& p, float alpha, float dy);
  void DrawPanel(ImDrawList* dl, const FrameInput& f, const Element& e, const Box& px, float alpha);
  void DrawButton(ImDrawList* dl, const FrameInput& f, Scene::Handle h, const Element& e, Box px, float alpha);
  void DrawLabel(ImDrawList* dl, const FrameInput& f, Scene::Handle h, const Element& e, const Box& px, float alpha);
  void DrawImage(ImDrawList* dl, const FrameInput& f, const Element& e, const Box& px, float alpha);
  void DrawTrendArrow(ImDrawList* dl, const Element& e, const Box& px, float alpha);
  void DrawInput(ImDrawList* dl, const FrameInput& f, Scene::Handle h, const Element& e, const Box& px, float alpha);
  void DrawScrollbars(ImDrawList* dl, const FrameInput& f, Scene::Handle list, const Box& px, float alpha);
  void DrawBanner(ImDrawList* dl, const FrameInput& f);
  void DrawTextBlock(ImDrawList* dl, const std::string& text, const TextBlock& block, const Box& box,
                     const std::string& align, bool bold, const Colour& colour, float alpha);

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  ImGuiContext* context_ = nullptr;
  std::vector<unsigned char> regularTtf_, boldTtf_;
  std::map<int, ImFont*> fonts_;  // by pixel size * 2 + bold
  std::map<int, bool> wanted_;    // the sizes this frame asked for
  bool missedFont_ = false;
  double sinceFontRebuild_ = 1e9;
  uint64_t fontGeneration_ = 0;
  float smallestText_ = 0;
  // Software rendering blends slowly: opaque rectangles are then filled by SDL itself and rounded ones are cut
  // into rectangles and small corners.
  bool software_ = false;
  std::deque<OpaqueFill> fills_;  // this frame's; the draw lists point into it  // counts atlas rebuilds: a new atlas is a new picture
  std::unordered_map<int64_t, CachedText> textCache_;  // by element and slot
};

}  // namespace vantorel::desktop
