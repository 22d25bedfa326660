#include "platform/SceneCache.h"

#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/Files.h"

namespace vantorel {

namespace {

constexpr char kMagic[4] = {'V', 'T', 'S', 'C'};
// Bump when the encoding or the element fields change.
constexpr uint32_t kVersion = 1;
// Far above the game's own layout (about 1 MB encoded), so a damaged length is caught before any allocation.
constexpr size_t kMaxCacheBytes = 64u * 1024 * 1024;

// A 64-bit digest taken eight bytes at a time (a multiply-and-rotate mix): the cache's check reads about a
// megabyte at each start, and a byte-at-a-time hash was most of the cached start.
class Digest {
 public:
  void Add(std::string_view bytes) {
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      Mix(word);
    }
    uint64_t tail = 0;
    if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    Mix(tail ^ (static_cast<uint64_t>(bytes.size() - i) << 56));
  }
  void Add(uint64_t n) { Mix(n); }
  uint64_t Value() const { return h_ ^ (h_ >> 29); }

 private:
  void Mix(uint64_t word) {
    h_ ^= word * 0x9e3779b97f4a7c15ull;
    h_ = std::rotl(h_, 27) * 0x100000001b3ull + 0x52dce729ull;
  }
  uint64_t h_ = 0xcbf29ce484222325ull;
};

class Writer {
 public:
  void U32(uint32_t v) { Raw(&v, 4); }
  void I32(int32_t v) { Raw(&v, 4); }
  void U64(uint64_t v) { Raw(&v, 8); }
  void F32(float v) { Raw(&v, 4); }
  void Bool(bool v) { out_.push_back(v ? 1 : 0); }
  void Text(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    out_.append(s);
  }
  void Raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
  std::string& Bytes() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }
  bool AtEnd() const { return at_ == in_.size(); }
  uint32_t U32() { return Fixed<uint32_t>(); }
  int32_t I32() { return Fixed<int32_t>(); }
  uint64_t U64() { return Fixed<uint64_t>(); }
  float F32() { return Fixed<float>(); }
  bool Bool() {
    const auto b = Fixed<uint8_t>();
    if (b > 1) ok_ = false;
    return b == 1;
  }
  std::string Text() {
    const uint32_t n = U32();
    if (!ok_ || n > in_.size() - at_) {
      ok_ = false;
      return {};
    }
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }
  // A count of items of at least `minBytes` each that the rest of the input could hold.
  uint32_t Count(size_t minBytes) {
    const uint32_t n = U32();
    if (!ok_ || n > (in_.size() - at_) / std::max<size_t>(1, minBytes)) ok_ = false;
    return ok_ ? n : 0;
  }

 private:
  template <class T>
  T Fixed() {
    T v{};
    if (!ok_ || in_.size() - at_ < sizeof(T)) {
      ok_ = false;
      return v;
    }
    std::memcpy(&v, in_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return v;
  }

  std::string_view in_;
  size_t at_ = 0;
  bool ok_ = true;
};

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

void Put(Writer& w, const std::string& v) { w.Text(v); }
void Put(Writer& w, ElementKind v) { w.I32(static_cast<int32_t>(v)); }
void Put(Writer& w, int v) { w.I32(v); }
void Put(Writer& w, bool v) { w.Bool(v); }
void Put(Writer& w, float v) { w.F32(v); }
void Put(Writer& w, const Rect& v) {
  w.F32(v.x);
  w.F32(v.y);
  w.F32(v.w);
  w.F32(v.h);
}
void Put(Writer& w, const Colour& v) {
  w.F32(v.r);
  w.F32(v.g);
  w.F32(v.b);
  w.F32(v.a);
}
void Put(Writer& w, const std::vector<int>& v) {
  w.U32(static_cast<uint32_t>(v.size()));
  for (int x : v) w.I32(x);
}

void Get(Reader& r, std::string& v) { v = r.Text(); }
void Get(Reader& r, ElementKind& v) {
  const int32_t k = r.I32();
  if (k < 0 || k > static_cast<int32_t>(ElementKind::List)) return r.Fail();
  v = static_cast<ElementKind>(k);
}
void Get(Reader& r, int& v) { v = r.I32(); }
void Get(Reader& r, bool& v) { v = r.Bool(); }
void Get(Reader& r, float& v) { v = r.F32(); }
void Get(Reader& r, Rect& v) { v = {r.F32(), r.F32(), r.F32(), r.F32()}; }
void Get(Reader& r, Colour& v) { v = {r.F32(), r.F32(), r.F32(), r.F32()}; }
void Get(Reader& r, std::vector<int>& v) {
  v.resize(r.Count(4));
  for (int& x : v) x = r.I32();
}

uint64_t DigestOf(std::string_view bytes) {
  Digest d;
  d.Add(bytes);
  return d.Value();
}

// What the layout was built from besides its files: the tables and the panel names.
uint64_t InputsDigest(const LayoutInputs& inputs) {
  Digest d;
  d.Add(static_cast<uint64_t>(inputs.panelNames.size()));
  for (std::string_view name : inputs.panelNames) {
    d.Add(static_cast<uint64_t>(name.size()));
    d.Add(name);
  }
  d.Add(static_cast<uint64_t>(inputs.tables ? inputs.tables->size() + 1 : 0));
  if (inputs.tables) {
    for (const auto& [name, rows] : *inputs.tables) {
      d.Add(static_cast<uint64_t>(name.size()));
      d.Add(name);
      d.Add(static_cast<uint64_t>(rows.size()));
      for (const std::string& row : rows) {
        d.Add(static_cast<uint64_t>(row.size()));
        d.Add(row);
      }
    }
  }
  return d.Value();
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path, &error, kMaxCacheBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

struct SceneCodec {
  static void Encode(const Scene& scene, Writer& w) {
    w.F32(scene.canvasWidth);
    w.F32(scene.canvasHeight);
    w.Text(scene.bannerText);
    w.U32(static_cast<uint32_t>(scene.elements_.size()));
    for (const Element& e : scene.elements_) {
      VisitElementFields(e, [&w](const char*, const auto& v) { Put(w, v); });
    }
    w.U32(static_cast<uint32_t>(scene.components_.size()));
    for (const Component& c : scene.components_) {
      w.Text(c.className);
      w.I32(c.num);
      w.I32(c.element);
    }
    Put(w, scene.roots_);
    Put(w, scene.panels);
    // Triggers are moments, not layout: a scene just built has none.
  }

  static std::optional<Scene> Decode(Reader& r) {
    Scene scene;
    scene.canvasWidth = r.F32();
    scene.canvasHeight = r.F32();
    scene.bannerText = r.Text();
    const uint32_t count = r.Count(64);
    scene.elements_.resize(count);
    for (Element& e : scene.elements_) {
      VisitElementFields(e, [&r](const char*, auto& v) { Get(r, v); });
      if (!r.Ok()) return std::nullopt;
    }
    scene.components_.resize(r.Count(12));
    for (Component& c : scene.components_) {
      c.className = r.Text();
      c.num = r.I32();
      c.element = r.I32();
    }
    Get(r, scene.roots_);
    Get(r, scene.panels);
    if (!r.Ok() || !r.AtEnd() || !Consistent(scene)) return std::nullopt;
    scene.byId_.reserve(scene.elements_.size());
    for (size_t h = 0; h < scene.elements_.size(); ++h) {
      const std::string& id = scene.elements_[h].id;
      if (!id.empty() && !scene.byId_.try_emplace(id, static_cast<Scene::Handle>(h)).second) return std::nullopt;
    }
    return scene;
  }

  // Every handle the bytes hold points at an element, so a damaged cache cannot make an unchecked access later.
  static bool Consistent(const Scene& scene) {
    const auto n = static_cast<int>(scene.elements_.size());
    const auto valid = [n](int h) { return h >= 0 && h < n; };
    const auto componentCount = static_cast<int>(scene.components_.size());
    for (const Element& e : scene.elements_) {
      if (e.parent != Scene::kNone && !valid(e.parent)) return false;
      for (int c : e.children) {
        if (!valid(c)) return false;
      }
      if (e.component != -1 && (e.component < 0 || e.component >= componentCount)) return false;
    }
    for (const Component& c : scene.components_) {
      if (c.element != -1 && !valid(c.element)) return false;
    }
    for (int h : scene.roots_) {
      if (!valid(h)) return false;
    }
    for (int h : scene.panels) {
      if (!valid(h)) return false;
    }
    return true;
  }
};

std::string EncodeScene(const Scene& scene) {
  Writer w;
  SceneCodec::Encode(scene, w);
  return std::move(w.Bytes());
}

std::optional<Scene> DecodeScene(std::string_view bytes) {
  Reader r(bytes);
  return SceneCodec::Decode(r);
}

namespace {

// The cache: magic, version, the inputs' digest, the files read with their digests, then the scene and a digest
// of its bytes.
std::optional<Scene> ReadCache(const std::filesystem::path& cacheFile, const std::filesystem::path& layoutFile,
                               uint64_t inputsDigest) {
  const std::optional<std::string> bytes = ReadText(cacheFile);
  if (!bytes || bytes->size() < sizeof(kMagic) || std::memcmp(bytes->data(), kMagic, sizeof(kMagic)) != 0) {
    return std::nullopt;
  }
  Reader r(std::string_view(*bytes).substr(sizeof(kMagic)));
  if (r.U32() != kVersion || r.U64() != inputsDigest) return std::nullopt;
  if (r.Text() != layoutFile.string()) return std::nullopt;
  const uint32_t files = r.Count(12);
  for (uint32_t i = 0; i < files && r.Ok(); ++i) {
    const std::string path = r.Text();
    const uint64_t digest = r.U64();
    const std::optional<std::string> now = ReadText(path);
    if (!now || DigestOf(*now) != digest) return std::nullopt;
  }
  const uint64_t sceneDigest = r.U64();
  const std::string sceneBytes = r.Text();
  if (!r.Ok() || !r.AtEnd() || DigestOf(sceneBytes) != sceneDigest) return std::nullopt;
  return DecodeScene(sceneBytes);
}

void WriteCache(const std::filesystem::path& cacheFile, const std::filesystem::path& layoutFile,
                uint64_t inputsDigest, const LayoutFilesRead& filesRead, const Scene& scene) {
  Writer w;
  w.Raw(kMagic, sizeof(kMagic));
  w.U32(kVersion);
  w.U64(inputsDigest);
  w.Text(layoutFile.string());
  w.U32(static_cast<uint32_t>(filesRead.size()));
  // The digests are of the bytes the build read, so a file changed since cannot pass for what was built.
  for (const auto& [path, bytes] : filesRead) {
    w.Text(path.string());
    w.U64(DigestOf(bytes));
  }
  const std::string sceneBytes = EncodeScene(scene);
  w.U64(DigestOf(sceneBytes));
  w.Text(sceneBytes);
  std::string error;
  if (!cacheFile.parent_path().empty() && !EnsureDirectory(cacheFile.parent_path(), &error)) return;
  const std::string& out = w.Bytes();
  // A cache that cannot be written costs the next start its speed, nothing else.
  WriteFileAtomic(cacheFile, std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size()), &error);
}

}  // namespace

CachedLayout LoadLayoutCached(const std::filesystem::path& file, const LayoutInputs& inputs,
                              const std::filesystem::path& cacheFile) {
  const uint64_t inputsDigest = InputsDigest(inputs);
  if (std::optional<Scene> cached = ReadCache(cacheFile, file, inputsDigest)) return {std::move(*cached), true};
  LayoutFilesRead filesRead;
  LayoutInputs recorded = inputs;
  recorded.filesRead = &filesRead;
  CachedLayout built{LoadLayout(file, recorded), false};
  WriteCache(cacheFile, file, inputsDigest, filesRead, built.scene);
  return built;
}

}  // namespace vantorel
