#include "SceneRenderer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <stb_image.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>

#include "CacheFolder.h"
#include "GlyphCache.h"
#include "PictureCache.h"
#include "PngRead.h"
#include "Theme.h"
#include "platform/CacheCodec.h"
#include "platform/Files.h"

namespace vantorel::desktop {

static_assert(sizeof(ImWchar) == sizeof(uint16_t), "the atlas's character lists are kept as 16-bit values");

namespace {

constexpr float kPi = 3.14159265358979f;
// Baked atlases kept in the cache folder: the main screen's and a few window sizes'.
constexpr size_t kAtlasCachesKept = 8;
// Decoded picture atlases kept: this version's, and the one before it for a second install beside.
constexpr size_t kPictureCachesKept = 2;
// While the window is being resized the text sizes change every frame; the atlas is rebuilt at most this
// often, and the nearest loaded size stands in meanwhile.
constexpr double kFontRebuildPause = 0.3;
constexpr int kBaseFontPx = 16;

std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  // One read of the whole file: a stream iterator spent longer on the two fonts than the rest of the start.
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path, &error);
  // Anything shorter than a font's table directory is not a font.
  if (!bytes || bytes->size() < 64) return {};
  return std::move(*bytes);
}

ImU32 ToU32(const Colour& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}

int FontKey(bool bold, int px) { return px * 2 + (bold ? 1 : 0); }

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

// Widths from the loaded glyphs, as ImGui will draw them. A size no frame asked for before is loaded after
// the frame, and the frame built again with it.
class SceneRenderer::FontMeasure : public TextMeasure {
 public:
  explicit FontMeasure(SceneRenderer& renderer) : renderer_(renderer) {}
  float Width(std::string_view text, float px, bool bold, float fontPx) override {
    renderer_.NoteGlyphs(text);
    return renderer_.Font(bold, fontPx)->CalcTextSizeA(px, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
  }
  void BeginFrame(float seconds) override {
    SceneRenderer& r = renderer_;
    r.frameSeconds_ = seconds > 0 ? seconds : 1.0f / 60.0f;
    r.sinceFontRebuild_ += std::max(0.0f, seconds);
    r.wanted_.clear();
    r.wanted_[FontKey(false, kBaseFontPx)] = true;
    r.missedFont_ = false;
  }
  bool FontsChanged() override {
    SceneRenderer& r = renderer_;
    if (!(r.missedFont_ || r.glyphsMissing_) || r.sinceFontRebuild_ < kFontRebuildPause) return false;
    ContextScope scope(r.context_);
    r.RebuildFonts();
    return true;
  }

 private:
  SceneRenderer& renderer_;
};

SceneRenderer::SceneRenderer(const FontFiles& fonts) : SceneRenderer(nullptr, nullptr, fonts) {}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SDL_Window* window, const FontFiles& fonts)
    : renderer_(renderer), window_(window), measure_(std::make_unique<FontMeasure>(*this)) {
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
  glyphCache_ = fonts.glyphCache;
  if (!glyphCache_.empty()) {
    cache::Digest key;
    key.Add(regularTtf_);
    key.Add(boldTtf_);
    fontsDigest_ = key.Value();
  }
  wanted_[FontKey(false, kBaseFontPx)] = true;
  RebuildFonts();
  sinceFontRebuild_ = 1e9;  // the first frame may load its sizes at once
  if (window_) ImGui_ImplSDL2_InitForSDLRenderer(window_);
  if (renderer_) ImGui_ImplSDLRenderer_Init(renderer_);
  ImGui::SetCurrentContext(previous);
  SDL_RendererInfo info;
  // Without SDL the frame is drawn as a software renderer's.
  software_ = !renderer_ || (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
}

SceneRenderer::~SceneRenderer() {
  // The decoding thread may still be writing into the texture.
  FinishArt();
  if (art_) SDL_DestroyTexture(art_);
  ForgetPicture();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (renderer_) ImGui_ImplSDLRenderer_Shutdown();
  if (window_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  // Never leave a destroyed context current: ImGui's next allocation would write into it.
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

ArtDecode::ArtDecode(const std::filesystem::path& image, std::filesystem::path cacheFolder)
    : image_(image), cacheFolder_(std::move(cacheFolder)) {
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(image, &error_);
  if (!bytes) {
    error_ = "the picture atlas: " + error_;
    return;
  }
  bytes_ = std::move(*bytes);
  int channels = 0;
  if (bytes_.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      !stbi_info_from_memory(bytes_.data(), static_cast<int>(bytes_.size()), &width_, &height_, &channels)) {
    error_ = "the picture atlas " + image.string() + ": not a PNG stb_image can read";
    return;
  }
  decoding_ = std::async(std::launch::async, [this] { return Decode(); });
}

std::optional<PngRows> ArtDecode::Rows() {
  if (cacheFolder_.empty()) return ReadPngRows(bytes_);
  const uint64_t key = PictureCacheKey(bytes_);
  const std::filesystem::path file = PictureCacheFile(cacheFolder_, key);
  if (std::optional<PngRows> cached = ReadPictureCache(file, key)) return cached;
  std::optional<PngRows> png = ReadPngRows(bytes_);
  // A cache that cannot be written costs the next start its speed, nothing else.
  if (png && WritePictureCache(file, key, *png).empty()) PruneCacheFiles(cacheFolder_, "pictures-", kPictureCachesKept);
  return png;
}

ArtDecode::Result ArtDecode::Decode() {
  if (std::optional<PngRows> png = Rows(); png && png->width == width_ && png->height == height_) {
    // Straight into the texture's rows once they are given, unless the caller asks for a picture of its own.
    std::unique_lock lock(delivery_);
    wake_.wait(lock, [this] { return rows_ || wantPixels_ || wantRows_ || cancelled_; });
    if (wantRows_ && !rows_) {
      kept_ = std::make_unique<PngRows>(std::move(*png));
      return {};
    }
    if (rows_) {
      ExpandToRgba(*png, rows_, static_cast<size_t>(pitch_));
      copied_ = true;
      return {};
    }
    if (cancelled_) return {};
    own_.resize(static_cast<size_t>(width_) * 4 * static_cast<size_t>(height_));
    ExpandToRgba(*png, own_.data(), static_cast<size_t>(width_) * 4);
    return {own_.data(), false};
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes_.data(), static_cast<int>(bytes_.size()), &w, &h, &channels, 4);
  if (pixels && (w != width_ || h != height_)) {
    stbi_image_free(pixels);
    pixels = nullptr;
  }
  if (pixels) Copy(pixels);
  return {pixels, true};
}

void ArtDecode::Join() {
  if (joined_) return;
  joined_ = true;
  if (decoding_.valid()) result_ = decoding_.get();
  const std::lock_guard lock(delivery_);
  if (!result_.pixels && !copied_ && !cancelled_ && error_.empty()) {
    error_ = "the picture atlas " + image_.string() + ": not a PNG stb_image can read";
  }
}

void ArtDecode::Copy(const unsigned char* pixels) {
  const std::lock_guard lock(delivery_);
  if (!rows_ || copied_) return;
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::memcpy(rows_ + static_cast<size_t>(y) * static_cast<size_t>(pitch_), pixels + static_cast<size_t>(y) * row, row);
  }
  copied_ = true;
}

void ArtDecode::DeliverTo(unsigned char* rows, int pitch) {
  {
    const std::lock_guard lock(delivery_);
    rows_ = rows;
    pitch_ = pitch;
  }
  wake_.notify_all();
}

bool ArtDecode::Delivered() {
  Join();
  // Decoded by stb_image before the rows were given: copied here.
  if (result_.pixels) Copy(result_.pixels);
  const std::lock_guard lock(delivery_);
  return copied_;
}

ArtDecode::~ArtDecode() {
  {
    const std::lock_guard lock(delivery_);
    cancelled_ = true;
  }
  wake_.notify_all();
  Join();
  if (result_.fromStb) stbi_image_free(result_.pixels);
}

void ArtDecode::KeepRows() {
  {
    const std::lock_guard lock(delivery_);
    wantRows_ = true;
  }
  wake_.notify_all();
}

bool ArtDecode::Kept() {
  Join();
  if (kept_ || result_.pixels) return true;
  if (error_.empty()) error_ = "the picture atlas " + image_.string() + ": not a PNG stb_image can read";
  return false;
}

void ArtDecode::ExpandRows(int from, int to, unsigned char* out, size_t pitch) const {
  if (kept_) return ExpandRowsToRgba(*kept_, from, to, out, pitch);
  if (!result_.pixels) return;
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = std::max(from, 0); y < std::min(to, height_); ++y) {
    std::memcpy(out + static_cast<size_t>(y - from) * pitch, result_.pixels + static_cast<size_t>(y) * row, row);
  }
}

const unsigned char* ArtDecode::Pixels() {
  {
    const std::lock_guard lock(delivery_);
    wantPixels_ = true;
  }
  wake_.notify_all();
  Join();
  return result_.pixels;
}

std::string SceneRenderer::LoadArt(const std::filesystem::path& image) {
  if (std::string error = LoadArt(std::make_shared<ArtDecode>(image, glyphCache_)); !error.empty()) return error;
  std::string error = FinishArt();
  if (!error.empty()) {
    // No frame drew from it yet: the game plays on without pictures.
    if (art_) SDL_DestroyTexture(art_);
    art_ = nullptr;
    artSource_.reset();
  }
  return error;
}

std::string SceneRenderer::LoadArt(std::shared_ptr<ArtDecode> decode) {
  FinishArt();
  if (!decode->Error().empty()) return decode->Error();
  const int w = decode->Width(), h = decode->Height();
  if (!window_ && software_) {
    if (art_) SDL_DestroyTexture(art_);
    art_ = nullptr;
    artWidth_ = static_cast<float>(w);
    artHeight_ = static_cast<float>(h);
    decode->KeepRows();
    artLocked_ = false;
    artSource_ = decode;
    artSourceOk_ = false;
    artDecode_ = std::move(decode);
    return "";
  }
  artSource_.reset();
  // Streaming, so that the decoding thread can copy the pixels straight into it (a software renderer's lock is
  // the texture's own memory) while the frame is built.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!texture) return std::string("the picture atlas: cannot make a texture: ") + SDL_GetError();
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (art_) SDL_DestroyTexture(art_);
  art_ = texture;
  artWidth_ = static_cast<float>(w);
  artHeight_ = static_cast<float>(h);
  void* rows = nullptr;
  int pitch = 0;
  artLocked_ = SDL_LockTexture(texture, nullptr, &rows, &pitch) == 0 && rows && pitch >= w * 4;
  if (artLocked_) decode->DeliverTo(static_cast<unsigned char*>(rows), pitch);
  artDecode_ = std::move(decode);
  return "";
}

std::string SceneRenderer::FinishArt() {
  if (!artDecode_) return "";
  const std::shared_ptr<ArtDecode> decode = std::move(artDecode_);
  const int w = decode->Width(), h = decode->Height();
  if (artSource_ == decode && !art_) {
    // Frames may already name the source: without rows it shows nothing.
    artSourceOk_ = decode->Kept();
    return artSourceOk_ ? "" : decode->Error();
  }
  if (artLocked_) {
    artLocked_ = false;
    const bool filled = decode->Delivered();
    if (!filled) {
      // Frames may already draw from the texture: it stays, and shows nothing.
      void* rows = nullptr;
      int pitch = 0;
      // The texture is still locked: the same rows again.
      SDL_UnlockTexture(art_);
      if (SDL_LockTexture(art_, nullptr, &rows, &pitch) == 0) {
        for (int y = 0; y < h; ++y) std::memset(static_cast<unsigned char*>(rows) + static_cast<size_t>(y) * static_cast<size_t>(pitch), 0, static_cast<size_t>(w) * 4);
      }
    }
    SDL_UnlockTexture(art_);
    return filled ? "" : decode->Error();
  }
  if (const unsigned char* pixels = decode->Pixels()) {
    SDL_UpdateTexture(art_, nullptr, pixels, w * 4);
    return "";
  }
  const std::vector<unsigned char> clear(static_cast<size_t>(w) * 4 * static_cast<size_t>(h));
  SDL_UpdateTexture(art_, nullptr, clear.data(), w * 4);
  return decode->Error();
}

void SceneRenderer::ProcessEvent(const SDL_Event& event) {
  if (!window_) return;
  ContextScope scope(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
}

void SceneRenderer::NameGlyphAtlas() {
  // SDL's back end names it by its texture; without SDL the atlas's own address does.
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (!renderer_) atlas->SetTexID(static_cast<ImTextureID>(atlas));
}

void SceneRenderer::RebuildFonts() {
  ImGuiIO& io = ImGui::GetIO();
  if (io.BackendRendererUserData) ImGui_ImplSDLRenderer_DestroyFontsTexture();
  io.Fonts->Clear();
  fonts_.clear();
  drawing_.ForgetTextFits();
  ImFontGlyphRangesBuilder ranges;
  static constexpr ImWchar kAscii[] = {0x0020, 0x007E, 0};
  ranges.AddRanges(kAscii);
  for (ImWchar c : extraGlyphs_) ranges.AddChar(c);
  ImVector<ImWchar> built;
  ranges.BuildRanges(&built);
  glyphRanges_.assign(built.begin(), built.end());
  for (const auto& [key, unused] : wanted_) {
    const int px = key / 2;
    const bool bold = (key & 1) != 0;
    std::vector<unsigned char>& ttf = bold && !boldTtf_.empty() ? boldTtf_ : regularTtf_;
    ImFont* font = nullptr;
    if (!ttf.empty()) {
      ImFontConfig config;
      // Handed over as the atlas's own, or it copies the whole file for every size (a dozen sizes were 9 MB
      // copied, most of an atlas read back from the cache); then marked as ours again, so that the atlas never
      // frees it. The bytes outlive the atlas, which the context destroys first.
      config.FontDataOwnedByAtlas = true;
      // Every size is rasterised exactly, so glyphs land on whole pixels without oversampling.
      config.OversampleH = 1;
      config.OversampleV = 1;
      config.PixelSnapH = true;
      font = io.Fonts->AddFontFromMemoryTTF(ttf.data(), static_cast<int>(ttf.size()), static_cast<float>(px),
                                            &config, glyphRanges_.data());
      if (font) io.Fonts->ConfigData.back().FontDataOwnedByAtlas = false;
    }
    if (!font) {
      ImFontConfig config;
      config.SizePixels = static_cast<float>(px);
      font = io.Fonts->AddFontDefault(&config);
    }
    fonts_[key] = font;
  }
  // The cache serves only atlases baked from the font files; ImGui's own font is baked each time.
  const bool cached = !glyphCache_.empty() && !regularTtf_.empty();
  std::filesystem::path cacheFile;
  uint64_t cacheKey = 0;
  if (cached) {
    cache::Digest key;
    key.Add(fontsDigest_);
    key.Add(IMGUI_VERSION_NUM);
    // How each size is baked (see above); bump when that changes.
    key.Add(1);
    for (const auto& [k, unused] : wanted_) key.Add(static_cast<uint64_t>(k));
    key.Add(std::span(reinterpret_cast<const unsigned char*>(glyphRanges_.data()), glyphRanges_.size() * 2));
    cacheKey = key.Value();
    cacheFile = AtlasCacheFile(glyphCache_, cacheKey);
    std::string error;
    const auto bytes = ReadWholeFile(cacheFile, &error);
    if (bytes && DecodeAtlasInto(cacheKey, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                 *io.Fonts)) {
      ++atlasesFromCache_;
      NameGlyphAtlas();
      missedFont_ = false;
      glyphsMissing_ = false;
      sinceFontRebuild_ = 0;
      ++fontGeneration_;
      return;
    }
    // Missing, damaged or of other fonts (the atlas is untouched then): baked below, and the file replaced.
  }
  if (!io.Fonts->Build() && !regularTtf_.empty()) {
    // A damaged font file: fall back to ImGui's own font rather than draw nothing.
    regularTtf_.clear();
    boldTtf_.clear();
    RebuildFonts();
    return;
  }
  ++atlasesBaked_;
  NameGlyphAtlas();
  if (cached) {
    const std::string bytes = EncodeAtlas(cacheKey, *io.Fonts);
    std::string error;
    // A cache that cannot be written costs the next start its speed, nothing else.
    if (!bytes.empty() && EnsureDirectory(glyphCache_, &error)) {
      if (WriteFileAtomic(cacheFile, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &error))
        PruneCacheFiles(glyphCache_, "glyphs-", kAtlasCachesKept);
    }
  }
  missedFont_ = false;
  glyphsMissing_ = false;
  sinceFontRebuild_ = 0;
  ++fontGeneration_;
}

bool SceneRenderer::HasGlyph(char32_t c) const {
  if (c > 0xFFFF || fonts_.empty()) return false;
  for (const auto& [key, font] : fonts_) {
    if (!font->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
  }
  return true;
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

void SceneRenderer::Build(const FrameInput& frame) {
  measure_->BeginFrame(frame.seconds);
  const DrawList* list = &drawing_.Build(frame, *measure_);
  if (measure_->FontsChanged()) list = &drawing_.Build(frame, *measure_);
  Paint(*list, frame.scene, frame.hovered);
}

TextMeasure& SceneRenderer::Measure() { return *measure_; }

double SceneRenderer::SecondsUntilFontsLoad() const {
  if (!missedFont_ && !glyphsMissing_) return std::numeric_limits<double>::infinity();
  return std::max(0.0, kFontRebuildPause - sinceFontRebuild_);
}

void SceneRenderer::Paint(const DrawList& list, const Scene* scene, Scene::Handle hovered) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  if (window_) ImGui_ImplSDL2_NewFrame();
  // Everything is drawn in output pixels.
  io.DisplaySize = ImVec2(std::max(1.0f, list.width), std::max(1.0f, list.height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = frameSeconds_;
  if (renderer_) ImGui_ImplSDLRenderer_NewFrame();
  // The texture holds the glyphs now; the CPU copy is not needed, but by the bands of an offscreen frame.
  if (window_ && (io.Fonts->TexPixelsRGBA32 || io.Fonts->TexPixelsAlpha8)) io.Fonts->ClearTexData();

  smallestText_ = 0;
  fills_.clear();
  ImGui::NewFrame();
  Paint(ImGui::GetBackgroundDrawList(), list);

  if (window_ && scene && hovered != Scene::kNone) {
    ImGui::SetMouseCursor(scene->Get(hovered).kind == ElementKind::InputField ? ImGuiMouseCursor_TextInput
                                                                               : ImGuiMouseCursor_Hand);
  }
  ImGui::Render();
}

void SceneRenderer::Paint(ImDrawList* dl, const DrawList& list) {
  // The whole output, as ImGui's background list starts; every clip command replaces it.
  dl->PushClipRect(V(0, 0), V(list.width, list.height), false);
  for (const DrawCommand& c : list.commands) {
    const Box& b = c.box;
    switch (c.op) {
      case DrawOp::Rect:
        if (c.rotation != 0) {
          const float a = c.rotation * kPi / 180.0f;
          const float cs = std::cos(a), sn = std::sin(a);
          const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
          const float hw = b.Width() / 2, hh = b.Height() / 2;
          const auto corner = [&](float dx, float dy) { return V(cx + dx * cs + dy * sn, cy - dx * sn + dy * cs); };
          dl->AddQuadFilled(corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh), ToU32(c.colour));
        } else if (c.radius > 0) {
          int corners = 0;
          if (c.corners != kAllCorners) {
            if (c.corners & kTopLeft) corners |= ImDrawFlags_RoundCornersTopLeft;
            if (c.corners & kTopRight) corners |= ImDrawFlags_RoundCornersTopRight;
            if (c.corners & kBottomLeft) corners |= ImDrawFlags_RoundCornersBottomLeft;
            if (c.corners & kBottomRight) corners |= ImDrawFlags_RoundCornersBottomRight;
          }
          FillRoundRect(dl, b, c.radius, c.colour, corners);
        } else {
          FillRect(dl, b, c.colour);
        }
        break;
      case DrawOp::Outline:
        dl->AddRect(V(b.x0, b.y0), V(b.x1, b.y1), ToU32(c.colour), c.radius, 0, c.thickness);
        break;
      case DrawOp::Circle:
        dl->AddCircleFilled(V((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), c.radius, ToU32(c.colour));
        break;
      case DrawOp::Polyline: {
        ImVec2 points[3];
        for (int i = 0; i < c.pointCount; ++i) points[i] = V(c.points[i].x, c.points[i].y);
        dl->AddPolyline(points, c.pointCount, ToU32(c.colour), 0, c.thickness);
        break;
      }
      case DrawOp::Triangle:
        dl->AddTriangleFilled(V(c.points[0].x, c.points[0].y), V(c.points[1].x, c.points[1].y),
                              V(c.points[2].x, c.points[2].y), ToU32(c.colour));
        break;
      case DrawOp::Text: AddText(dl, c); break;
      case DrawOp::Clip:
        dl->PopClipRect();
        dl->PushClipRect(V(b.x0, b.y0), V(b.x1, b.y1), false);
        break;
      case DrawOp::Image:
        if (ArtId()) {
          const ImVec2 uv0(c.source.x0 / artWidth_, c.source.y0 / artHeight_);
          const ImVec2 uv1(c.source.x1 / artWidth_, c.source.y1 / artHeight_);
          dl->AddImage(ArtId(), V(b.x0, b.y0), V(b.x1, b.y1), uv0, uv1, ToU32(c.colour));
        }
        break;
    }
  }
  dl->PopClipRect();
}

void SceneRenderer::NoteGlyphs(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The texts are valid UTF-8 (the scene's texts are checked on the way in); a stray byte is skipped.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > text.size()) {
      ++i;
      continue;
    }
    uint32_t cp = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<size_t>(length);
    // ImGui's characters are 16 bits wide here; anything above shows as its fallback.
    if (cp > 0xFFFF) continue;
    if (extraGlyphs_.insert(static_cast<uint16_t>(cp)).second) glyphsMissing_ = true;
  }
}

void SceneRenderer::AddText(ImDrawList* dl, const DrawCommand& text) {
  if (text.text.empty()) return;
  NoteGlyphs(text.text);
  smallestText_ = smallestText_ > 0 ? std::min(smallestText_, text.px) : text.px;
  dl->AddText(Font(text.bold, text.fontPx), text.px, V(text.box.x0, text.box.y0), ToU32(text.colour),
              text.text.data(), text.text.data() + text.text.size());
}

void SceneRenderer::FillRect(ImDrawList* dl, const Box& px, const Colour& colour) {
  const float a = colour.a;
  if (a <= 0.001f || px.Empty()) return;
  if (a < 0.999f || !software_) {
    dl->AddRectFilled(V(px.x0, px.y0), V(px.x1, px.y1), ToU32(colour));
    return;
  }
  fills_.push_back({{px.x0, px.y0, px.Width(), px.Height(), Channel(colour.r), Channel(colour.g), Channel(colour.b)},
                    renderer_});
  dl->AddCallback(&SceneRenderer::RunOpaqueFill, &fills_.back());
}

void SceneRenderer::RunOpaqueFill(const ImDrawList*, const ImDrawCmd* cmd) {
  DrawOpaqueFill(static_cast<const OpaqueFill*>(cmd->UserCallbackData)->renderer, cmd);
}

void SceneRenderer::DrawOpaqueFill(SDL_Renderer* renderer, const ImDrawCmd* cmd, const int* rows) {
  const RasterFill* f = &static_cast<const OpaqueFill*>(cmd->UserCallbackData)->rect;
  SDL_Rect clip{PixelInt(cmd->ClipRect.x), PixelInt(cmd->ClipRect.y), PixelInt(cmd->ClipRect.z - cmd->ClipRect.x),
                PixelInt(cmd->ClipRect.w - cmd->ClipRect.y)};
  if (rows) {
    const SDL_Rect band{clip.x, rows[0], std::max(clip.w, 0), rows[1] - rows[0]};
    if (!SDL_IntersectRect(&clip, &band, &clip)) return;
  }
  SDL_BlendMode previous = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &previous);
  SDL_RenderSetClipRect(renderer, &clip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, f->r, f->g, f->b, 255);
  const SDL_FRect rect{f->x, f->y, f->w, f->h};
  SDL_RenderFillRectF(renderer, &rect);
  SDL_SetRenderDrawBlendMode(renderer, previous);
}

void SceneRenderer::FillRoundRect(ImDrawList* dl, const Box& box, float radius, const Colour& colour, int corners) {
  const float a = colour.a;
  if (a <= 0.001f || box.Empty()) return;
  // Whole pixels, so that the pieces meet without gaps.
  const Box px{std::round(box.x0), std::round(box.y0), std::round(box.x1), std::round(box.y1)};
  const float r = std::round(std::min({radius, px.Width() / 2, px.Height() / 2}));
  if (r < 1) {
    FillRect(dl, px, colour);
    return;
  }
  if (corners == 0) corners = ImDrawFlags_RoundCornersAll;
  if (!software_) {
    // A graphics card blends for free: ImGui's own shape has no seams at all.
    dl->AddRectFilled(V(px.x0, px.y0), V(px.x1, px.y1), ToU32(colour), r, corners);
    return;
  }
  const bool tl = corners & ImDrawFlags_RoundCornersTopLeft, tr = corners & ImDrawFlags_RoundCornersTopRight;
  const bool bl = corners & ImDrawFlags_RoundCornersBottomLeft, br = corners & ImDrawFlags_RoundCornersBottomRight;
  // An opaque fill lets its bands reach a pixel under the corners, hiding the corners' smoothed straight
  // edges; a see-through one must not paint anything twice, so its pieces only meet and its corners are not
  // smoothed (it is a shadow or a glow, soft anyway).
  const bool opaque = a >= 0.999f;
  const float o = opaque ? 1 : 0;
  FillRect(dl, {px.x0 + (tl ? r - o : 0), px.y0, px.x1 - (tr ? r - o : 0), px.y0 + r}, colour);
  FillRect(dl, {px.x0, px.y0 + r - o, px.x1, px.y1 - r + o}, colour);
  FillRect(dl, {px.x0 + (bl ? r - o : 0), px.y1 - r, px.x1 - (br ? r - o : 0), px.y1}, colour);
  const ImDrawListFlags flags = dl->Flags;
  if (!opaque) dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
  const ImU32 ink = ToU32(colour);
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
    const float box[4] = {fill.rect.x, fill.rect.y, fill.rect.w, fill.rect.h};
    const uint8_t rgb[3] = {fill.rect.r, fill.rect.g, fill.rect.b};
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

void SceneRenderer::MakeArtTexture() {
  if (!artSource_ || art_ || !renderer_) return;
  const int w = static_cast<int>(artWidth_), h = static_cast<int>(artHeight_);
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!texture) return;  // the pictures are left out
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  void* pixels = nullptr;
  int pitch = 0;
  // A new texture is clear: without rows, it stays so.
  if (artSourceOk_ && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    artSource_->ExpandRows(0, h, static_cast<unsigned char*>(pixels), static_cast<size_t>(pitch));
    SDL_UnlockTexture(texture);
  }
  const ImTextureID rows = artSource_.get();
  art_ = texture;
  ContextScope scope(context_);
  if (ImDrawData* dd = ImGui::GetDrawData(); dd && dd->Valid) {
    for (int n = 0; n < dd->CmdListsCount; ++n) {
      for (ImDrawCmd& cmd : dd->CmdLists[n]->CmdBuffer) {
        if (cmd.TextureId == rows) cmd.TextureId = art_;
      }
    }
  }
}

int SceneRenderer::Raster(RasterTarget& target, const BandOptions& options) {
  FinishArt();
  ContextScope scope(context_);
  const ImGuiIO& io = ImGui::GetIO();
  RasterFrame frame;
  const ImDrawData* dd = ImGui::GetDrawData();
  frame.drawData = dd && dd->Valid ? dd : nullptr;
  frame.glyphTexture = io.Fonts->TexID;
  frame.glyphAlpha = io.Fonts->TexPixelsAlpha8;
  frame.glyphWidth = io.Fonts->TexWidth;
  frame.glyphHeight = io.Fonts->TexHeight;
  if (artSource_ && artSourceOk_) {
    frame.pictureTexture = artSource_.get();
    frame.pictureTextureToo = art_;
    frame.pictures = artSource_.get();
    frame.pictureWidth = static_cast<int>(artWidth_);
    frame.pictureHeight = static_cast<int>(artHeight_);
  }
  frame.fill = &SceneRenderer::RunOpaqueFill;
  const Colour& c = theme::kLetterbox;
  frame.background = 0xFF000000u | (static_cast<uint32_t>(c.r * 255) << 16) | (static_cast<uint32_t>(c.g * 255) << 8) |
                     static_cast<uint32_t>(c.b * 255);
  return Rasterise(frame, target, options);
}

void SceneRenderer::Submit() {
  if (!renderer_) return;
  FinishArt();
  MakeArtTexture();
  ContextScope scope(context_);
  const Colour& c = theme::kLetterbox;
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                         static_cast<Uint8>(c.b * 255), 255);
  SDL_RenderClear(renderer_);
  ImDrawData* dd = ImGui::GetDrawData();
  if (dd && dd->Valid) ImGui_ImplSDLRenderer_RenderDrawData(dd);
}

void SceneRenderer::ForgetPicture() {
  if (picture_) SDL_DestroyTexture(picture_);
  picture_ = nullptr;
  pictureWidth_ = pictureHeight_ = 0;
}

void SceneRenderer::Submit(const Box& damage) {
  if (!renderer_) return;
  FinishArt();
  MakeArtTexture();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return Submit();
  bool whole = false;
  if (!picture_ || pictureWidth_ != w || pictureHeight_ != h) {
    ForgetPicture();
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!picture_) return Submit();
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    pictureWidth_ = w;
    pictureHeight_ = h;
    whole = true;
  }
  // Whole pixels, outward.
  const Box all{0, 0, static_cast<float>(w), static_cast<float>(h)};
  const Box d = whole ? all
                      : Box{std::floor(damage.x0), std::floor(damage.y0), std::ceil(damage.x1), std::ceil(damage.y1)}
                            .Intersect(all);
  if (!d.Empty()) {
    if (SDL_SetRenderTarget(renderer_, picture_) != 0) {
      ForgetPicture();
      return Submit();
    }
    PaintDamage(d);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
}

Box SceneRenderer::Repaint(const Box& damage) {
  if (!renderer_) return {};
  FinishArt();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return {};
  const Box all{0, 0, static_cast<float>(w), static_cast<float>(h)};
  const Box d =
      Box{std::floor(damage.x0), std::floor(damage.y0), std::ceil(damage.x1), std::ceil(damage.y1)}.Intersect(all);
  if (!d.Empty()) PaintDamage(d);
  return d;
}

void SceneRenderer::PaintDamage(const Box& d) {
  ContextScope scope(context_);
  const SDL_Rect r{PixelInt(d.x0), PixelInt(d.y0), PixelInt(d.Width()), PixelInt(d.Height())};
  const Colour& c = theme::kLetterbox;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                         static_cast<Uint8>(c.b * 255), 255);
  SDL_RenderFillRect(renderer_, &r);
  if (ImDrawData* dd = ImGui::GetDrawData(); dd && dd->Valid) {
    // Every draw call is cut to the damage; what lies outside it stays as the target holds it.
    for (int n = 0; n < dd->CmdListsCount; ++n) {
      for (ImDrawCmd& cmd : dd->CmdLists[n]->CmdBuffer) {
        cmd.ClipRect = ImVec4(std::max(cmd.ClipRect.x, d.x0), std::max(cmd.ClipRect.y, d.y0),
                              std::min(cmd.ClipRect.z, d.x1), std::min(cmd.ClipRect.w, d.y1));
      }
    }
    ImGui_ImplSDLRenderer_RenderDrawData(dd);
  }
}

}  // namespace vantorel::desktop
