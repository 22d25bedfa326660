#pragma once
// The picture atlas's PNG read with zlib: an 8-bit palette, RGB or RGBA picture without interlacing, inflated and
// unfiltered into one byte array, then expanded to RGBA straight into the texture's rows. stb_image reads every
// kind of PNG but goes through two whole-picture buffers on the way, which for the atlas cost more than the rest
// of its decoding; anything this reader does not take is left to it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vantorel::desktop {

struct PngRows {
  int width = 0, height = 0;
  int bytesPerPixel = 0;  // 1: a palette index, 3: RGB, 4: RGBA
  std::vector<uint8_t> pixels;  // unfiltered, row after row, without the filter bytes
  std::array<uint8_t, 256 * 4> palette{};  // RGBA, its alpha from the tRNS chunk
  // Or the same rows where a file holds them (PictureCache.h), kept mapped while this points at them.
  std::shared_ptr<const uint8_t> mapped;

  const uint8_t* Rows() const { return mapped ? mapped.get() : pixels.data(); }
  size_t RowsBytes() const {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytesPerPixel);
  }
};

// nullopt for a file this reader does not take or cannot read whole (the caller then tries stb_image).
std::optional<PngRows> ReadPngRows(std::span<const uint8_t> file);

// The picture as RGBA, each row `pitch` bytes after the last.
void ExpandToRgba(const PngRows& png, unsigned char* out, size_t pitch);
// Its rows [from, to) only, the first at `out`.
void ExpandRowsToRgba(const PngRows& png, int from, int to, unsigned char* out, size_t pitch);

}  // namespace vantorel::desktop
