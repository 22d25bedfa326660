#include "SceneRenderer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Theme.h"

namespace vantorel::desktop {

namespace {

// Latin-1 plus the punctuation, arrows and marks a finance screen uses.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201E, 0x2022, 0x2022, 0x2026,
                                    0x2026, 0x20AC, 0x20AC, 0x2190, 0x2193, 0x2713, 0x2713, 0x2717, 0x2717, 0};
constexpr float kPi = 3.14159265358979f;
// While the window is being resized the text sizes change every frame; the atlas is rebuilt at most this
// often, and the nearest loaded size stands in meanwhile.
constexpr double kFontRebuildPause = 0.3;
constexpr int kBaseFontPx = 16;
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kBlack{0, 0, 0, 1};

std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Anything shorter than a font's table directory is not a font.
  if (in.bad() || bytes.size() < 64) return {};
  return bytes;
}

ImU32 ToU32(const Colour& c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

Colour Mix(const Colour& a, const Colour& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Colour WithAlpha(Colour c, float a) {
  c.a = a;
  return c;
}

float Luminance(const Colour& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Text on a fill: dark on bright fills, light on dark ones.
Colour TextOn(const Colour& fill) { return fill.a > 0.3f && Luminance(fill) > 0.5f ? theme::kTextDark : theme::kText; }

int FontKey(bool bold, int px) { return px * 2 + (bold ? 1 : 0); }

bool IsAncestor(const Scene& scene, Scene::Handle ancestor, Scene::Handle h) {
  for (Scene::Handle at = scene.Get(h).parent; at != Scene::kNone; at = scene.Get(at).parent) {
    if (at == ancestor) return true;
  }
  return false;
}

ImVec2 V(float x, float y) { return ImVec2(x, y); }

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Pixel coordinates as SDL wants them; anything beyond any screen is held at a bound first.
int PixelInt(float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); }

}  // namespace

class SceneRenderer::ContextScope {
 public:
  explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* previous_;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SDL_Window* window, const FontFiles& fonts)
    : renderer_(renderer), window_(window) {
  // ImGui counts its allocations through whatever context is current, so ours is current only while we work
  // and the caller's comes back afterwards.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the player's files
  io.LogFilename = nullptr;
  io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  regularTtf_ = ReadFile(fonts.regular);
  if (!regularTtf_.empty()) boldTtf_ = ReadFile(fonts.bold);
  wanted_[FontKey(false, kBaseFontPx)] = true;
  RebuildFonts();
  sinceFontRebuild_ = 1e9;  // the first frame may load its sizes at once
  if (window_) ImGui_ImplSDL2_InitForSDLRenderer(window_);
  ImGui_ImplSDLRenderer_Init(renderer_);
  ImGui::SetCurrentContext(previous);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SceneRenderer::~SceneRenderer() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDLRenderer_Shutdown();
  if (window_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  // Never leave a destroyed context current: ImGui's next allocation would write into it.
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

void SceneRenderer::ProcessEvent(const SDL_Event& event) {
  if (!window_) return;
  ContextScope scope(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
}

void SceneRenderer::RebuildFonts() {
  ImGuiIO& io = ImGui::GetIO();
  if (io.BackendRendererUserData) ImGui_ImplSDLRenderer_DestroyFontsTexture();
  io.Fonts->Clear();
  fonts_.clear();
  textCache_.clear();
  for (const auto& [key, unused] : wanted_) {
    const int px = key / 2;
    const bool bold = (key & 1) != 0;
    std::vector<unsigned char>& ttf = bold && !boldTtf_.empty() ? boldTtf_ : regularTtf_;
    ImFont* font = nullptr;
    if (!ttf.empty()) {
      ImFontConfig config;
      config.FontDataOwnedByAtlas = false;
      // Every size is rasterised exactly, so glyphs land on whole pixels without oversampling.
      config.OversampleH = 1;
      config.OversampleV = 1;
      config.PixelSnapH = true;
      font = io.Fonts->AddFontFromMemoryTTF(ttf.data(), static_cast<int>(ttf.size()), static_cast<float>(px),
                                            &config, kGlyphRanges);
    }
    if (!font) {
      ImFontConfig config;
      config.SizePixels = static_cast<float>(px);
      font = io.Fonts->AddFontDefault(&config);
    }
    fonts_[key] = font;
  }
  if (!io.Fonts->Build() && !regularTtf_.empty()) {
    // A damaged font file: fall back to ImGui's own font rather than draw nothing.
    regularTtf_.clear();
    boldTtf_.clear();
    RebuildFonts();
    return;
  }
  missedFont_ = false;
  sinceFontRebuild_ = 0;
  ++fontGeneration_;
}

ImFont* SceneRenderer::Font(bool bold, float px) {
  const int size = std::clamp(static_cast<int>(std::lround(std::clamp(px, 1.0f, 1000.0f))), 6, 400);
  const int key = FontKey(bold, size);
  wanted_[key] = true;
  const auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  missedFont_ = true;
  ImFont* best = nullptr;
  int bestDistance = 0;
  for (const auto& [k, font] : fonts_) {
    const int distance = std::abs(k / 2 - size) + (((k & 1) != 0) == bold ? 0 : 1000);
    if (!best || distance < bestDistance) {
      best = font;
      bestDistance = distance;
    }
  }
  return best;
}

void SceneRenderer::AddText(ImDrawList* dl, ImFont* font, float px, float x, float y, unsigned colour,
                            const char* begin, const char* end) {
  if (begin == end) return;
  smallestText_ = smallestText_ > 0 ? std::min(smallestText_, px) : px;
  // Whole pixels: the glyphs are rasterised for them.
  dl->AddText(font, px, V(std::round(x), std::round(y)), colour, begin, end);
}

const TextBlock& SceneRenderer::FitCached(Scene::Handle h, int slot, const std::string& text, float width,
                                          float height, float desiredPx, float minPx, bool bold) {
  CachedText& c = textCache_[static_cast<int64_t>(h) * 2 + slot];
  if (c.text == text && c.width == width && c.height == height && c.desiredPx == desiredPx && c.minPx == minPx &&
      c.bold == bold && c.block.px > 0) {
    return c.block;
  }
  ImFont* reference = Font(bold, std::max(desiredPx, minPx));
  const MeasureText measure = [reference](std::string_view t, float px) {
    return reference->CalcTextSizeA(px, FLT_MAX, 0, t.data(), t.data() + t.size()).x;
  };
  c.text = text;
  c.width = width;
  c.height = height;
  c.desiredPx = desiredPx;
  c.minPx = minPx;
  c.bold = bold;
  c.block = FitText(text, width, height, desiredPx, minPx, measure);
  return c.block;
}

void SceneRenderer::Build(const FrameInput& frame) {
  ContextScope scope(context_);
  sinceFontRebuild_ += std::max(0.0f, frame.seconds);
  BuildOnce(frame);
  if (missedFont_ && sinceFontRebuild_ >= kFontRebuildPause) {
    RebuildFonts();
    BuildOnce(frame);
  }
}

void SceneRenderer::BuildOnce(const FrameInput& frame) {
  ImGuiIO& io = ImGui::GetIO();
  if (window_) ImGui_ImplSDL2_NewFrame();
  // Everything is drawn in output pixels.
  io.DisplaySize = ImVec2(std::max(1.0f, frame.outputWidth), std::max(1.0f, frame.outputHeight));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = frame.seconds > 0 ? frame.seconds : 1.0f / 60.0f;
  ImGui_ImplSDLRenderer_NewFrame();
  // The texture holds the glyphs now; the CPU copy is not needed.
  if (io.Fonts->TexPixelsRGBA32 || io.Fonts->TexPixelsAlpha8) io.Fonts->ClearTexData();

  wanted_.clear();
  wanted_[FontKey(false, kBaseFontPx)] = true;
  missedFont_ = false;
  smallestText_ = 0;
  fills_.clear();
  ImGui::NewFrame();
  ImDrawList* dl = ImGui::GetBackgroundDrawList();

  const Scene& scene = *frame.scene;
  const ViewTransform& t = frame.transform;
  const Box canvas = t.ToPixels(t.CanvasBox());
  FillRect(dl, canvas, theme::kCanvas, 1);

  // A list's scrollbars go over its rows: they are drawn when the walk leaves the list.
  struct OpenList {
    Scene::Handle handle;
    Box box;
    float alpha;
  };
  std::vector<OpenList> open;
  const auto closeLists = [&](Scene::Handle next) {
    while (!open.empty() && (next == Scene::kNone || !IsAncestor(scene, open.back().handle, next))) {
      DrawScrollbars(dl, frame, open.back().handle, t.ToPixels(open.back().box), open.back().alpha);
      open.pop_back();
    }
  };
  const Scene::Handle notice = frame.notice ? frame.notice->Target() : Scene::kNone;
  for (const Placed& p : PlaceScene(scene, *frame.view)) {
    closeLists(p.handle);
    float alpha = 1, dy = 0;
    if (notice != Scene::kNone && p.overlay == notice) {
      if (!frame.notice->Playing()) continue;
      alpha = frame.notice->Opacity();
      dy = frame.notice->OffsetY();
    }
    DrawElement(dl, frame, p, alpha, dy);
    if (scene.Get(p.handle).kind == ElementKind::List) open.push_back({p.handle, p.box, alpha});
  }
  closeLists(Scene::kNone);
  DrawBanner(dl, frame);

  if (window_ && frame.hovered != Scene::kNone) {
    ImGui::SetMouseCursor(scene.Get(frame.hovered).kind == ElementKind::InputField ? ImGuiMouseCursor_TextInput
                                                                                  : ImGuiMouseCursor_Hand);
  }
  ImGui::Render();
}

void SceneRenderer::FillRect(ImDrawList* dl, const Box& px, const Colour& colour, float alpha) {
  const float a = colour.a * alpha;
  if (a <= 0.001f || px.Empty()) return;
  if (a < 0.999f || !software_) {
    dl->AddRectFilled(V(px.x0, px.y0), V(px.x1, px.y1), ToU32(colour, alpha));
    return;
  }
  fills_.push_back({renderer_, px.x0, px.y0, px.Width(), px.Height(), Channel(colour.r), Channel(colour.g),
                    Channel(colour.b)});
  dl->AddCallback(
      [](const ImDrawList*, const ImDrawCmd* cmd) {
        const auto* f = static_cast<const OpaqueFill*>(cmd->UserCallbackData);
        const SDL_Rect clip{PixelInt(cmd->ClipRect.x), PixelInt(cmd->ClipRect.y),
                            PixelInt(cmd->ClipRect.z - cmd->ClipRect.x), PixelInt(cmd->ClipRect.w - cmd->ClipRect.y)};
        SDL_BlendMode previous = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(f->renderer, &previous);
        SDL_RenderSetClipRect(f->renderer, &clip);
        SDL_SetRenderDrawBlendMode(f->renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(f->renderer, f->r, f->g, f->b, 255);
        const SDL_FRect rect{f->x, f->y, f->w, f->h};
        SDL_RenderFillRectF(f->renderer, &rect);
        SDL_SetRenderDrawBlendMode(f->renderer, previous);
      },
      &fills_.back());
}

void SceneRenderer::FillRoundRect(ImDrawList* dl, const Box& box, float radius, const Colour& colour, float alpha,
                                  int corners) {
  const float a = colour.a * alpha;
  if (a <= 0.001f || box.Empty()) return;
  // Whole pixels, so that the pieces meet without gaps.
  const Box px{std::round(box.x0), std::round(box.y0), std::round(box.x1), std::round(box.y1)};
  const float r = std::round(std::min({radius, px.Width() / 2, px.Height() / 2}));
  if (r < 1) {
    FillRect(dl, px, colour, alpha);
    return;
  }
  if (corners == 0) corners = ImDrawFlags_RoundCornersAll;
  if (!software_) {
    // A graphics card blends for free: ImGui's own shape has no seams at all.
    dl->AddRectFilled(V(px.x0, px.y0), V(px.x1, px.y1), ToU32(colour, alpha), r, corners);
    return;
  }
  const bool tl = corners & ImDrawFlags_RoundCornersTopLeft, tr = corners & ImDrawFlags_RoundCornersTopRight;
  const bool bl = corners & ImDrawFlags_RoundCornersBottomLeft, br = corners & ImDrawFlags_RoundCornersBottomRight;
  // An opaque fill lets its bands reach a pixel under the corners, hiding the corners' smoothed straight
  // edges; a see-through one must not paint anything twice, so its pieces only meet and its corners are not
  // smoothed (it is a shadow or a glow, soft anyway).
  const bool opaque = a >= 0.999f;
  const float o = opaque ? 1 : 0;
  FillRect(dl, {px.x0 + (tl ? r - o : 0), px.y0, px.x1 - (tr ? r - o : 0), px.y0 + r}, colour, alpha);
  FillRect(dl, {px.x0, px.y0 + r - o, px.x1, px.y1 - r + o}, colour, alpha);
  FillRect(dl, {px.x0 + (bl ? r - o : 0), px.y1 - r, px.x1 - (br ? r - o : 0), px.y1}, colour, alpha);
  const ImDrawListFlags flags = dl->Flags;
  if (!opaque) dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
  const ImU32 ink = ToU32(colour, alpha);
  // SDL's software renderer samples triangles at pixel corners, not centres: the smoothed arcs move by half a
  // pixel to meet the straight edges.
  const float shift = 0.5f;
  const auto corner = [&](float cx, float cy, float from) {
    dl->PathArcTo(V(cx + shift, cy + shift), r, from, from + kPi / 2);
    dl->PathLineTo(V(cx + shift, cy + shift));
    dl->PathFillConvex(ink);
  };
  if (tl) corner(px.x0 + r, px.y0 + r, kPi);
  if (tr) corner(px.x1 - r, px.y0 + r, kPi * 1.5f);
  if (br) corner(px.x1 - r, px.y1 - r, 0);
  if (bl) corner(px.x0 + r, px.y1 - r, kPi / 2);
  dl->Flags = flags;
}

void SceneRenderer::DrawElement(ImDrawList* dl, const FrameInput& f, const Placed& p, float alpha, float dy) {
  const Scene& scene = *f.scene;
  const ViewTransform& t = f.transform;
  const Element& e = scene.Get(p.handle);
  Box box = p.box;
  box.y0 += dy;
  box.y1 += dy;
  const Box clip = t.ToPixels(p.clip);
  if (clip.Empty()) return;
  const Box px = t.ToPixels(box);
  dl->PushClipRect(V(clip.x0, clip.y0), V(clip.x1, clip.y1), false);
  // A trend arrow turns itself; anything else turned is one of the stock chart's segments.
  const bool turned = e.rotation != 0 && e.kind != ElementKind::Label && e.kind != ElementKind::InputField &&
                      e.kind != ElementKind::List && e.picture != "trend_arrow";
  if (turned) {
    // The stock chart's segments: a quad turned about its centre, counter-clockwise on screen.
    const float a = e.rotation * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    const float cx = (px.x0 + px.x1) / 2, cy = (px.y0 + px.y1) / 2;
    const float hw = px.Width() / 2, hh = px.Height() / 2;
    const auto corner = [&](float dx, float dyy) { return V(cx + dx * c + dyy * s, cy - dx * s + dyy * c); };
    dl->AddQuadFilled(corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh), ToU32(e.colour, alpha));
  } else {
    switch (e.kind) {
      case ElementKind::Panel: DrawPanel(dl, f, e, px, alpha); break;
      case ElementKind::Label: DrawLabel(dl, f, p.handle, e, px, alpha); break;
      case ElementKind::Button: DrawButton(dl, f, p.handle, e, px, alpha); break;
      case ElementKind::Image: DrawImage(dl, f, e, px, alpha); break;
      case ElementKind::InputField: DrawInput(dl, f, p.handle, e, px, alpha); break;
      case ElementKind::List: break;  // no fill of its own; rows and scrollbars draw it
    }
  }
  dl->PopClipRect();
}

void SceneRenderer::DrawPanel(ImDrawList* dl, const FrameInput& f, const Element& e, const Box& px, float alpha) {
  if (e.colour.a * alpha <= 0.001f) return;
  const float s = f.transform.scale;
  const bool fullWidth = px.Width() >= f.transform.canvasWidth * s - 1;
  const float r = fullWidth ? 0 : std::min(theme::kPanelRadius * s, std::min(px.Width(), px.Height()) / 2);
  const ImVec2 a = V(px.x0, px.y0), b = V(px.x1, px.y1);
  if (e.style == "notice") {
    for (int i = 3; i >= 1; --i) {
      const float grow = static_cast<float>(i) * 6 * s;
      FillRoundRect(dl, {a.x - grow, a.y - grow + 10 * s, b.x + grow, b.y + grow + 10 * s}, r + grow, kBlack,
                    0.12f * alpha);
    }
  }
  FillRoundRect(dl, px, r, e.colour, alpha);
  if (e.style == "screen") {
    // A faint wash of the accent from the top gives the screen depth without a picture; bands too fine to
    // see, since a smooth gradient is slow to fill in software.
    constexpr int kBands = 16;
    const float h = std::min(px.Height(), 460 * s);
    for (int i = 0; i < kBands; ++i) {
      const float t = (static_cast<float>(i) + 0.5f) / kBands;
      const float y0 = std::round(a.y + h * static_cast<float>(i) / kBands);
      const float y1 = std::round(a.y + h * static_cast<float>(i + 1) / kBands);
      FillRect(dl, {a.x, y0, b.x, y1}, WithAlpha(theme::kAccent, 0.06f * (1 - t)), alpha);
    }
  }
  if (!fullWidth && r > 0 && e.colour.a >= 0.5f) {
    dl->AddRect(a, b, ToU32(WithAlpha(Mix(e.colour, kWhite, 0.07f), 1), alpha), r, 0, std::max(1.0f, 1.5f * s));
  }
  if (e.style == "notice") {
    FillRoundRect(dl, {a.x, a.y, a.x + 8 * s, b.y}, r, theme::kAccent, alpha, ImDrawFlags_RoundCornersLeft);
  }
}

void SceneRenderer::DrawButton(ImDrawList* dl, const FrameInput& f, Scene::Handle h, const Element& e, Box px,
                               float alpha) {
  const float s = f.transform.scale;
  const bool enabled = e.interactable;
  const bool armed = enabled && f.armed == h;
  const bool hovered = enabled && !armed && f.hovered == h;
  Colour fill = e.colour;
  if (!enabled) {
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
  const ImVec2 a = V(px.x0, px.y0), b = V(px.x1, px.y1);
  if (enabled && !armed && e.style == "primary" && fill.a > 0.5f) {
    FillRoundRect(dl, {a.x + 4 * s, b.y - r, b.x - 4 * s, b.y + 8 * s}, r, WithAlpha(e.colour, 0.22f), alpha);
  }
  if (fill.a > 0.001f) {
    FillRoundRect(dl, px, r, fill, alpha);
  } else if (hovered || armed) {
    FillRoundRect(dl, px, r, WithAlpha(kWhite, 0.06f), alpha);
  }
  if (e.text.empty()) return;
  Colour ink = TextOn(fill);
  if (!enabled) ink = WithAlpha(theme::kMuted, 0.8f);
  const float minPx = theme::kMinTextPx * f.pixelRatio;
  Box inner{px.x0 + theme::kButtonPadding * s, px.y0 + 4 * s, px.x1 - theme::kButtonPadding * s, px.y1 - 4 * s};
  const TextBlock* block = &FitCached(h, 0, e.text, inner.Width(), inner.Height(), e.fontSize * s, minPx, true);
  if (!block->Whole()) {
    // A tight button gives up its padding before its caption loses letters.
    inner = {px.x0 + 4 * s, px.y0 + 2 * s, px.x1 - 4 * s, px.y1 - 2 * s};
    block = &FitCached(h, 1, e.text, inner.Width(), inner.Height(), e.fontSize * s, minPx, true);
  }
  DrawTextBlock(dl, e.text, *block, inner, e.align, true, ink, alpha);
}

void SceneRenderer::DrawLabel(ImDrawList* dl, const FrameInput& f, Scene::Handle h, const Element& e,
                              const Box& px, float alpha) {
  if (e.text.empty()) return;
  const bool bold = e.style == "money" || e.style == "title" || e.style == "heading";
  const float minPx = theme::kMinTextPx * f.pixelRatio;
  const TextBlock& block =
      FitCached(h, 0, e.text, px.Width(), px.Height(), e.fontSize * f.transform.scale, minPx, bold);
  DrawTextBlock(dl, e.text, block, px, e.align, bold, e.colour, alpha);
}

void SceneRenderer::DrawTextBlock(ImDrawList* dl, const std::string& text, const TextBlock& block, const Box& box,
                                  const std::string& align, bool bold, const Colour& colour, float alpha) {
  if (block.lines.empty()) return;
  ImFont* font = Font(bold, block.px);
  const float step = block.px * (1 + kLineGap);
  float y = block.clipped ? box.y0 : box.y0 + (box.Height() - block.Height()) / 2;
  if (block.clipped) dl->PushClipRect(V(box.x0, box.y0), V(box.x1, box.y1), true);
  const ImU32 ink = ToU32(colour, alpha);
  const std::string_view ellipsis = kEllipsis;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const auto [begin, end] = block.lines[i];
    const char* b = text.data() + begin;
    const char* z = text.data() + end;
    const bool last = i + 1 == block.lines.size();
    float w = font->CalcTextSizeA(block.px, FLT_MAX, 0, b, z).x;
    const float tail = last && block.ellipsis
                           ? font->CalcTextSizeA(block.px, FLT_MAX, 0, ellipsis.data(), ellipsis.data() + ellipsis.size()).x
                           : 0;
    float x = box.x0;
    if (align == "center") x = box.x0 + (box.Width() - w - tail) / 2;
    if (align == "right") x = box.x1 - w - tail;
    AddText(dl, font, block.px, x, y, ink, b, z);
    if (tail > 0) AddText(dl, font, block.px, x + w, y, ink, ellipsis.data(), ellipsis.data() + ellipsis.size());
    y += step;
  }
  if (block.clipped) dl->PopClipRect();
}

// An arrow pointing up at rotation 0, turned counter-clockwise about its centre: a head and a stem in its colour.
void SceneRenderer::DrawTrendArrow(ImDrawList* dl, const Element& e, const Box& px, float alpha) {
  const float m = std::min(px.Width(), px.Height());
  const float cx = (px.x0 + px.x1) / 2, cy = (px.y0 + px.y1) / 2;
  const float a = e.rotation * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  // (dx, dy) in units of the arrow's size, y pointing up.
  const auto at = [&](float dx, float dy) { return V(cx + m * (dx * c - dy * s), cy - m * (dx * s + dy * c)); };
  const ImU32 fill = ToU32(e.colour, alpha);
  dl->AddTriangleFilled(at(0, 0.42f), at(-0.40f, -0.02f), at(0.40f, -0.02f), fill);
  dl->AddQuadFilled(at(-0.14f, 0.0f), at(0.14f, 0.0f), at(0.14f, -0.42f), at(-0.14f, -0.42f), fill);
}

void SceneRenderer::DrawImage(ImDrawList* dl, const FrameInput& f, const Element& e, const Box& px, float alpha) {
  const float s = f.transform.scale;
  const float w = px.Width(), h = px.Height();
  const bool met = e.picture == "req_met";
  if (met || e.picture == "req_not_met") {
    // The requirement marks: a tick on the accent, a cross on red; a colour set by the game wins.
    const float r = std::min(w, h) / 2;
    const ImVec2 c = V((px.x0 + px.x1) / 2, (px.y0 + px.y1) / 2);
    const Colour fill = e.colour == kWhite ? (met ? theme::kAccent : theme::kDanger) : e.colour;
    dl->AddCircleFilled(c, r, ToU32(fill, alpha));
    const ImU32 mark = ToU32(TextOn(fill), alpha);
    const float thick = std::max(1.5f, r * 0.18f);
    if (met) {
      const ImVec2 tick[3] = {V(c.x - 0.45f * r, c.y + 0.02f * r), V(c.x - 0.12f * r, c.y + 0.34f * r),
                              V(c.x + 0.46f * r, c.y - 0.30f * r)};
      dl->AddPolyline(tick, 3, mark, 0, thick);
    } else {
      const float k = 0.34f * r;
      dl->AddLine(V(c.x - k, c.y - k), V(c.x + k, c.y + k), mark, thick);
      dl->AddLine(V(c.x - k, c.y + k), V(c.x + k, c.y - k), mark, thick);
    }
    return;
  }
  if (e.colour.a * alpha <= 0.001f) return;
  if (e.picture == "trend_arrow") {
    DrawTrendArrow(dl, e, px, alpha);
    return;
  }
  if (e.picture == "chart_dot") {
    dl->AddCircleFilled(V((px.x0 + px.x1) / 2, (px.y0 + px.y1) / 2), std::min(w, h) / 2, ToU32(e.colour, alpha));
    return;
  }
  const bool dot = e.picture.empty() && std::abs(e.rect.w - e.rect.h) < 0.5f && e.rect.w >= 4 && e.rect.w <= 24;
  if (dot) {
    dl->AddCircleFilled(V((px.x0 + px.x1) / 2, (px.y0 + px.y1) / 2), w / 2, ToU32(e.colour, alpha));
    return;
  }
  const float r = e.rect.w >= 24 && e.rect.h >= 24 ? std::min(14 * s, std::min(w, h) / 4) : 0;
  FillRoundRect(dl, px, r, e.colour, alpha);
  if (e.picture.empty() || w < 12 || h < 12) return;
  // A picture we have no art for: a quiet landscape mark on its colour.
  const ImU32 mark = ToU32(WithAlpha(TextOn(e.colour), 0.35f), alpha);
  const float m = std::min(w, h);
  const ImVec2 c = V((px.x0 + px.x1) / 2, (px.y0 + px.y1) / 2);
  dl->AddTriangleFilled(V(c.x - 0.38f * m, c.y + 0.25f * m), V(c.x - 0.08f * m, c.y - 0.2f * m),
                        V(c.x + 0.22f * m, c.y + 0.25f * m), mark);
  dl->AddTriangleFilled(V(c.x + 0.02f * m, c.y + 0.25f * m), V(c.x + 0.2f * m, c.y - 0.02f * m),
                        V(c.x + 0.38f * m, c.y + 0.25f * m), mark);
  dl->AddCircleFilled(V(c.x + 0.22f * m, c.y - 0.22f * m), 0.08f * m, mark);
}

void SceneRenderer::DrawInput(ImDrawList* dl, const FrameInput& f, Scene::Handle h, const Element& e,
                              const Box& px, float alpha) {
  const float s = f.transform.scale;
  const bool focused = f.focused == h;
  if (!e.interactable) alpha *= 0.5f;
  const float r = std::min(theme::kFieldRadius * s, px.Height() / 2);
  const ImVec2 a = V(px.x0, px.y0), b = V(px.x1, px.y1);
  FillRoundRect(dl, px, r, e.colour, alpha);
  const bool hovered = f.hovered == h && !focused;
  const Colour edge = focused ? theme::kAccent : hovered ? theme::kMuted : theme::kBorder;
  dl->AddRect(a, b, ToU32(edge, alpha), r, 0, (focused ? 2.5f : 1.5f) * f.pixelRatio);

  const Box inner{px.x0 + theme::kFieldPadding * s, px.y0, px.x1 - theme::kFieldPadding * s, px.y1};
  if (inner.Empty()) return;
  const float size = std::min(std::max(e.fontSize * s, theme::kMinTextPx * f.pixelRatio), px.Height() * 0.8f);
  ImFont* font = Font(false, size);
  const bool hint = e.text.empty() && !focused;
  const std::string_view shown = hint ? (e.digitsOnly ? std::string_view("0") : std::string_view("Tap to type"))
                                      : std::string_view(e.text);
  const Colour ink = hint ? WithAlpha(theme::kMuted, 0.7f) : TextOn(e.colour.a > 0.001f ? e.colour : theme::kCanvas);
  const float w = font->CalcTextSizeA(size, FLT_MAX, 0, shown.data(), shown.data() + shown.size()).x;
  const float caretWidth = 2 * f.pixelRatio + 2;
  float x = inner.x0;
  if (w + caretWidth > inner.Width()) {
    x = inner.x1 - w - caretWidth;  // the end, where typing happens, stays in view
  } else if (e.align == "center") {
    x = inner.x0 + (inner.Width() - w) / 2;
  } else if (e.align == "right") {
    x = inner.x1 - w - caretWidth;
  }
  const float y = px.y0 + (px.Height() - size) / 2;
  dl->PushClipRect(V(inner.x0, inner.y0), V(inner.x1, inner.y1), true);
  AddText(dl, font, size, x, y, ToU32(ink, alpha), shown.data(), shown.data() + shown.size());
  if (focused && f.caretOn) {
    const float cx = std::round(x + (hint ? 0 : w) + 2);
    dl->AddRectFilled(V(cx, y + size * 0.05f), V(cx + 2 * f.pixelRatio, y + size * 0.95f), ToU32(theme::kAccent, alpha));
  }
  dl->PopClipRect();
}

void SceneRenderer::DrawScrollbars(ImDrawList* dl, const FrameInput& f, Scene::Handle list, const Box& box,
                                   float alpha) {
  const Scene& scene = *f.scene;
  const Vec2 range = ListScrollRange(scene, list);
  if (range.x <= 0 && range.y <= 0) return;
  if (box.Empty()) return;
  const float s = f.transform.scale;
  const Vec2 content = ListContentSize(scene, list);
  const ScrollOffset at = f.view->ScrollOf(list);
  const float bar = std::max(3.0f, theme::kScrollbarWidth * s);
  const ImU32 ink = ToU32(WithAlpha(kWhite, 0.22f), alpha);
  dl->PushClipRect(V(box.x0, box.y0), V(box.x1, box.y1), true);
  if (range.y > 0 && content.y > 0) {
    const float track = box.Height() - 8 * s;
    const float thumb = std::max(40 * s, track * box.Height() / (content.y * s));
    const float y = box.y0 + 4 * s + (track - thumb) * std::clamp(at.y / range.y, 0.0f, 1.0f);
    dl->AddRectFilled(V(box.x1 - bar - 4 * s, y), V(box.x1 - 4 * s, y + thumb), ink, bar / 2);
  }
  if (range.x > 0 && content.x > 0) {
    const float track = box.Width() - 8 * s;
    const float thumb = std::max(40 * s, track * box.Width() / (content.x * s));
    const float x = box.x0 + 4 * s + (track - thumb) * std::clamp(at.x / range.x, 0.0f, 1.0f);
    dl->AddRectFilled(V(x, box.y1 - bar - 4 * s), V(x + thumb, box.y1 - 4 * s), ink, bar / 2);
  }
  dl->PopClipRect();
}

void SceneRenderer::DrawBanner(ImDrawList* dl, const FrameInput& f) {
  const ViewTransform& t = f.transform;
  const Box b = t.ToPixels(t.BannerBox());
  if (b.Empty()) return;
  FillRect(dl, b, theme::kBanner, 1);
  FillRect(dl, {b.x0, b.y0, b.x1, b.y0 + std::max(1.0f, f.pixelRatio)}, theme::kBannerEdge, 1);
  const float size = std::max(theme::kBannerFontSize * t.scale, theme::kMinTextPx * f.pixelRatio);
  ImFont* font = Font(false, size);
  const bool banner = f.scene && !f.scene->bannerText.empty();
  const char* text = banner ? f.scene->bannerText.c_str() : "Advertisement";
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text);
  AddText(dl, font, size, (b.x0 + b.x1 - extent.x) / 2, (b.y0 + b.y1 - extent.y) / 2,
          ToU32(banner ? theme::kText : theme::kFaint, 1), text, text + std::strlen(text));
}

uint64_t SceneRenderer::Fingerprint() const {
  ContextScope scope(context_);
  const ImDrawData* dd = ImGui::GetDrawData();
  if (!dd || !dd->Valid) return 0;
  uint64_t h = 0xcbf29ce484222325ull;
  const auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      h = (h ^ w) * 0x100000001b3ull;
      h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  };
  mix(&fontGeneration_, sizeof(fontGeneration_));
  for (const OpaqueFill& fill : fills_) {
    const float box[4] = {fill.x, fill.y, fill.w, fill.h};
    const uint8_t rgb[3] = {fill.r, fill.g, fill.b};
    mix(box, sizeof(box));
    mix(rgb, sizeof(rgb));
  }
  mix(&dd->DisplaySize, sizeof(dd->DisplaySize));
  for (int n = 0; n < dd->CmdListsCount; ++n) {
    const ImDrawList* list = dd->CmdLists[n];
    mix(list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
    mix(list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      mix(&cmd.ClipRect, sizeof(cmd.ClipRect));
      const ImTextureID tex = cmd.TextureId;
      mix(&tex, sizeof(tex));
      mix(&cmd.VtxOffset, sizeof(cmd.VtxOffset));
      mix(&cmd.IdxOffset, sizeof(cmd.IdxOffset));
      mix(&cmd.ElemCount, sizeof(cmd.ElemCount));
    }
  }
  return h;
}

void SceneRenderer::Submit() {
  ContextScope scope(context_);
  const Colour& c = theme::kLetterbox;
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                         static_cast<Uint8>(c.b * 255), 255);
  SDL_RenderClear(renderer_);
  ImDrawData* dd = ImGui::GetDrawData();
  if (dd && dd->Valid) ImGui_ImplSDLRenderer_RenderDrawData(dd);
}

}  // namespace vantorel::desktop
