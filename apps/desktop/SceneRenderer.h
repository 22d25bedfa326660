#pragma once
// Draws the scene's draw list with Dear ImGui into an SDL_Renderer: a window's, or a software renderer on a
// surface for screenshots. Each instance owns its own ImGui context, so several can live in one process.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <thread>
#include <vector>

#include "DrawList.h"
#include "SoftRaster.h"
#include "View.h"
#include "platform/Scene.h"

struct ImDrawCmd;
struct ImDrawList;
struct ImFont;
struct ImGuiContext;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace vantorel::desktop {
struct PngRows;
}
union SDL_Event;

namespace vantorel::desktop {

struct FontFiles {
  std::filesystem::path regular = VANTOREL_FONT_DIR "/DejaVuSans.ttf";
  std::filesystem::path bold = VANTOREL_FONT_DIR "/DejaVuSans-Bold.ttf";
  // The folder to keep the baked glyph atlases in (GlyphCache.h); empty to bake each time.
  std::filesystem::path glyphCache;
};

// The picture atlas read at once and decoded on a thread of its own: decoding is most of loading it, and a
// first frame can be built meanwhile.
class ArtDecode {
 public:
  // With a cache folder the decoded rows are kept there and read back from there (PictureCache.h).
  explicit ArtDecode(const std::filesystem::path& image, std::filesystem::path cacheFolder = {});
  ~ArtDecode();  // waits for the thread
  ArtDecode(const ArtDecode&) = delete;
  ArtDecode& operator=(const ArtDecode&) = delete;
  // "" while the file's header reads as a picture; its size is then known before its pixels.
  const std::string& Error() const { return error_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Waits for the pixels (RGBA, row by row); null when they could not be decoded (Error() then says so) or
  // went to the rows given to DeliverTo.
  const unsigned char* Pixels();
  // Rows (`pitch` bytes apart) the pixels are written into as soon as they are decoded, by the decoding thread;
  // they must stay until Delivered(), which waits and says whether they were filled.
  void DeliverTo(unsigned char* rows, int pitch);
  bool Delivered();
  // Instead, the pixels stay as the file holds them (a palette's indices) and are expanded by ExpandRows, only
  // the rows a frame shows; Kept() waits and says whether they can be.
  void KeepRows();
  bool Kept();
  // Rows [from, to) as RGBA into `out`, `pitch` bytes apart; after Kept(), from any thread.
  void ExpandRows(int from, int to, unsigned char* out, size_t pitch) const;

 private:
  struct Result {
    unsigned char* pixels = nullptr;
    bool fromStb = false;  // freed by stb_image, else owned by own_
  };
  Result Decode();
  std::optional<PngRows> Rows();
  void Join();
  void Copy(const unsigned char* pixels);

  std::filesystem::path image_;
  std::filesystem::path cacheFolder_;
  std::string error_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bytes_;
  std::future<Result> decoding_;
  Result result_;
  bool joined_ = false;
  std::vector<unsigned char> own_;
  std::mutex delivery_;
  std::condition_variable wake_;
  // Guarded by delivery_: where the pixels go, whether they went, and whether the caller waits for them itself
  // or wants them no more.
  unsigned char* rows_ = nullptr;
  int pitch_ = 0;
  bool copied_ = false, wantPixels_ = false, cancelled_ = false, wantRows_ = false;
  std::unique_ptr<PngRows> kept_;  // KeepRows's rows, set by the decoding thread before it ends
};

class SceneRenderer {
 public:
  // `window` is null for an offscreen renderer. A font that cannot be read falls back to ImGui's own.
  SceneRenderer(SDL_Renderer* renderer, SDL_Window* window, const FontFiles& fonts = {});
  // Without SDL at all: frames are drawn only by Raster (the glyphs stay ImGui's coverage bytes, the pictures
  // the file's rows), as a software renderer's would be, rounded panels cut into fills alike.
  explicit SceneRenderer(const FontFiles& fonts);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Walks the scene and builds this frame's draw lists; no pixels are touched yet.
  void Build(const FrameInput& frame);
  // For a draw list built elsewhere (the front-end session): measure its texts with Measure(), then Paint it
  // (ImGui's draw lists; no pixels yet). The measure loads the font sizes the texts ask for.
  TextMeasure& Measure();
  void Paint(const DrawList& list, const Scene* scene, Scene::Handle hovered);
  // Seconds until the sizes and characters a frame asked for and did not find are loaded (a frame then draws them);
  // infinity when none is missing.
  double SecondsUntilFontsLoad() const;
  // A digest of the frame last built: equal digests draw equal pixels, so an unchanged screen need not be
  // drawn again.
  uint64_t Fingerprint() const;
  // Clears the target and draws the frame last built into it (the caller presents).
  void Submit();
  // The same for a window that keeps its last picture: only `damage` (output pixels) of it is painted again,
  // into a texture that holds the picture, which is then copied to the target (the caller presents). Without
  // render targets, or after they were lost (ForgetPicture), the whole picture is painted.
  void Submit(const Box& damage);
  void ForgetPicture();
  // For a target that keeps its pixels from frame to frame (a window's own surface): paints only `damage` of
  // the frame last built over what the target holds, with no texture between. Returns the pixels painted
  // (whole pixels, within the target; empty when none), for the caller to show.
  Box Repaint(const Box& damage);
  // For a software renderer drawing into `target`: the same pixels as Submit() and a flush, drawn in horizontal
  // bands (cut between pictures), each on a thread of its own by a software renderer of its own over the
  // band's rows. When a thread cannot start, or the frame has draw calls the bands do not know, it is drawn as
  // one band by Submit(). Gives the number of bands drawn.
  int SubmitInBands(SDL_Surface* target, const BandOptions& options = {});
  // Draws the frame last built into `target` with our own rasteriser (SoftRaster.h), in bands on threads; no
  // SDL function is called. Works for either kind of renderer built offscreen (the pictures when they are
  // kept as the file's rows, as offscreen on a software renderer); gives the number of bands.
  int Raster(RasterTarget& target, const BandOptions& options = {});

  // Loads the picture atlas into a texture; until then pictures are left out. "" on success, otherwise what
  // went wrong (the game plays on without pictures).
  std::string LoadArt(const std::filesystem::path& image);
  // The same with the pixels still being decoded: the texture is made at once and frames may be built, and
  // FinishArt() (or Submit) fills it. FinishArt gives what went wrong decoding; the texture is then clear.
  std::string LoadArt(std::shared_ptr<ArtDecode> decode);
  std::string FinishArt();
  bool HasArt() const { return art_ != nullptr || artSource_ != nullptr; }

  void ProcessEvent(const SDL_Event& event);
  bool UsingDejaVu() const { return !regularTtf_.empty(); }
  // The smallest text size, in pixels, the frame last built drew.
  float SmallestTextPx() const { return smallestText_; }
  size_t FontSizesLoaded() const { return fonts_.size(); }
  // How many times the atlas was read back from the glyph cache, and baked.
  int AtlasesFromCache() const { return atlasesFromCache_; }
  int AtlasesBaked() const { return atlasesBaked_; }
  // Whether every loaded size has a glyph of its own for `c` (not the fallback mark).
  bool HasGlyph(char32_t c) const;
  // The draw list the frame last built was painted from.
  const DrawList& LastDrawList() const { return drawing_.Last(); }

 private:
  class ContextScope;
  class FontMeasure;
  // An opaque rectangle the SDL renderer fills itself, in draw order: far cheaper than blending it.
  // The rectangle first: the rasteriser reads the callback's data as a RasterFill.
  struct OpaqueFill {
    RasterFill rect;
    SDL_Renderer* renderer;  // null without SDL
  };

  // Clears `d` (whole output pixels) and draws the frame last built into it, cut to it.
  void PaintDamage(const Box& d);
  struct Band;
  static void RunOpaqueFill(const ImDrawList* list, const ImDrawCmd* cmd);
  // `rows` (of the target; null for all) bounds the call's clip.
  static void DrawOpaqueFill(SDL_Renderer* renderer, const ImDrawCmd* cmd, const int* rows = nullptr);
  void RebuildFonts();
  void NameGlyphAtlas();
  ImFont* Font(bool bold, float px);
  // Turns the draw list into ImGui's draw calls.
  void Paint(ImDrawList* dl, const DrawList& list);
  void AddText(ImDrawList* dl, const DrawCommand& text);
  // Asks for the characters of `text` that the atlas lacks, for its next rebuild.
  void NoteGlyphs(std::string_view text);
  void FillRect(ImDrawList* dl, const Box& px, const Colour& colour);
  // `corners` is ImGui's corner mask (0 for all).
  void FillRoundRect(ImDrawList* dl, const Box& px, float radius, const Colour& colour, int corners = 0);

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  SDL_Texture* art_ = nullptr;  // the picture atlas
  // Offscreen on a software renderer, the atlas stays as its file's rows, and the texture is made from them only
  // if a frame is drawn by one renderer (Submit): the bands expand only the rows they show, and SDL clearing a
  // 9 MB texture, then our expanding into it, was most of the start. Until then the draw lists name the source.
  std::shared_ptr<ArtDecode> artSource_;
  bool artSourceOk_ = false;
  void* ArtId() const { return art_ ? static_cast<void*>(art_) : static_cast<void*>(artSource_.get()); }
  // Makes the texture from artSource_ (if not made) and points the last frame's draw calls at it.
  void MakeArtTexture();
  std::shared_ptr<ArtDecode> artDecode_;  // its pixels, until they are in the texture
  bool artLocked_ = false;  // the texture's rows are handed to artDecode_
  SDL_Texture* picture_ = nullptr;  // the last picture, for Submit(damage)
  int pictureWidth_ = 0, pictureHeight_ = 0;
  float artWidth_ = 1, artHeight_ = 1;
  ImGuiContext* context_ = nullptr;
  std::vector<unsigned char> regularTtf_, boldTtf_;
  std::filesystem::path glyphCache_;
  uint64_t fontsDigest_ = 0;  // of the font files, for the glyph cache's key
  int atlasesFromCache_ = 0, atlasesBaked_ = 0;
  std::map<int, ImFont*> fonts_;  // by pixel size * 2 + bold
  std::map<int, bool> wanted_;    // the sizes this frame asked for
  bool missedFont_ = false;
  // Beyond printable ASCII, the atlas holds only the characters the screens have asked for: baking all of
  // Latin-1 and the marks at every size was most of the first frame.
  std::set<uint16_t> extraGlyphs_;
  bool glyphsMissing_ = false;  // asked for since the last rebuild
  std::vector<uint16_t> glyphRanges_;  // what the atlas was built from; ImGui reads it while building
  double sinceFontRebuild_ = 1e9;
  uint64_t fontGeneration_ = 0;
  float smallestText_ = 0;
  // Software rendering blends slowly: opaque rectangles are then filled by SDL itself and rounded ones are cut
  // into rectangles and small corners.
  bool software_ = false;
  std::deque<OpaqueFill> fills_;  // this frame's; the draw lists point into it
  float frameSeconds_ = 1.0f / 60.0f;
  SceneDrawing drawing_;
  std::unique_ptr<FontMeasure> measure_;
};

}  // namespace vantorel::desktop
