// Our rasteriser against SDL's software renderer on the same frames: the screenshot scripts' screens, and
// small draw lists made by hand for the edges (clips at band and target edges, triangles partly outside,
// zero-area ones, alpha 0 and 255, copies scaled and cut by a clip, pictures across the target's edge). Every
// pixel must be the same: ours works each one out in SDL's own integers. Bands cut anywhere, even a row
// high, draw the same pixels as one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "DesktopFixture.h"
#include "SceneRenderer.h"
#include "SoftRaster.h"

namespace vantorel::desktop::testing {
namespace {

// With pixels at 0 the two pictures match, and the position and colours keep their defaults, which
// mean nothing then.
struct Diff {
  size_t pixels = 0;  // that differ
  int worst = 0;      // the largest channel difference
  int atX = -1, atY = -1;         // the first
  uint32_t ours = 0, theirs = 0;  // there
};

// Walks both pictures as rows laid end to end, so ours must hold at least as many pixels as
// theirs. The top byte is forced to 255 on both sides: only the three colour channels count.
Diff Compare(const uint32_t* ours, const std::vector<uint32_t>& theirs, int width) {
  Diff d;
  for (size_t i = 0; i < theirs.size(); ++i) {
    const uint32_t a = ours[i] | 0xFF000000u, b = theirs[i] | 0xFF000000u;
    if (a == b) continue;
    for (int s : {0, 8, 16}) {
      d.worst = std::max(d.worst, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
    }
    // The old count is tested before it goes up, so only the first differing pixel is recorded. At
    // width 160, index 165 becomes column 5, row 1.
    if (d.pixels++ == 0) {
      d.atX = static_cast<int>(i % static_cast<size_t>(width));
      d.atY = static_cast<int>(i / static_cast<size_t>(width));
      d.ours = a;
      d.theirs = b;
    }
  }
  return d;
}

std::string Describe(const Diff& d, size_t total) {
  std::ostringstream s;
  // The decimal numbers are written before std::hex, which stays in force for the rest of the
  // stream.
  s << d.pixels << " of " << total << " pixels differ, by up to " << d.worst << " a channel; the first at (" << d.atX
    << ", " << d.atY << "): ours " << std::hex << d.ours << ", SDL's " << d.theirs;
  return s.str();
}

// Draws one game state through a single SceneRenderer twice, into our target and into SDL's, so a
// difference comes from the drawing and not from two separately built frames.
class RasterVsSdl : public DesktopGame {
 protected:
  // Runs a screenshot script's lines on the game.
  void RunScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::string line;
    // A line that asks to quit ends the script, and the lines after it are not run.
    while (std::getline(in, line)) {
      if (console_->Execute(line).quit) break;
    }
    TheScene().TakeTriggers();
  }

  // The scene's frame, pictures included, drawn by both: ours in `bands`, SDL's by one software renderer.
  void DrawBoth(int width, int height, int bands, RasterTarget* ours, std::vector<uint32_t>* theirs) {
    Offscreen target(width, height);
    SceneRenderer renderer(target.Renderer(), nullptr);
    // LoadArt answers with an error text, and an empty one means the pictures are loaded. Without
    // this check both sides could agree on a frame that lacks them.
    ASSERT_EQ(renderer.LoadArt(game_->art.imageFile), "");
    const FittedFrame fitted(TheScene(), static_cast<float>(width), static_cast<float>(height), &game_->art);
    renderer.Build(fitted.frame);
    BandOptions options;
    options.bands = bands;
    // Ours first: SDL's drawing points the pictures' draw calls at the texture it makes for them.
    renderer.Raster(*ours, options);
    // SDL may hold draw calls back in a batch, so the flush has to come between submitting the
    // frame and reading its pixels.
    renderer.Submit();
    target.Flush();
    *theirs = target.Pixels();
  }
};

class ScriptedScreen : public RasterVsSdl, public ::testing::WithParamInterface<const char*> {};

// Each script is compared in one band and again in three, with a new target each time, so no pixel
// left by the first round can hide a row the second one missed.
TEST_P(ScriptedScreen, MatchesSdlsSoftwareRenderer) {
  RunScript(std::filesystem::path(VANTOREL_SCREENSHOT_SCRIPTS) / (std::string(GetParam()) + ".txt"));
  for (int bands : {1, 3}) {
    RasterTarget ours(kScreenshotWidth, kScreenshotHeight);
    std::vector<uint32_t> theirs;
    DrawBoth(kScreenshotWidth, kScreenshotHeight, bands, &ours, &theirs);
    const Diff d = Compare(ours.Pixels(), theirs, ours.Width());
    EXPECT_EQ(d.pixels, 0u) << bands << " bands: " << Describe(d, theirs.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptedScreen,
                         ::testing::Values("auction", "bank-panel", "buy-card", "buy-refused", "education-panel",
                                           "get-cash", "goals-panel", "homes", "house-ad", "jobs-panel",
                                           "main-screen", "month-end", "refusal-notice", "shop-cars",
                                           "stocks-details", "taxi", "trends-panel"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "bank-panel" runs as "bank_panel".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });


// A draw list under construction: each call's vertices and indices as ImGui lays out its own.
struct Builder {
  // A null shared-data pointer is enough because the buffers are filled by hand. ImGui's own
  // drawing helpers read that data and must not be called on this list.
  ImDrawList list{nullptr};
  // Opens a draw call at the current end of both buffers, with no indices yet. Call has to come
  // before the first Vertex or Triangle, since both work on the last command.
  void Call(const void* texture, ImVec4 clip) {
    ImDrawCmd cmd;
    cmd.ClipRect = clip;
    cmd.TextureId = const_cast<void*>(texture);
    cmd.VtxOffset = static_cast<unsigned>(list.VtxBuffer.Size);
    cmd.IdxOffset = static_cast<unsigned>(list.IdxBuffer.Size);
    list.CmdBuffer.push_back(cmd);
  }
  // Returns the index counted from the current call's first vertex, not from the start of the
  // buffer. If an earlier call left 7 vertices, the next one appended makes the size 8 and gets 8
  // - 1 - 7 = 0. An index is therefore good only within the call that made it.
  int Vertex(float x, float y, float u, float v, ImU32 col) {
    ImDrawVert vert;
    vert.pos = ImVec2(x, y);
    vert.uv = ImVec2(u, v);
    vert.col = col;
    list.VtxBuffer.push_back(vert);
    return list.VtxBuffer.Size - 1 - static_cast<int>(list.CmdBuffer.back().VtxOffset);
  }
  // The call's element count has to grow with the index buffer, because it alone says how many
  // indices belong to the call.
  void Triangle(int a, int b, int c) {
    for (int k : {a, b, c}) list.IdxBuffer.push_back(static_cast<ImDrawIdx>(k));
    list.CmdBuffer.back().ElemCount += 3;
  }
  // Corners clockwise from the top left, two triangles, as ImGui's rectangles.
  void Rect(ImVec2 a, ImVec2 b, ImVec2 uva, ImVec2 uvb, ImU32 col) {
    const int tl = Vertex(a.x, a.y, uva.x, uva.y, col), tr = Vertex(b.x, a.y, uvb.x, uva.y, col);
    const int br = Vertex(b.x, b.y, uvb.x, uvb.y, col), bl = Vertex(a.x, b.y, uva.x, uvb.y, col);
    // Both triangles run along the diagonal from top left to bottom right, so a see-through
    // rectangle also tests that no pixel on it is blended twice.
    Triangle(tl, tr, br);
    Triangle(tl, br, bl);
  }
};

// Width and height of the hand-made glyph atlas, in texels.
constexpr int kAtlas = 64;

// Draw lists made by hand, drawn by ours and by SDL's software renderer as ImGui's back end hands them over.
class HandMade : public DesktopGame {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  // Red, green and blue from the third byte down: 0x20, 0x30 and 0x40. Sdls takes it apart with
  // the same shifts for SDL's clear colour.
  static constexpr uint32_t kBackground = 0xFF203040u;

  void SetUp() override {
    DesktopGame::SetUp();
    // Coverage of every level, and the blank texel's corner at full ink as ImGui keeps it.
    alpha_.resize(kAtlas * kAtlas);
    // A repeatable spread of coverage: x = 3, y = 2 gives 111 + 182 = 293, which wraps to 37. As
    // 37 is odd, the 64 texels of a row all differ, so a sample taken one texel off shows up.
    for (int y = 0; y < kAtlas; ++y)
      for (int x = 0; x < kAtlas; ++x) alpha_[static_cast<size_t>(y * kAtlas + x)] = static_cast<unsigned char>((x * 37 + y * 91) & 255);
    // This must follow the pattern, which puts 0 at the very corner. Blank() points at the centre
    // of that texel, and with no coverage there every plain shape would vanish.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) alpha_[static_cast<size_t>(y * kAtlas + x)] = 255;
    art_ = std::make_unique<ArtDecode>(game_->art.imageFile);
    // The rows must be kept before the check below and before ExpandRows copies them into SDL's
    // texture. A failed ASSERT here in SetUp stops the test body from running.
    art_->KeepRows();
    ASSERT_TRUE(art_->Kept()) << art_->Error();
  }

  // The glyph atlas's blank texel, as ImGui's shapes name it.
  static ImVec2 Blank() { return ImVec2(0.5f / kAtlas, 0.5f / kAtlas); }
  // The buffer's address doubles as the texture id. Draw calls carry it, Frame hands it to our
  // rasteriser, and Sdls compares it to choose between its two textures.
  const void* Glyphs() const { return alpha_.data(); }
  const void* Pictures() const { return art_.get(); }
  // Turns a position in picture pixels into the 0 to 1 range that vertices carry, so the cases can
  // name areas in pixels whatever the picture's size.
  ImVec2 PictureUv(float x, float y) const {
    return ImVec2(x / static_cast<float>(art_->Width()), y / static_cast<float>(art_->Height()));
  }

  // The frame only points at the draw data, the atlas and the pictures, so the caller must keep
  // the draw data alive while it rasterises.
  RasterFrame Frame(const ImDrawData& dd) const {
    RasterFrame f;
    f.drawData = &dd;
    f.glyphTexture = Glyphs();
    f.glyphAlpha = alpha_.data();
    f.glyphWidth = f.glyphHeight = kAtlas;
    f.pictureTexture = Pictures();
    f.pictures = art_.get();
    f.pictureWidth = art_->Width();
    f.pictureHeight = art_->Height();
    f.background = kBackground;
    return f;
  }

  // SDL's pixels for the list, by ImGui's back end's steps: the clip cut to the output and made whole, then
  // the call's triangles.
  std::vector<uint32_t> Sdls(const ImDrawList& list) {
    Offscreen target(kWidth, kHeight);
    SDL_Renderer* r = target.Renderer();
    SDL_Texture* glyphs = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
    std::vector<uint32_t> rgba(alpha_.size());
    // White ink with the coverage as its alpha: the vertex colour then tints the glyph, and the
    // coverage only thins it.
    for (size_t i = 0; i < alpha_.size(); ++i) rgba[i] = IM_COL32(255, 255, 255, alpha_[i]);
    SDL_UpdateTexture(glyphs, nullptr, rgba.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    // A streaming texture, because SDL_LockTexture works on no other kind. SDL picks the pitch,
    // which can be wider than a row of pixels, so ExpandRows is told it.
    SDL_Texture* pictures = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, art_->Width(), art_->Height());
    void* rows = nullptr;
    int pitch = 0;
    EXPECT_EQ(SDL_LockTexture(pictures, nullptr, &rows, &pitch), 0);
    art_->ExpandRows(0, art_->Height(), static_cast<unsigned char*>(rows), static_cast<size_t>(pitch));
    SDL_UnlockTexture(pictures);
    SDL_SetTextureBlendMode(pictures, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(pictures, SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(r, (kBackground >> 16) & 255, (kBackground >> 8) & 255, kBackground & 255, 255);
    SDL_RenderClear(r);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // The clip 15.5, 12.7 to 77.2, 300 is first cut to end at 77.2, 120. Truncation then gives x
      // 15, y 12, width 61 (from 61.7) and height 107 (from 107.3). The size is cut from the
      // difference, not from the far edge, so the last column is 75 and not 76.
      const ImVec2 lo(std::max(cmd.ClipRect.x, 0.0f), std::max(cmd.ClipRect.y, 0.0f));
      const ImVec2 hi(std::min(cmd.ClipRect.z, static_cast<float>(kWidth)), std::min(cmd.ClipRect.w, static_cast<float>(kHeight)));
      // An empty clip must skip the call here, as its negative size would otherwise go to SDL as a
      // rectangle.
      if (hi.x <= lo.x || hi.y <= lo.y) continue;
      const SDL_Rect clip{static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y)};
      SDL_RenderSetClipRect(r, &clip);
      const ImDrawVert* v = list.VtxBuffer.Data + cmd.VtxOffset;
      // Position, colour and texture coordinates lie interleaved in ImDrawVert, hence the same
      // stride three times. The vertex pointer is already moved to the call's first vertex,
      // matching the indices Builder::Vertex returns, and the vertex count runs to the end of the
      // buffer.
      SDL_RenderGeometryRaw(r, cmd.TextureId == Glyphs() ? glyphs : pictures, &v->pos.x, sizeof(ImDrawVert),
                            reinterpret_cast<const SDL_Color*>(&v->col), sizeof(ImDrawVert), &v->uv.x, sizeof(ImDrawVert),
                            list.VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), list.IdxBuffer.Data + cmd.IdxOffset,
                            static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
    }
    target.Flush();
    // The textures belong to the target's renderer, so they go while it is still alive, and after
    // the flush has drawn what uses them.
    SDL_DestroyTexture(glyphs);
    SDL_DestroyTexture(pictures);
    return target.Pixels();
  }

  std::vector<unsigned char> alpha_;
  std::unique_ptr<ArtDecode> art_;
};

struct Case {
  const char* name;
  // A plain function pointer, so the lambdas below can capture nothing. That is why texture ids,
  // the blank texel and the picture mapping arrive as arguments.
  void (*build)(Builder& b, const void* glyphs, const void* pictures, ImVec2 blank,
                const std::function<ImVec2(float, float)>& pictureUv);
};

// Has to match HandMade's kWidth and kHeight, which are protected there and out of reach for this
// table.
const ImVec4 kWhole(0, 0, 160, 120);

const Case kCases[] = {
    {"FillsInAndOutOfTheTarget",
     [](Builder& b, const void* g, const void*, ImVec2 blank, const auto&) {
       b.Call(g, kWhole);
       b.Rect({-10.5f, -7.25f}, {40.7f, 30.2f}, blank, blank, IM_COL32(200, 30, 40, 255));
       b.Rect({120.3f, 90.6f}, {400, 300}, blank, blank, IM_COL32(20, 230, 40, 255));
       b.Rect({30.5f, 20.5f}, {90.5f, 70.5f}, blank, blank, IM_COL32(255, 255, 255, 128));
       b.Rect({50, 40}, {150, 110}, blank, blank, IM_COL32(10, 20, 250, 0));      // clear: nothing
       b.Rect({60, 10}, {60.4f, 80}, blank, blank, IM_COL32(250, 250, 0, 255));   // under a pixel wide
       b.Rect({70, 10}, {70, 80}, blank, blank, IM_COL32(250, 0, 250, 255));      // none wide
     }},
    {"TrianglesWithCornerColoursPartlyOutside",
     [](Builder& b, const void* g, const void*, ImVec2 blank, const auto&) {
       b.Call(g, kWhole);
       // The corners differ in alpha as well as colour, so both are interpolated. C++ leaves the
       // order of the three Vertex calls open, but each returned index still names its own corner.
       b.Triangle(b.Vertex(-30.6f, 10.2f, blank.x, blank.y, IM_COL32(255, 0, 0, 255)),
                  b.Vertex(90.3f, -20.9f, blank.x, blank.y, IM_COL32(0, 255, 0, 128)),
                  b.Vertex(70.8f, 140.4f, blank.x, blank.y, IM_COL32(0, 0, 255, 0)));
       // Anticlockwise, sharing an edge with the first: no pixel twice.
       b.Triangle(b.Vertex(90.3f, -20.9f, blank.x, blank.y, IM_COL32(0, 255, 0, 128)),
                  b.Vertex(200.1f, 60.5f, blank.x, blank.y, IM_COL32(255, 255, 255, 200)),
                  b.Vertex(70.8f, 140.4f, blank.x, blank.y, IM_COL32(0, 0, 255, 0)));
       // Zero area: nothing.
       b.Triangle(b.Vertex(10, 10, blank.x, blank.y, IM_COL32(255, 255, 0, 255)),
                  b.Vertex(50, 50, blank.x, blank.y, IM_COL32(255, 255, 0, 255)),
                  b.Vertex(90, 90, blank.x, blank.y, IM_COL32(255, 255, 0, 255)));
       // A quad leaning over: two triangles, not a rectangle.
       b.Triangle(b.Vertex(20, 80, blank.x, blank.y, IM_COL32(90, 200, 90, 255)),
                  b.Vertex(60, 75, blank.x, blank.y, IM_COL32(90, 200, 90, 255)),
                  b.Vertex(65, 115, blank.x, blank.y, IM_COL32(90, 200, 90, 255)));
       b.Triangle(b.Vertex(20, 80, blank.x, blank.y, IM_COL32(90, 200, 90, 255)),
                  b.Vertex(65, 115, blank.x, blank.y, IM_COL32(90, 200, 90, 255)),
                  b.Vertex(25, 118, blank.x, blank.y, IM_COL32(90, 200, 90, 255)));
     }},
    {"ClipsCutShapesAndReachPastTheTarget",
     [](Builder& b, const void* g, const void*, ImVec2 blank, const auto&) {
       b.Call(g, ImVec4(15.5f, 12.7f, 77.2f, 300));
       b.Rect({0, 0}, {160, 120}, blank, blank, IM_COL32(240, 140, 40, 200));
       b.Triangle(b.Vertex(0, 0, blank.x, blank.y, IM_COL32(255, 0, 0, 255)),
                  b.Vertex(160, 30, blank.x, blank.y, IM_COL32(0, 255, 0, 255)),
                  b.Vertex(40, 120, blank.x, blank.y, IM_COL32(0, 0, 255, 255)));
       b.Call(g, ImVec4(100, 50, 90, 110));  // empty: nothing
       // Opaque white over the whole target, so a renderer that ignored the empty clip would be
       // plain to see.
       b.Rect({0, 0}, {160, 120}, blank, blank, IM_COL32(255, 255, 255, 255));
       b.Call(g, ImVec4(-50, -50, 1000, 1000));
       b.Rect({100, 5}, {150, 45}, blank, blank, IM_COL32(40, 40, 200, 100));
     }},
    {"GlyphsAtOneToOneAndScaled",
     [](Builder& b, const void* g, const void*, ImVec2 blank, const auto&) {
       // The half row is dropped: the clip keeps rows 0 to 99.
       b.Call(g, ImVec4(0, 0, 160, 100.5f));
       const float t = 1.0f / kAtlas;
       b.Rect({28, 20}, {52, 50}, blank, blank, IM_COL32(235, 225, 215, 255));  // a light ground under white ink
       b.Rect({4, 3.6f}, {24, 33.6f}, {2 * t, 3 * t}, {22 * t, 33 * t}, IM_COL32(240, 200, 80, 255));   // 1:1, tinted
       b.Rect({30, 5}, {50, 35}, {2 * t, 3 * t}, {22 * t, 33 * t}, IM_COL32(255, 255, 255, 255));      // plain white
       b.Rect({55, 8}, {75, 38}, {2 * t, 3 * t}, {22 * t, 33 * t}, IM_COL32(100, 220, 255, 90));       // see-through
       // 32 by 52 texels spread over 50 by 88 pixels, about 1.6 times across and 1.7 times down.
       b.Rect({80, 2}, {130, 90}, {5 * t, 7 * t}, {37 * t, 59 * t}, IM_COL32(255, 255, 255, 255));     // scaled up
       // 60 texels squeezed into 20 columns, while the height hardly changes, 62 into 60. The clip
       // ends it at row 100, ten rows early.
       b.Rect({135, 50}, {155, 110}, {3 * t, 1 * t}, {63 * t, 63 * t}, IM_COL32(200, 255, 200, 230));  // down, cut by the clip
       // Still one texel to a pixel. The first 8 of its 20 columns are off the target, so the
       // first one seen must start 8 texels into the glyph area.
       b.Rect({-8, 60}, {12, 90}, {2 * t, 3 * t}, {22 * t, 33 * t}, IM_COL32(255, 120, 120, 255));     // off the left edge
     }},
    {"PicturesScaledAcrossTheTargetsEdge",
     [](Builder& b, const void*, const void* p, ImVec2, const auto& uv) {
       b.Call(p, kWhole);
       b.Rect({10.4f, 8.2f}, {70.9f, 68.7f}, uv(0, 0), uv(128, 128), IM_COL32(255, 255, 255, 255));
       b.Rect({80, 20}, {150, 60}, uv(128, 0), uv(256, 128), IM_COL32(120, 200, 255, 180));
       // 100 by 100 picture pixels shrunk to 80 by 80, of which 40 columns and 50 rows lie on the
       // target. The scale must come from the whole rectangle and not from the part left visible.
       b.Rect({120, 70}, {200, 150}, uv(0, 128), uv(100, 228), IM_COL32(255, 255, 255, 255));
       b.Rect({-20, 75}, {40, 135}, uv(256, 256), uv(300, 300), IM_COL32(255, 230, 200, 255));
     }},
};

TEST_F(HandMade, EdgeCasesMatchSdlAndAnyBandCut) {
  for (const Case& c : kCases) {
    Builder b;
    c.build(b, Glyphs(), Pictures(), Blank(), [this](float x, float y) { return PictureUv(x, y); });
    ImDrawList* lists[] = {&b.list};
    ImDrawData dd;
    dd.Valid = true;
    dd.CmdLists = lists;
    dd.CmdListsCount = 1;
    dd.DisplayPos = ImVec2(0, 0);
    dd.DisplaySize = ImVec2(kWidth, kHeight);
    dd.FramebufferScale = ImVec2(1, 1);
    const RasterFrame frame = Frame(dd);
    RasterTarget whole(kWidth, kHeight);
    RasteriseRows(frame, whole, 0, kHeight);
    const std::vector<uint32_t> theirs = Sdls(b.list);
    const Diff d = Compare(whole.Pixels(), theirs, kWidth);
    EXPECT_EQ(d.pixels, 0u) << c.name << ": " << Describe(d, theirs.size());
    // Bands cut through every shape, one a single row high.
    RasterTarget cut(kWidth, kHeight);
    // Neighbouring entries are the start and end of one band, so each end is the next band's start
    // and the eight bands cover all 120 rows without overlap.
    const int cuts[] = {0, 9, 10, 37, 38, 39, 64, 101, kHeight};
    for (size_t i = 0; i + 1 < std::size(cuts); ++i) RasteriseRows(frame, cut, cuts[i], cuts[i + 1]);
    // Whole pixel values are compared here, top byte included, which is stricter than Compare.
    EXPECT_TRUE(std::equal(cut.Pixels(), cut.Pixels() + theirs.size(), whole.Pixels())) << c.name;
  }
}

TEST_F(HandMade, AThreadThatCannotStartLeavesOneBandOfTheSamePixels) {
  Builder b;
  // Chosen by position: the case with large triangles that cross all three bands. Reordering
  // kCases changes what this test draws.
  kCases[1].build(b, Glyphs(), Pictures(), Blank(), [this](float x, float y) { return PictureUv(x, y); });
  ImDrawList* lists[] = {&b.list};
  ImDrawData dd;
  dd.Valid = true;
  dd.CmdLists = lists;
  dd.CmdListsCount = 1;
  dd.DisplaySize = ImVec2(kWidth, kHeight);
  dd.FramebufferScale = ImVec2(1, 1);
  const RasterFrame frame = Frame(dd);
  RasterTarget whole(kWidth, kHeight);
  RasteriseRows(frame, whole, 0, kHeight);
  // The number of threads already started when the next start fails: 0 refuses the first, 1 the
  // second, and -1 never matches, so nothing is refused.
  for (int failAt : {-1, 0, 1}) {
    int started = 0;
    BandOptions options;
    options.bands = 3;  // of 40 rows; more are refused for 120 rows
    options.startThread = [&started, failAt](std::function<void()> body) {
      // The same exception std::thread throws when the system has no thread to give.
      if (started == failAt) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      ++started;
      return std::thread(std::move(body));
    };
    RasterTarget banded(kWidth, kHeight);
    const int drawn = Rasterise(frame, banded, options);
    EXPECT_EQ(drawn, failAt < 0 ? 1 : 1) << failAt;
    EXPECT_TRUE(std::equal(banded.Pixels(), banded.Pixels() + kWidth * kHeight, whole.Pixels())) << failAt;
  }
}

TEST(RasterTarget, RefusesSizesItCannotHold) {
  // A zero side, a negative side, and two sides that each fit an int while their product, 2 to the
  // power 40, does not.
  for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{1 << 20, 1 << 20}}) {
    EXPECT_THROW(RasterTarget(w, h), std::invalid_argument) << w << "x" << h;
  }
}

}  // namespace
}  // namespace vantorel::desktop::testing
