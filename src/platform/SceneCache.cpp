/*
 * Writes a scene as one flat run of values, rebuilds it from them, and puts a layout load behind
 * that. LoadLayoutCached makes a key from the layout's path and a digest of its inputs, tries the
 * stored scene, and falls back to LoadLayout, whose result it stores for the next start. No field
 * name goes into the bytes, so Encode and Decode must keep the same order step by step. The id
 * index is not stored but built again after reading.
 */
#include "platform/SceneCache.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/CacheCodec.h"
#include "platform/ContentCache.h"

namespace vantorel {

namespace cache {

void Put(Writer& w, ElementKind v) { w.I32(static_cast<int32_t>(v)); }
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

void Get(Reader& r, ElementKind& v) {
  const int32_t k = r.I32();
  // Kinds travel as their enum numbers, so List must stay the last enumerator: one added after it
  // would be written but refused here.
  if (k < 0 || k > static_cast<int32_t>(ElementKind::List)) return r.Fail();
  v = static_cast<ElementKind>(k);
}
// Braces evaluate their items left to right, which keeps the reads in the order Put wrote them;
// plain function arguments would promise no order.
void Get(Reader& r, Rect& v) { v = {r.F32(), r.F32(), r.F32(), r.F32()}; }
void Get(Reader& r, Colour& v) { v = {r.F32(), r.F32(), r.F32(), r.F32()}; }

}  // namespace cache

namespace {

// Maps a fresh block's pages in one call: the scene's elements are the largest block a start allocates, about
// 170 pages, and taking them one fault at a time cost more than filling them.
void PrefaultForWriting(void* p, size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  // The start is rounded up and the end down, so only pages wholly inside the block are touched.
  // With pages of 4096, a block at 5000 of 10000 bytes gives 8192 to 12288, one page; a block
  // holding no whole page is skipped. A failed madvise is ignored, as the pages then fault in when
  // first written.
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)p, (void)bytes;
#endif
}

using cache::Reader;
using cache::Writer;

// What the layout was built from besides its files: the tables and the panel names.
uint64_t InputsDigest(const LayoutInputs& inputs) {
  cache::Digest d;
  d.Add(static_cast<uint64_t>(inputs.panelNames.size()));
  for (std::string_view name : inputs.panelNames) {
    // The length goes in first, so the names "ab", "c" and "a", "bc" feed the digest differently.
    d.Add(static_cast<uint64_t>(name.size()));
    d.Add(name);
  }
  // The added 1 keeps no tables at all (0) apart from an empty set of tables (1).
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

}  // namespace

struct SceneCodec {
  static void Encode(const Scene& scene, Writer& w) {
    w.F32(scene.canvasWidth);
    w.F32(scene.canvasHeight);
    w.Text(scene.bannerText);
    w.U32(static_cast<uint32_t>(scene.elements_.size()));
    for (const Element& e : scene.elements_) {
      VisitElementFields(e, [&w](const char*, const auto& v) { cache::Put(w, v); });
    }
    w.U32(static_cast<uint32_t>(scene.components_.size()));
    for (const Component& c : scene.components_) {
      w.Text(c.className);
      w.I32(c.num);
      w.I32(c.element);
    }
    cache::Put(w, scene.roots_);
    cache::Put(w, scene.panels);
    // Triggers are moments, not layout: a scene just built has none.
  }

  static std::optional<Scene> Decode(Reader& r) {
    Scene scene;
    scene.canvasWidth = r.F32();
    scene.canvasHeight = r.F32();
    scene.bannerText.assign(r.View());
    const uint32_t count = r.Count(64);
    scene.elements_.reserve(count);
    // This belongs between reserve and resize: the storage exists but holds no element yet, and
    // resize then constructs them in it without moving the block.
    PrefaultForWriting(scene.elements_.data(), count * sizeof(Element));
    scene.elements_.resize(count);
    for (Element& e : scene.elements_) {
      VisitElementFields(e, [&r](const char*, auto& v) { cache::Get(r, v); });
      if (!r.Ok()) return std::nullopt;
    }
    scene.components_.resize(r.Count(12));
    for (Component& c : scene.components_) {
      c.className.assign(r.View());
      c.num = r.I32();
      c.element = r.I32();
    }
    cache::Get(r, scene.roots_);
    cache::Get(r, scene.panels);
    // Leftover bytes count as damage just as missing ones do. The component loop and the two lists
    // do not test the reader themselves, so a failure there is caught here.
    if (!r.Ok() || !r.AtEnd() || !Consistent(scene)) return std::nullopt;
    if (!scene.IndexAllIds()) return std::nullopt;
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
    // Roots and panels have no "none" value, unlike a parent or a component index: a -1 in either
    // makes the whole scene unreadable.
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

CachedLayout LoadLayoutCached(const std::filesystem::path& file, const LayoutInputs& inputs,
                              const std::filesystem::path& cacheFile) {
  const uint64_t inputsDigest = InputsDigest(inputs);
  const std::string layoutFile = file.string();
  const std::string_view keyTexts[] = {
      "layout", layoutFile, std::string_view(reinterpret_cast<const char*>(&inputsDigest), sizeof inputsDigest)};
  const uint64_t key = ContentCacheKey(keyTexts);
  if (const std::optional<ContentCache> cached = ReadContentCache(cacheFile, key)) {
    if (const std::string_view* part = cached->Part("scene")) {
      if (std::optional<Scene> scene = DecodeScene(*part)) return {std::move(*scene), true};
    }
  }
  CacheSources filesRead;
  LayoutInputs recorded = inputs;
  recorded.filesRead = &filesRead;
  // A ContentError leaves from here, before the write, so a layout that fails to load replaces no
  // cache.
  CachedLayout built{LoadLayout(file, recorded), false};
  const std::pair<std::string_view, std::string> parts[] = {{"scene", EncodeScene(built.scene)}};
  WriteContentCache(cacheFile, key, filesRead, parts);
  return built;
}

}  // namespace vantorel
