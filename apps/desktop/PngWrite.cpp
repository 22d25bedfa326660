#include "PngWrite.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace vantorel::desktop {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// A band this tall or taller is worth a thread of its own.
constexpr int kMinBandRows = 64;
constexpr unsigned kMaxBands = 8;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// One band of rows, filtered and deflated on its own: no match reaches back into an earlier band, so the
// bands' pieces joined in order are one deflate stream.
struct Band {
  int y0 = 0, y1 = 0;
  bool last = false;
  // Room for the worst case, left as the allocator gives it: only the pages deflate writes are touched (the
  // picture compresses to a thirtieth of its rows).
  std::unique_ptr<uint8_t[]> deflated;
  size_t deflatedBytes = 0;
  uLong adler = 1;
  size_t rawBytes = 0;
  bool ok = false;
};

// Rows are filtered this many at a time into one small buffer, deflated as they come.
constexpr int kChunkRows = 16;

// Sub alone: flat panels become runs of zeros, without the cost of trying every filter on every row.
void FilterRow(const uint8_t* row, int width, uint8_t* o) {
  *o++ = 1;
  uint8_t pr = 0, pg = 0, pb = 0;
  for (int x = 0; x < width; ++x) {
    uint32_t word;
    std::memcpy(&word, row + static_cast<size_t>(x) * 4, 4);
    const auto r = static_cast<uint8_t>(word >> 16), g = static_cast<uint8_t>(word >> 8), b = static_cast<uint8_t>(word);
    o[0] = static_cast<uint8_t>(r - pr);
    o[1] = static_cast<uint8_t>(g - pg);
    o[2] = static_cast<uint8_t>(b - pb);
    o += 3;
    pr = r;
    pg = g;
    pb = b;
  }
}

void CompressBand(Band& band, const uint8_t* base, int width, size_t pitch) {
  const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
  band.rawBytes = rowBytes * static_cast<size_t>(band.y1 - band.y0);
  z_stream z{};
  // Raw deflate: the zlib header and the checksum are the whole stream's, written once around the pieces.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  const size_t room = deflateBound(&z, static_cast<uLong>(band.rawBytes)) + 16;
  band.deflated.reset(new uint8_t[room]);
  z.next_out = band.deflated.get();
  z.avail_out = static_cast<uInt>(room);
  const std::unique_ptr<uint8_t[]> raw(new uint8_t[rowBytes * kChunkRows]);
  uLong adler = 1;
  bool ok = true;
  for (int y = band.y0; y < band.y1 && ok; y += kChunkRows) {
    const int rows = std::min(kChunkRows, band.y1 - y);
    for (int k = 0; k < rows; ++k) FilterRow(base + static_cast<size_t>(y + k) * pitch, width, raw.get() + rowBytes * k);
    const size_t bytes = rowBytes * static_cast<size_t>(rows);
    adler = adler32_z(adler, raw.get(), bytes);
    z.next_in = raw.get();
    z.avail_in = static_cast<uInt>(bytes);
    // A piece before the last ends on a byte boundary with no final block, so the next one follows it
    // directly.
    const bool end = y + rows >= band.y1;
    const int rc = deflate(&z, !end ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH);
    ok = end && band.last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
  }
  band.ok = ok;
  band.adler = adler;
  band.deflatedBytes = room - z.avail_out;
  deflateEnd(&z);
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t n) {
  PutU32(out, static_cast<uint32_t>(n));
  const size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + n);
  PutU32(out, static_cast<uint32_t>(crc32_z(0, out.data() + at, n + 4)));
}

}  // namespace

std::string WriteOpaquePng(const std::filesystem::path& file, const void* pixels, int width, int height,
                           size_t pitch) {
  if (width <= 0 || height <= 0 || !pixels) return "cannot write " + file.string() + ": empty picture";
  // A row of RGB and its filter byte must fit zlib's 32-bit counts, a band of them too.
  if (width > (1 << 24) || static_cast<uint64_t>(width) * 3 * static_cast<uint64_t>(height) > (1ull << 31)) {
    return "cannot write " + file.string() + ": picture too large";
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const auto bandCount = static_cast<int>(std::clamp<unsigned>(
      std::min(cores, static_cast<unsigned>(height / kMinBandRows)), 1u, kMaxBands));
  std::vector<Band> bands(static_cast<size_t>(bandCount));
  for (int i = 0; i < bandCount; ++i) {
    bands[static_cast<size_t>(i)].y0 = static_cast<int>(static_cast<int64_t>(height) * i / bandCount);
    bands[static_cast<size_t>(i)].y1 = static_cast<int>(static_cast<int64_t>(height) * (i + 1) / bandCount);
  }
  bands.back().last = true;
  const auto* base = static_cast<const uint8_t*>(pixels);
  {
    std::vector<std::jthread> workers;
    for (size_t i = 1; i < bands.size(); ++i) {
      workers.emplace_back([&, i] { CompressBand(bands[i], base, width, pitch); });
    }
    CompressBand(bands[0], base, width, pitch);
  }
  uLong adler = 1;
  size_t deflatedBytes = 0;
  for (const Band& band : bands) {
    if (!band.ok) return "cannot write " + file.string() + ": compression failed";
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawBytes));
    deflatedBytes += band.deflatedBytes;
  }

  std::vector<uint8_t> idat;
  idat.reserve(deflatedBytes + 6);
  // CMF 0x78 (deflate, 32 KB window), FLG 0x01: the fastest level, and a multiple of 31.
  idat.push_back(0x78);
  idat.push_back(0x01);
  for (const Band& band : bands) idat.insert(idat.end(), band.deflated.get(), band.deflated.get() + band.deflatedBytes);
  PutU32(idat, static_cast<uint32_t>(adler));

  std::vector<uint8_t> out;
  out.reserve(idat.size() + 64);
  static constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.insert(out.end(), kSignature.begin(), kSignature.end());
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  // 8 bits a channel, RGB, deflate, adaptive filters, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(out, "IHDR", header.data(), header.size());
  PutChunk(out, "IDAT", idat.data(), idat.size());
  PutChunk(out, "IEND", nullptr, 0);

  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
  if (!f) return "cannot write " + file.string() + ": " + std::strerror(errno);
  if (std::fwrite(out.data(), 1, out.size(), f.get()) != out.size() || std::fflush(f.get()) != 0) {
    return "cannot write " + file.string() + ": " + std::strerror(errno);
  }
  // Closed and checked here: a write the system defers can still fail at the close.
  if (std::fclose(f.release()) != 0) return "cannot write " + file.string() + ": " + std::strerror(errno);
  return "";
}

}  // namespace vantorel::desktop
