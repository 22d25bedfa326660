#pragma once
// The byte codec of the content cache (platform/ContentCache.h): fixed-width values in the machine's order,
// texts and lists as a 32-bit count and their items. The reader never reads past its input and never trusts a
// count the rest of the input could not hold; once anything is off it stays failed and gives zeros.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel::cache {

// A 64-bit digest taken 32 bytes at a time in four lanes of a multiply-and-rotate mix: the check reads the
// content and the cache at every start, and one serial lane was a tenth of the cached start.
class Digest {
 public:
  void Add(std::string_view bytes) {
    const char* p = bytes.data();
    size_t n = bytes.size();
    uint64_t a = h_[0], b = h_[1], c = h_[2], d = h_[3];
    for (; n >= 32; p += 32, n -= 32) {
      a = Mix(a, Word(p));
      b = Mix(b, Word(p + 8));
      c = Mix(c, Word(p + 16));
      d = Mix(d, Word(p + 24));
    }
    for (; n >= 8; p += 8, n -= 8) a = Mix(a, Word(p));
    uint64_t tail = 0;
    if (n > 0) std::memcpy(&tail, p, n);
    a = Mix(a, tail ^ (static_cast<uint64_t>(bytes.size()) << 3));
    h_[0] = a, h_[1] = b, h_[2] = c, h_[3] = d;
  }
  void Add(std::span<const unsigned char> bytes) {
    Add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  void Add(uint64_t n) { h_[0] = Mix(h_[0], n); }
  uint64_t Value() const {
    uint64_t h = h_[0];
    for (int i = 1; i < 4; ++i) h = Mix(h, h_[i]);
    return h ^ (h >> 29);
  }

 private:
  static uint64_t Word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  static uint64_t Mix(uint64_t h, uint64_t word) {
    h ^= word * 0x9e3779b97f4a7c15ull;
    return std::rotl(h, 27) * 0x100000001b3ull + 0x52dce729ull;
  }
  uint64_t h_[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9e3779b97f4a7c15ull, 0x52dce729c3a5c85cull};
};

inline uint64_t DigestOf(std::string_view bytes) {
  Digest d;
  d.Add(bytes);
  return d.Value();
}

class Writer {
 public:
  void U32(uint32_t v) { Raw(&v, 4); }
  void I32(int32_t v) { Raw(&v, 4); }
  void U64(uint64_t v) { Raw(&v, 8); }
  void I64(int64_t v) { Raw(&v, 8); }
  void F32(float v) { Raw(&v, 4); }
  void Bool(bool v) { out_.push_back(v ? 1 : 0); }
  void Count(size_t n) { U32(static_cast<uint32_t>(n)); }
  void Text(std::string_view s) {
    Count(s.size());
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
  int64_t I64() { return Fixed<int64_t>(); }
  float F32() { return Fixed<float>(); }
  bool Bool() {
    const auto b = Fixed<uint8_t>();
    if (b > 1) ok_ = false;
    return b == 1;
  }
  // A text's bytes, viewed in the input.
  std::string_view View() {
    const uint32_t n = U32();
    if (!ok_ || n > in_.size() - at_) {
      ok_ = false;
      return {};
    }
    const std::string_view s = in_.substr(at_, n);
    at_ += n;
    return s;
  }
  std::string Text() { return std::string(View()); }
  // `n` bytes as they stand in the input, or null (and failed) when fewer are left.
  const unsigned char* Raw(size_t n) {
    if (!ok_ || in_.size() - at_ < n) {
      ok_ = false;
      return nullptr;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(in_.data() + at_);
    at_ += n;
    return p;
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

// Put/Get for the plain values the content is made of; structs compose them in their own codecs.
inline void Put(Writer& w, const std::string& v) { w.Text(v); }
inline void Put(Writer& w, int32_t v) { w.I32(v); }
inline void Put(Writer& w, int64_t v) { w.I64(v); }
inline void Put(Writer& w, bool v) { w.Bool(v); }
inline void Put(Writer& w, float v) { w.F32(v); }
inline void Put(Writer& w, const std::optional<std::string>& v) {
  w.Bool(v.has_value());
  if (v) w.Text(*v);
}
inline void Put(Writer& w, const std::vector<bool>& v) {
  w.Count(v.size());
  for (const bool x : v) w.Bool(x);
}
template <class T>
void Put(Writer& w, const std::vector<T>& v) {
  w.Count(v.size());
  for (const T& x : v) Put(w, x);
}
template <class T, class C>
void Put(Writer& w, const std::map<std::string, T, C>& m) {
  w.Count(m.size());
  for (const auto& [k, v] : m) {
    w.Text(k);
    Put(w, v);
  }
}

inline void Get(Reader& r, std::string& v) { v.assign(r.View()); }
inline void Get(Reader& r, int32_t& v) { v = r.I32(); }
inline void Get(Reader& r, int64_t& v) { v = r.I64(); }
inline void Get(Reader& r, bool& v) { v = r.Bool(); }
inline void Get(Reader& r, float& v) { v = r.F32(); }
inline void Get(Reader& r, std::optional<std::string>& v) {
  if (r.Bool()) {
    v.emplace(r.View());
  } else {
    v.reset();
  }
}
inline void Get(Reader& r, std::vector<bool>& v) {
  v.resize(r.Count(1));
  for (size_t i = 0; i < v.size(); ++i) v[i] = r.Bool();
}
template <class T>
void Get(Reader& r, std::vector<T>& v) {
  // Every item takes a byte at least; a damaged count is refused before it allocates.
  v.resize(r.Count(1));
  for (T& x : v) Get(r, x);
}
template <class T, class C>
void Get(Reader& r, std::map<std::string, T, C>& m) {
  m.clear();
  const uint32_t n = r.Count(5);
  for (uint32_t i = 0; i < n && r.Ok(); ++i) {
    std::string k = r.Text();
    Get(r, m[std::move(k)]);
  }
}

}  // namespace vantorel::cache
