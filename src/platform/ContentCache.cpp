#include "platform/ContentCache.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Reads a regular file of at most maxBytes whole into `out` (*size bytes of it), growing `out` only when it is
// too small: the check reads a dozen files at each start, and fresh buffers for each were most of its page
// faults. False for anything that is not such a file, or that changes size while it is read.
bool ReadInto(const char* path, std::unique_ptr<char[]>& out, size_t& room, size_t* size, size_t maxBytes) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
            static_cast<uint64_t>(st.st_size) <= maxBytes;
  const size_t want = ok ? static_cast<size_t>(st.st_size) : 0;
  if (ok && want + 1 > room) {
    room = want + 1;
    out.reset(new char[room]);  // left uninitialised: the read fills it
  }
  size_t got = 0;
  // One byte more than the file claims, to see that it ends there.
  while (ok && got <= want) {
    const ssize_t n = ::read(fd, out.get() + got, want + 1 - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  *size = got;
  return ok && got == want;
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

// The cache file's bytes, mapped where the system can: reading 300 KB into fresh memory faulted in every page of
// it, a tenth of the start. Only a rename ever replaces the file (WriteFileAtomic), so the mapped file keeps its
// size; anything else falls back to a read.
bool MapOrRead(const std::filesystem::path& file, std::unique_ptr<const char[], ContentCache::Release>& out,
               size_t* size) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  const bool mappable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
                        static_cast<uint64_t>(st.st_size) <= kMaxCacheBytes;
  void* m = mappable ? ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0)
                     : MAP_FAILED;
  ::close(fd);
  if (m != MAP_FAILED) {
    *size = static_cast<size_t>(st.st_size);
    out = std::unique_ptr<const char[], ContentCache::Release>(static_cast<const char*>(m),
                                                               ContentCache::Release{*size});
    return true;
  }
  if (!mappable) return false;
#endif
  std::unique_ptr<char[]> bytes;
  size_t room = 0;
  if (!ReadInto(file.c_str(), bytes, room, size, kMaxCacheBytes)) return false;
  out = std::unique_ptr<const char[], ContentCache::Release>(bytes.release(), ContentCache::Release{0});
  return true;
}

}  // namespace

void ContentCache::Release::operator()(const char* bytes) const {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (mapped > 0) {
    ::munmap(const_cast<char*>(bytes), mapped);
    return;
  }
#endif
  delete[] bytes;
}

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
  ContentCache out;
  size_t size = 0;
  if (!MapOrRead(cacheFile, out.bytes_, &size) || size < sizeof(kMagic) ||
      std::memcmp(out.bytes_.get(), kMagic, sizeof(kMagic)) != 0) {
    return std::nullopt;
  }
  cache::Reader r(std::string_view(out.bytes_.get(), size).substr(sizeof(kMagic)));
  if (r.U32() != kVersion || r.U64() != key) return std::nullopt;
  const uint32_t sources = r.Count(20);
  std::unique_ptr<char[]> buffer;
  size_t bufferRoom = 0;
  for (uint32_t i = 0; i < sources && r.Ok(); ++i) {
    const std::string path(r.View());
    const uint64_t had = r.U64();
    const uint64_t digest = r.U64();
    size_t now = 0;
    if (!r.Ok() || !ReadInto(path.c_str(), buffer, bufferRoom, &now, kMaxReadBytes) || now != had ||
        cache::DigestOf(std::string_view(buffer.get(), now)) != digest) {
      return std::nullopt;
    }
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
