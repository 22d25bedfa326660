#include "PictureCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/CacheCodec.h"
#include "platform/Files.h"

namespace vantorel::desktop {
namespace {

constexpr char kMagic[4] = {'V', 'T', 'P', 'C'};
// Bump when the layout below changes.
constexpr uint32_t kVersion = 1;
// The header: magic, version, key, a digest of all that follows it; the width, height, bytes a pixel and the
// palette; then the rows.
constexpr size_t kDigestAt = 4 + 4 + 8;
constexpr size_t kHeaderBytes = kDigestAt + 8 + 4 + 4 + 4 + 256 * 4;
// Far beyond any atlas (the game's is 2.3 MB of rows), so a damaged size is refused before it is mapped.
constexpr uint64_t kMaxRowsBytes = 256ull * 1024 * 1024;

uint64_t DigestFrom(const char* bytes, size_t n) { return cache::DigestOf(std::string_view(bytes, n)); }

}  // namespace

uint64_t PictureCacheKey(std::span<const uint8_t> png) {
  cache::Digest d;
  d.Add(kVersion);
  d.Add(png);
  return d.Value();
}

std::filesystem::path PictureCacheFile(const std::filesystem::path& folder, uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof(name), "pictures-%016llx.cache", static_cast<unsigned long long>(key));
  return folder / name;
}

std::optional<PngRows> ReadPictureCache(const std::filesystem::path& file, uint64_t key) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > static_cast<off_t>(kHeaderBytes) &&
                     static_cast<uint64_t>(st.st_size) <= kMaxRowsBytes + kHeaderBytes;
  const size_t bytes = sized ? static_cast<size_t>(st.st_size) : 0;
  // Populated at once: the digest reads every page anyway.
  void* m = sized ? ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0) : MAP_FAILED;
  ::close(fd);
  if (m == MAP_FAILED) return std::nullopt;
  // Only a rename replaces the file (WriteFileAtomic), so the mapping keeps its size.
  std::shared_ptr<const uint8_t> mapping(static_cast<const uint8_t*>(m), [bytes](const uint8_t* p) {
    ::munmap(const_cast<uint8_t*>(p), bytes);
  });
  cache::Reader r(std::string_view(reinterpret_cast<const char*>(mapping.get()), bytes));
  const unsigned char* magic = r.Raw(sizeof(kMagic));
  if (!magic || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 || r.U32() != kVersion || r.U64() != key) {
    return std::nullopt;
  }
  const uint64_t digest = r.U64();
  PngRows png;
  png.width = r.I32();
  png.height = r.I32();
  png.bytesPerPixel = r.I32();
  const unsigned char* palette = r.Raw(png.palette.size());
  const bool shaped = r.Ok() && palette && png.width > 0 && png.height > 0 && png.width <= (1 << 16) &&
                      png.height <= (1 << 16) &&
                      (png.bytesPerPixel == 1 || png.bytesPerPixel == 3 || png.bytesPerPixel == 4);
  if (!shaped || bytes - kHeaderBytes != png.RowsBytes()) return std::nullopt;
  const auto* start = reinterpret_cast<const char*>(mapping.get());
  if (DigestFrom(start + kDigestAt + 8, bytes - kDigestAt - 8) != digest) return std::nullopt;
  const uint8_t* rows = mapping.get() + kHeaderBytes;
  std::memcpy(png.palette.data(), palette, png.palette.size());
  png.mapped = std::shared_ptr<const uint8_t>(mapping, rows);
  return png;
}

std::string WritePictureCache(const std::filesystem::path& file, uint64_t key, const PngRows& png) {
  cache::Writer w;
  w.Raw(kMagic, sizeof(kMagic));
  w.U32(kVersion);
  w.U64(key);
  w.U64(0);  // the digest, once what it covers is written
  w.I32(png.width);
  w.I32(png.height);
  w.I32(png.bytesPerPixel);
  w.Raw(png.palette.data(), png.palette.size());
  w.Raw(png.Rows(), png.RowsBytes());
  std::string& out = w.Bytes();
  const uint64_t digest = DigestFrom(out.data() + kDigestAt + 8, out.size() - kDigestAt - 8);
  std::memcpy(out.data() + kDigestAt, &digest, sizeof digest);
  std::string error;
  if (!EnsureDirectory(file.parent_path(), &error) || !WriteFileAtomic(file, std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size()), &error)) return error;
  return "";
}

}  // namespace vantorel::desktop
