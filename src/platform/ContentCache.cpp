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
#include <limits>

#include "platform/CacheCodec.h"
#include "platform/Files.h"
#include "platform/Version.h"

namespace vantorel {

namespace {

constexpr char kMagic[4] = {'V', 'T', 'C', 'C'};
// Bump when the file's layout or any part's encoding changes.
constexpr uint32_t kVersion = 3;
// Far above the game's own cache (about 0.4 MB), so a damaged length is caught before any allocation.
constexpr size_t kMaxCacheBytes = 64u * 1024 * 1024;

// What the file system tells of a source file: which file it is, its size and when it last changed. A stamp is
// taken only natively, and one that is not `taken` matches nothing.
struct Stamp {
  bool taken = false;
  uint64_t dev = 0, ino = 0, size = 0;
  int64_t mtimeSec = 0, ctimeSec = 0;
  uint32_t mtimeNsec = 0, ctimeNsec = 0;
  bool operator==(const Stamp&) const = default;
};

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr bool kStamps = true;

// A source whose stamp was taken at least this long before the cache was written is judged by its stamp
// alone. Any change to a file's bytes sets its change time (ctime, which no program can set back) to the
// moment of the change, so a file changed after its stamp was taken has another ctime... unless the change fell
// in the same tick of the file system's clock as the change the stamp saw. Waiting for stamps older than a few
// ticks (the coarsest clocks step by 2 s, and a cache is written a moment after its sources were read) rules
// that out; a younger stamp leaves the file to be read and digested at every start, as without stamps.
constexpr int64_t kSettledSeconds = 3;

// The stamp of `path` relative to `dirFd` (or of `dirFd` itself for an empty path); AT_STATX_FORCE_SYNC has a
// network file system ask its server rather than trust the attributes it holds.
Stamp StampAt(int dirFd, const char* path) {
  struct statx sx {};
  const int flags = AT_STATX_FORCE_SYNC | (*path ? 0 : AT_EMPTY_PATH);
  constexpr unsigned kWanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
  if (::statx(dirFd, path, flags, kWanted, &sx) != 0 || (sx.stx_mask & kWanted) != kWanted || !S_ISREG(sx.stx_mode))
    return {};
  Stamp s;
  s.taken = true;
  s.dev = (static_cast<uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
  s.ino = sx.stx_ino;
  s.size = sx.stx_size;
  s.mtimeSec = sx.stx_mtime.tv_sec;
  s.mtimeNsec = sx.stx_mtime.tv_nsec;
  s.ctimeSec = sx.stx_ctime.tv_sec;
  s.ctimeNsec = sx.stx_ctime.tv_nsec;
  return s;
}

// The stamp was taken long enough before `written` (the cache file's modification time, in seconds) to stand
// for the bytes it was taken with.
bool Settled(const Stamp& s, int64_t written) {
  if (!s.taken || written < std::numeric_limits<int64_t>::min() + kSettledSeconds) return false;
  return s.mtimeSec < written - kSettledSeconds && s.ctimeSec < written - kSettledSeconds;
}
#else
constexpr bool kStamps = false;
#endif

void PutStamp(cache::Writer& w, const Stamp& s) {
  w.Bool(s.taken);
  w.U64(s.dev);
  w.U64(s.ino);
  w.U64(s.size);
  w.I64(s.mtimeSec);
  w.U32(s.mtimeNsec);
  w.I64(s.ctimeSec);
  w.U32(s.ctimeNsec);
}

Stamp GetStamp(cache::Reader& r) {
  Stamp s;
  s.taken = r.Bool();
  s.dev = r.U64();
  s.ino = r.U64();
  s.size = r.U64();
  s.mtimeSec = r.I64();
  s.mtimeNsec = r.U32();
  s.ctimeSec = r.I64();
  s.ctimeNsec = r.U32();
  return s;
}

// Reads a regular file of at most maxBytes whole into `out` (*size bytes of it), growing `out` only when it is
// too small: the check reads a dozen files at each start, and fresh buffers for each were most of its page
// faults. False for anything that is not such a file, or that changes size while it is read. With `stamp`, the
// file's stamp as it was before the read.
bool ReadInto(const char* path, std::unique_ptr<char[]>& out, size_t& room, size_t* size, size_t maxBytes,
              Stamp* stamp = nullptr) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (stamp) *stamp = StampAt(fd, "");
#else
  (void)stamp;
#endif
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
               size_t* size, int64_t* written) {
  *written = 0;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  const bool mappable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
                        static_cast<uint64_t>(st.st_size) <= kMaxCacheBytes;
  if (mappable) *written = st.st_mtim.tv_sec;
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

// The file: magic, version, key; the sources, each its path, size, digest and stamp; the parts, each its name,
// digest and bytes; nothing after.
std::optional<ContentCache> ReadContentCache(const std::filesystem::path& cacheFile, uint64_t key) {
  ContentCache out;
  size_t size = 0;
  int64_t written = 0;
  if (!MapOrRead(cacheFile, out.bytes_, &size, &written) || size < sizeof(kMagic) ||
      std::memcmp(out.bytes_.get(), kMagic, sizeof(kMagic)) != 0) {
    return std::nullopt;
  }
  cache::Reader r(std::string_view(out.bytes_.get(), size).substr(sizeof(kMagic)));
  if (r.U32() != kVersion || r.U64() != key) return std::nullopt;
  const uint32_t sources = r.Count(60);
  std::unique_ptr<char[]> buffer;
  size_t bufferRoom = 0;
  for (uint32_t i = 0; i < sources && r.Ok(); ++i) {
    const std::string path(r.View());
    const uint64_t had = r.U64();
    const uint64_t digest = r.U64();
    const Stamp stamp = GetStamp(r);
    if (!r.Ok()) return std::nullopt;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Unchanged since long before the cache was written: its bytes are the ones digested then.
    if (stamp.size == had && Settled(stamp, written) && StampAt(AT_FDCWD, path.c_str()) == stamp) continue;
#endif
    size_t now = 0;
    if (!ReadInto(path.c_str(), buffer, bufferRoom, &now, kMaxReadBytes) || now != had ||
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
  // The digests are of the bytes the build read, so a file changed since cannot pass for what was built. A
  // stamp is kept only for a file that still holds those bytes, read again after its stamp was taken.
  std::unique_ptr<char[]> buffer;
  size_t bufferRoom = 0;
  for (const auto& [path, bytes] : sources) {
    Stamp stamp;
    size_t now = 0;
    if (kStamps && (!ReadInto(path.c_str(), buffer, bufferRoom, &now, kMaxReadBytes, &stamp) ||
                    std::string_view(buffer.get(), now) != bytes || stamp.size != bytes.size()))
      stamp = {};
    w.Text(path.string());
    w.U64(bytes.size());
    w.U64(cache::DigestOf(bytes));
    PutStamp(w, stamp);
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
