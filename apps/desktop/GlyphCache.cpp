/*
 * Turns a built ImGui font atlas into bytes for a cache file and restores it from them.
 * EncodeAtlas writes a header, the texture coordinates, the fonts with their glyphs and the alpha
 * pixels, and closes with a digest of all that. DecodeAtlasInto reads the same fields in the same
 * order, so the two must change together, along with kVersion. It parses into locals and touches
 * the atlas only once its checks have passed, so a refused file leaves the atlas as it was.
 */
#include "GlyphCache.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>

#include "platform/CacheCodec.h"

namespace vantorel::desktop {

namespace {

constexpr char kMagic[4] = {'V', 'T', 'G', 'A'};
// Bump when the encoding changes.
constexpr uint32_t kVersion = 1;
// Far above any atlas of the game's (a few hundred kilobytes), so a damaged size is caught before allocating.
constexpr uint32_t kMaxSide = 16384;
constexpr uint32_t kMaxGlyphs = 1u << 20;

using cache::DigestOf;
using cache::Reader;
using cache::Writer;

struct Glyph {
  uint32_t bits;  // Colored, Visible, Codepoint, as ImGui packs them
  float v[9];     // AdvanceX, X0, Y0, X1, Y1, U0, V0, U1, V1
};

Glyph FromImGui(const ImFontGlyph& g) {
  // Codepoint 65, visible and not colored, packs as 65 * 4 + 2 = 262, from which ToImGui gets the
  // three back. ImGui keeps 30 bits of codepoint, so the shift by 2 loses none.
  return {static_cast<uint32_t>(g.Colored) | (static_cast<uint32_t>(g.Visible) << 1) | (g.Codepoint << 2),
          {g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1, g.U0, g.V0, g.U1, g.V1}};
}

ImFontGlyph ToImGui(const Glyph& in) {
  ImFontGlyph g{};
  g.Colored = in.bits & 1;
  g.Visible = (in.bits >> 1) & 1;
  g.Codepoint = in.bits >> 2;
  g.AdvanceX = in.v[0];
  g.X0 = in.v[1];
  g.Y0 = in.v[2];
  g.X1 = in.v[3];
  g.Y1 = in.v[4];
  g.U0 = in.v[5];
  g.V0 = in.v[6];
  g.U1 = in.v[7];
  g.V1 = in.v[8];
  return g;
}

struct Font {
  float size, ascent, descent;
  uint32_t surface;
  std::vector<Glyph> glyphs;
};

}  // namespace

std::string EncodeAtlas(uint64_t key, const ImFontAtlas& atlas) {
  if (!atlas.TexPixelsAlpha8 || atlas.TexWidth <= 0 || atlas.TexHeight <= 0) return "";
  Writer w;
  w.Raw(kMagic, 4);
  w.U32(kVersion);
  w.U64(key);
  w.U32(static_cast<uint32_t>(atlas.TexWidth));
  w.U32(static_cast<uint32_t>(atlas.TexHeight));
  w.F32(atlas.TexUvScale.x);
  w.F32(atlas.TexUvScale.y);
  w.F32(atlas.TexUvWhitePixel.x);
  w.F32(atlas.TexUvWhitePixel.y);
  for (const ImVec4& uv : atlas.TexUvLines) {
    w.F32(uv.x);
    w.F32(uv.y);
    w.F32(uv.z);
    w.F32(uv.w);
  }
  w.U32(static_cast<uint32_t>(atlas.Fonts.Size));
  for (const ImFont* font : atlas.Fonts) {
    w.F32(font->FontSize);
    w.F32(font->Ascent);
    w.F32(font->Descent);
    w.U32(static_cast<uint32_t>(font->MetricsTotalSurface));
    w.U32(static_cast<uint32_t>(font->Glyphs.Size));
    for (const ImFontGlyph& g : font->Glyphs) {
      const Glyph out = FromImGui(g);
      w.U32(out.bits);
      for (float v : out.v) w.F32(v);
    }
  }
  w.Raw(atlas.TexPixelsAlpha8, static_cast<size_t>(atlas.TexWidth) * static_cast<size_t>(atlas.TexHeight));
  // The digest is computed before U64 appends it, so it covers all the bytes but its own 8.
  w.U64(DigestOf(w.Bytes()));
  return std::move(w.Bytes());
}

bool DecodeAtlasInto(uint64_t key, std::string_view bytes, ImFontAtlas& atlas) {
  // The length is tested first, since size() - 8 would wrap around for shorter input. The stored
  // digest is read with memcpy because its 8 bytes may not be aligned.
  if (bytes.size() < 8 || DigestOf(bytes.substr(0, bytes.size() - 8)) != [&] {
        uint64_t d;
        std::memcpy(&d, bytes.data() + bytes.size() - 8, 8);
        return d;
      }()) {
    return false;
  }
  Reader r(bytes.substr(0, bytes.size() - 8));
  const unsigned char* magic = r.Raw(4);
  // Each read moves the reader on, so these tests have to stay in the order the fields were
  // written.
  if (!magic || std::memcmp(magic, kMagic, 4) != 0 || r.U32() != kVersion || r.U64() != key) return false;
  const uint32_t width = r.U32(), height = r.U32();
  if (!r.Ok() || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
  // One read a statement: the order of a call's arguments is not fixed.
  ImVec2 uvScale, uvWhite;
  uvScale.x = r.F32();
  uvScale.y = r.F32();
  uvWhite.x = r.F32();
  uvWhite.y = r.F32();
  ImVec4 uvLines[IM_ARRAYSIZE(atlas.TexUvLines)];
  for (ImVec4& uv : uvLines) {
    uv.x = r.F32();
    uv.y = r.F32();
    uv.z = r.F32();
    uv.w = r.F32();
  }
  const uint32_t fontCount = r.U32();
  // Font i is tied to config i below, so both counts must match; an atlas with merged configs has
  // more configs than fonts and is refused.
  if (!r.Ok() || fontCount != static_cast<uint32_t>(atlas.Fonts.Size) ||
      fontCount != static_cast<uint32_t>(atlas.ConfigData.Size)) {
    return false;
  }
  std::vector<Font> fonts(fontCount);
  for (uint32_t i = 0; i < fontCount; ++i) {
    Font& f = fonts[i];
    f.size = r.F32();
    f.ascent = r.F32();
    f.descent = r.F32();
    f.surface = r.U32();
    const uint32_t glyphs = r.U32();
    // The fonts are the ones asked for, size for size.
    if (!r.Ok() || glyphs > kMaxGlyphs || f.size != atlas.ConfigData[static_cast<int>(i)].SizePixels) return false;
    f.glyphs.resize(glyphs);
    for (Glyph& g : f.glyphs) {
      g.bits = r.U32();
      for (float& v : g.v) v = r.F32();
    }
    if (!r.Ok()) return false;
  }
  const unsigned char* alpha = r.Raw(static_cast<size_t>(width) * height);
  // The reader was given the bytes without the digest, so AtEnd holds only when the pixels reach
  // exactly up to it.
  if (!r.Ok() || !r.AtEnd()) return false;

  // What ImGui's own build leaves behind, as far as drawing reads it.
  atlas.ClearTexData();
  atlas.TexWidth = static_cast<int>(width);
  atlas.TexHeight = static_cast<int>(height);
  // ImGui frees these pixels with its own allocator, so they have to come from IM_ALLOC.
  atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(static_cast<size_t>(width) * height));
  std::memcpy(atlas.TexPixelsAlpha8, alpha, static_cast<size_t>(width) * height);
  atlas.TexUvScale = uvScale;
  atlas.TexUvWhitePixel = uvWhite;
  std::memcpy(atlas.TexUvLines, uvLines, sizeof(uvLines));
  for (uint32_t i = 0; i < fontCount; ++i) {
    ImFont* font = atlas.Fonts[static_cast<int>(i)];
    const Font& f = fonts[i];
    // ClearOutputData resets the size, metrics and glyphs, so it comes before they are filled in.
    font->ClearOutputData();
    font->ContainerAtlas = &atlas;
    font->ConfigData = &atlas.ConfigData[static_cast<int>(i)];
    font->ConfigDataCount = 1;
    font->FontSize = f.size;
    font->Ascent = f.ascent;
    font->Descent = f.descent;
    font->MetricsTotalSurface = static_cast<int>(f.surface);
    font->Glyphs.resize(static_cast<int>(f.glyphs.size()));
    for (size_t g = 0; g < f.glyphs.size(); ++g) font->Glyphs[static_cast<int>(g)] = ToImGui(f.glyphs[g]);
    // The lookup by character is derived from Glyphs, so it is built once they are in place.
    font->BuildLookupTable();
  }
  atlas.TexReady = true;
  return true;
}

std::filesystem::path AtlasCacheFile(const std::filesystem::path& folder, uint64_t key) {
  char name[40];
  // Leading zeros give names of one length, 29 characters, which fits the buffer: key 42 becomes
  // glyphs-000000000000002a.cache.
  std::snprintf(name, sizeof(name), "glyphs-%016llx.cache", static_cast<unsigned long long>(key));
  return folder / name;
}

}  // namespace vantorel::desktop
