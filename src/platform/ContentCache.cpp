#include "platform/ContentCache.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif

#include <cstring>

#include "platform/CacheCodec.h"
#include "platform/Files.h"
#include "platform/Version.h"

namespace vantorel {

namespace {

constexpr char kMagic[4] = {'V', 'T', 'C', 'C'};
// Bump when the file's layout or any part's encoding changes.
constexpr uint32_t kVersion = 2;
// Far above the game's own cache (about 0.4 MB), so a damaged length is caught before any allocation.
constexpr size_t kMaxCacheBytes = 64u * 1024 * 1024;

std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The linker's build id of the running program (a digest of its code and data), or empty without one.
std::string ProgramBuildId() {
  std::string id;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
          const char* end = p + ph.p_memsz;
          while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const char* name = p + sizeof note;
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            const char* next = desc + ((note.n_descsz + 3) & ~3u);
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
              static_cast<std::string*>(out)->assign(desc, note.n_descsz);
              return 1;
            }
            p = next;
          }
        }
        return 1;  // the program is the first object listed: no need to look at the libraries
      },
      &id);
  return id;
}
#endif

}  // namespace

const std::string_view* ContentCache::Part(std::string_view name) const {
  for (const auto& [partName, bytes] : parts_) {
    if (partName == name) return &bytes;
  }
  return nullptr;
}

uint64_t ContentCacheKey(std::span<const std::string_view> texts) {
  cache::Digest d;
  d.Add(GameVersion());
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const std::string id = ProgramBuildId();
  d.Add(static_cast<uint64_t>(id.size()));
  d.Add(id);
  // Without a build id, the moment this file was compiled stands in for the program.
  if (id.empty()) d.Add(__DATE__ __TIME__);
#else
  d.Add(__DATE__ __TIME__);
#endif
  d.Add(static_cast<uint64_t>(texts.size()));
  for (std::string_view t : texts) {
    d.Add(static_cast<uint64_t>(t.size()));
    d.Add(t);
  }
  return d.Value();
}

// The file: magic, version, key; the sources, each its path, size and digest; the parts, each its name, digest
// and bytes; nothing after.
std::optional<ContentCache> ReadContentCache(const std::filesystem::path& cacheFile, uint64_t key) {
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(cacheFile, &error, kMaxCacheBytes);
  if (!bytes || bytes->size() < sizeof(kMagic) || std::memcmp(bytes->data(), kMagic, sizeof(kMagic)) != 0) {
    return std::nullopt;
  }
  ContentCache out;
  out.bytes_ = std::move(*bytes);
  cache::Reader r(AsText(out.bytes_).substr(sizeof(kMagic)));
  if (r.U32() != kVersion || r.U64() != key) return std::nullopt;
  const uint32_t sources = r.Count(20);
  for (uint32_t i = 0; i < sources && r.Ok(); ++i) {
    const std::string path(r.View());
    const uint64_t size = r.U64();
    const uint64_t digest = r.U64();
    if (!r.Ok()) return std::nullopt;
    const std::optional<std::vector<uint8_t>> now = ReadWholeFile(path, &error, kMaxReadBytes);
    if (!now || now->size() != size || cache::DigestOf(AsText(*now)) != digest) return std::nullopt;
  }
  const uint32_t parts = r.Count(16);
  out.parts_.reserve(parts);
  for (uint32_t i = 0; i < parts && r.Ok(); ++i) {
    const std::string_view name = r.View();
    const uint64_t digest = r.U64();
    const std::string_view part = r.View();
    if (!r.Ok() || cache::DigestOf(part) != digest) return std::nullopt;
    out.parts_.emplace_back(name, part);
  }
  if (!r.Ok() || !r.AtEnd()) return std::nullopt;
  return out;
}

void WriteContentCache(const std::filesystem::path& cacheFile, uint64_t key, const CacheSources& sources,
                       std::span<const std::pair<std::string_view, std::string>> parts) {
  cache::Writer w;
  w.Raw(kMagic, sizeof(kMagic));
  w.U32(kVersion);
  w.U64(key);
  w.Count(sources.size());
  // The digests are of the bytes the build read, so a file changed since cannot pass for what was built.
  for (const auto& [path, bytes] : sources) {
    w.Text(path.string());
    w.U64(bytes.size());
    w.U64(cache::DigestOf(bytes));
  }
  w.Count(parts.size());
  for (const auto& [name, bytes] : parts) {
    w.Text(name);
    w.U64(cache::DigestOf(bytes));
    w.Text(bytes);
  }
  std::string error;
  if (!cacheFile.parent_path().empty() && !EnsureDirectory(cacheFile.parent_path(), &error)) return;
  const std::string& out = w.Bytes();
  WriteFileAtomic(cacheFile, std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size()), &error);
}

}  // namespace vantorel
