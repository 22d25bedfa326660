/*
 * Reads PNG files of 8 bits a channel, not interlaced, in palette, RGB or RGBA form, and expands
 * their rows to RGBA. ReadPngRows walks the chunks, inflates the IDAT data into one buffer, then
 * undoes the filters and packs the rows, both in place; a form it does not take gives nullopt.
 * Rows keep 1, 3 or 4 bytes a pixel, and palette indices stay indices until ExpandRowsToRgba looks
 * them up.
 */
#include "PngRead.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vantorel::desktop {
namespace {

uint32_t BigEndian(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Picks the neighbour nearest to a + b - c, where a is left, b above and c above left; ties go to
// a, then b, as PNG requires. For 10, 30 and 10 the estimate is 30, the distances are 20, 0 and
// 20, and b wins.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the filters in place; the filter bytes stay where they were and are dropped after.
bool Unfilter(uint8_t* raw, size_t rowBytes, int height, int bpp) {
  const uint8_t* previous = nullptr;
  // Rows go from the top down, because the filters that look up need the row above already
  // restored.
  for (int y = 0; y < height; ++y) {
    uint8_t* row = raw + static_cast<size_t>(y) * (rowBytes + 1);
    const uint8_t filter = row[0];
    uint8_t* px = row + 1;
    const auto up = [&](size_t i) -> int { return previous ? previous[i] : 0; };
    switch (filter) {
      case 0: break;
      case 1:
        for (size_t i = static_cast<size_t>(bpp); i < rowBytes; ++i) px[i] = static_cast<uint8_t>(px[i] + px[i - bpp]);
        break;
      case 2:
        if (previous)
          for (size_t i = 0; i < rowBytes; ++i) px[i] = static_cast<uint8_t>(px[i] + previous[i]);
        break;
      case 3:
        for (size_t i = 0; i < rowBytes; ++i) {
          const int left = i >= static_cast<size_t>(bpp) ? px[i - bpp] : 0;
          // The sum is an int, so left 200 and up 100 average to 150 instead of wrapping at 256
          // first.
          px[i] = static_cast<uint8_t>(px[i] + ((left + up(i)) >> 1));
        }
        break;
      case 4:
        for (size_t i = 0; i < rowBytes; ++i) {
          const bool first = i < static_cast<size_t>(bpp);
          px[i] = static_cast<uint8_t>(px[i] + Paeth(first ? 0 : px[i - bpp], up(i), first ? 0 : up(i - bpp)));
        }
        break;
      default: return false;
    }
    previous = px;
  }
  return true;
}

}  // namespace

std::optional<PngRows> ReadPngRows(std::span<const uint8_t> file) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 + 25 || std::memcmp(file.data(), kSignature, 8) != 0) return std::nullopt;
  PngRows png;
  int colourType = -1;
  size_t paletteEntries = 0;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  // Declared once inflateInit has succeeded, so the returns below release zlib's state.
  struct End {
    z_stream& z;
    ~End() { inflateEnd(&z); }
  } end{z};
  std::vector<uint8_t> raw;
  bool streamEnded = false, sawHeader = false;
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t n = BigEndian(&file[at]);
    // The loop condition leaves room for the 12 bytes of length, type and checksum, so this
    // subtraction cannot wrap, and the body lies within the file.
    if (n > file.size() - at - 12) return std::nullopt;
    const std::string_view type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const uint8_t* body = &file[at + 8];
    at += 12 + n;
    if (type == "IHDR") {
      if (n != 13) return std::nullopt;
      const uint32_t w = BigEndian(body), h = BigEndian(body + 4);
      const uint8_t depth = body[8], interlace = body[12];
      colourType = body[9];
      // Sizes as stb_image takes them (it refuses more than 2^24 a side).
      if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24) || depth != 8 || interlace != 0) return std::nullopt;
      png.bytesPerPixel = colourType == 3 ? 1 : colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
      if (png.bytesPerPixel == 0) return std::nullopt;
      // A filter byte precedes each row: 2 by 2 pixels of RGB take 2 * (1 + 6) = 14 bytes. 64 bits
      // hold the product for the largest sides, and the limit of 2^30 keeps it within zlib's uInt.
      const uint64_t rawBytes = static_cast<uint64_t>(h) * (1 + static_cast<uint64_t>(w) * png.bytesPerPixel);
      if (rawBytes > (1ull << 30)) return std::nullopt;
      png.width = static_cast<int>(w);
      png.height = static_cast<int>(h);
      raw.resize(static_cast<size_t>(rawBytes));
      z.next_out = raw.data();
      z.avail_out = static_cast<uInt>(raw.size());
      sawHeader = true;
    } else if (!sawHeader) {
      return std::nullopt;
    } else if (type == "PLTE") {
      if (n % 3 != 0 || n / 3 > 256) return std::nullopt;
      paletteEntries = n / 3;
      for (size_t i = 0; i < paletteEntries; ++i) {
        png.palette[i * 4] = body[i * 3];
        png.palette[i * 4 + 1] = body[i * 3 + 1];
        png.palette[i * 4 + 2] = body[i * 3 + 2];
        png.palette[i * 4 + 3] = 255;
      }
    } else if (type == "tRNS") {
      // Only a palette's alpha is taken here; a colour key of RGB is stb_image's to apply.
      if (colourType != 3 || n > paletteEntries) return std::nullopt;
      for (size_t i = 0; i < n; ++i) png.palette[i * 4 + 3] = body[i];
    } else if (type == "IDAT") {
      if (streamEnded) continue;
      z.next_in = const_cast<uint8_t*>(body);
      z.avail_in = n;
      // The compressed stream may be split over several IDAT chunks, so z carries on from one to
      // the next. Z_BUF_ERROR with no input left only means that more is needed.
      const int rc = inflate(&z, Z_NO_FLUSH);
      if (rc == Z_STREAM_END) {
        streamEnded = true;
      } else if (rc != Z_OK && !(rc == Z_BUF_ERROR && z.avail_in == 0)) {
        return std::nullopt;
      }
    } else if (type == "IEND") {
      break;
    }
  }
  // A stream with too few bytes leaves avail_out above 0, and one with too many fills the buffer
  // before reaching its end; both are refused.
  if (!streamEnded || z.avail_out != 0 || (colourType == 3 && paletteEntries == 0)) return std::nullopt;
  const size_t rowBytes = static_cast<size_t>(png.width) * static_cast<size_t>(png.bytesPerPixel);
  if (!Unfilter(raw.data(), rowBytes, png.height, png.bytesPerPixel)) return std::nullopt;
  // The rows packed together without their filter bytes, in place.
  for (int y = 0; y < png.height; ++y) {
    // Rows move toward the start, so going upward never overwrites one still to be moved: with 6
    // bytes a row, row 1 goes from offset 8 to 6. The two ranges can overlap, hence memmove.
    std::memmove(raw.data() + static_cast<size_t>(y) * rowBytes, raw.data() + static_cast<size_t>(y) * (rowBytes + 1) + 1,
                 rowBytes);
  }
  raw.resize(rowBytes * static_cast<size_t>(png.height));
  if (colourType == 3) {
    // An index beyond the palette has no colour of its own: stb_image's to judge.
    uint8_t greatest = 0;
    for (uint8_t index : raw) greatest = std::max(greatest, index);
    if (greatest >= paletteEntries) return std::nullopt;
  }
  png.pixels = std::move(raw);
  return png;
}

void ExpandToRgba(const PngRows& png, unsigned char* out, size_t pitch) {
  ExpandRowsToRgba(png, 0, png.height, out, pitch);
}

// The first row after clamping lands at the start of out, so out needs room for the clamped range
// only: rows 10 to 20 of a picture 15 high fill 5 rows. An empty range writes nothing.
void ExpandRowsToRgba(const PngRows& png, int from, int to, unsigned char* out, size_t pitch) {
  const size_t w = static_cast<size_t>(png.width);
  from = std::max(from, 0);
  to = std::min(to, png.height);
  for (int y = from; y < to; ++y) {
    const uint8_t* in = png.Rows() + static_cast<size_t>(y) * w * static_cast<size_t>(png.bytesPerPixel);
    unsigned char* o = out + static_cast<size_t>(y - from) * pitch;
    switch (png.bytesPerPixel) {
      case 1:
        for (size_t x = 0; x < w; ++x) std::memcpy(o + x * 4, &png.palette[static_cast<size_t>(in[x]) * 4], 4);
        break;
      case 3:
        for (size_t x = 0; x < w; ++x) {
          o[x * 4] = in[x * 3];
          o[x * 4 + 1] = in[x * 3 + 1];
          o[x * 4 + 2] = in[x * 3 + 2];
          o[x * 4 + 3] = 255;
        }
        break;
      default: std::memcpy(o, in, w * 4); break;
    }
  }
}

}  // namespace vantorel::desktop
