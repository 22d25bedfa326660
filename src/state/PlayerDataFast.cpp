/*
 * Reads a save in one forward pass over the bytes, with no object graph in between. After the head
 * has matched, Run takes scalars and texts in place, while arrays and lists appear among the
 * members only as references, which go into a queue. The queue is then worked from the front, and
 * a list puts its item array at the back of it. The readers share one position, one id counter and
 * one cost, so their order must follow the file's. The first mismatch ends the run with false, and
 * out may by then hold some of the values.
 */
#include "state/PlayerDataFast.h"

#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "state/nrbf/NrbfFormat.h"
#include "state/nrbf/NrbfWriter.h"
#include "state/nrbf/Utf8.h"

namespace vantorel {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

constexpr uint8_t Code(RecordType t) { return static_cast<uint8_t>(t); }

class FastDecoder {
 public:
  // start is the offset just past the head. The budget grows with the input: 1000 bytes allow
  // 65536 + 16000 = 81536.
  FastDecoder(std::span<const uint8_t> bytes, size_t start)
      : b_(bytes), pos_(start), budget_(64 * 1024 + 16 * static_cast<uint64_t>(bytes.size())) {}

  bool Run(PlayerData& out) {
    bool ok = true;
    // The callback returns nothing and so cannot stop the visit; once ok is false, the remaining
    // fields are skipped without reading.
    VisitSavedFields(out.values, [&](const FieldInfo&, auto& value) { ok = ok && Member(value); });
    for (size_t next = 0; ok && next < queued_; ++next) ok = Deferred(queue_[next]);
    uint8_t end;
    // Strings are charged without a check of their own, so the budget is compared once more here.
    // A byte left over after the end record fails too.
    if (!ok || !U8(end) || end != Code(RecordType::MessageEnd) || pos_ != b_.size() || cost_ > budget_) return false;
    out.present.fill(true);
    return true;
  }

 private:
  enum class Kind { List, ListItems, Bools, Ints, Floats, Texts };
  struct Pending {
    Kind kind;
    int32_t id;
    // Points at the vector inside the caller's record; kind alone tells which element type to cast
    // it back to.
    void* data;
    int32_t listSize = 0;  // ListItems: the list's _size
  };

  std::span<const uint8_t> b_;
  size_t pos_;
  int32_t nextId_ = 3;  // the root is 1 and the library 2
  int32_t listMetadataId_ = 0;
  uint64_t cost_ = 0;   // what the general decoder counts against the same budget
  const uint64_t budget_;
  // Each array or list member is one object, and a list's items one more: the queue never holds more.
  std::array<Pending, 2 * kSavedFieldCount> queue_;
  size_t queued_ = 0;

  bool Queue(const Pending& p) {
    if (queued_ == queue_.size()) return false;
    queue_[queued_++] = p;
    return true;
  }

  // pos_ never passes the end, because each reader checks Left() before it advances, so this does
  // not wrap.
  size_t Left() const { return b_.size() - pos_; }

  bool U8(uint8_t& v) {
    if (Left() < 1) return false;
    v = b_[pos_++];
    return true;
  }
  // Only run on a little-endian machine (DecodeOwnLayout): the file's words are the machine's.
  template <class T>
  bool Word(T& v) {
    if (Left() < sizeof(T)) return false;
    std::memcpy(&v, b_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  bool I32(int32_t& v) { return Word(v); }
  bool Expect(uint8_t code) {
    uint8_t c;
    return U8(c) && c == code;
  }
  // The next object id in file order, as the encoder numbers them.
  bool NewId(int32_t id) { return id == nextId_++; }
  bool Count(int32_t& n) { return I32(n) && n >= 0; }

  // The length comes in groups of 7 bits, lowest first, with the high bit set while more follow:
  // 0xAC 0x02 is 44 + (2 << 7) = 300. The view points into the input, so a caller that keeps the
  // text must copy it.
  bool Lps(std::string_view& s) {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t byte;
      if (!U8(byte)) return false;
      // The fifth byte must be the last and may add only 3 bits to the 28 before it, which keeps
      // the length below 2^31.
      if (i == 4 && ((byte & 0x80) || byte > 0x07)) return false;
      length |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
      if (!(byte & 0x80)) break;
    }
    if (length > Left()) return false;
    size_t bad = 0;
    if (!nrbf::ValidUtf8(b_.subspan(pos_, length), &bad)) return false;
    s = std::string_view(reinterpret_cast<const char*>(b_.data() + pos_), length);
    pos_ += length;
    return true;
  }

  // A string record, its type byte already read.
  bool StringBody(std::string_view& s) {
    int32_t id;
    return I32(id) && NewId(id) && Lps(s);
  }
  void SpendString(std::string_view s) { cost_ += sizeof(std::string) + s.size(); }

  // The reference uses up an id here, among the members; the object itself must carry the same id
  // when its turn in the queue comes.
  bool Defer(Kind kind, void* data) {
    int32_t id;
    if (!Expect(Code(RecordType::MemberReference)) || !I32(id) || !NewId(id)) return false;
    return Queue({kind, id, data});
  }

  template <class T>
  bool Member(T& v) {
    if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      return Defer(Kind::List, &v);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
      return Defer(Kind::Bools, &v);
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
      return Defer(Kind::Ints, &v);
    } else if constexpr (std::is_same_v<T, std::vector<float>>) {
      return Defer(Kind::Floats, &v);
    } else if constexpr (std::is_same_v<T, std::vector<Text>>) {
      return Defer(Kind::Texts, &v);
    } else if constexpr (std::is_same_v<T, bool>) {
      uint8_t b;
      if (!U8(b)) return false;
      v = b != 0;
      return true;
    } else if constexpr (std::is_same_v<T, int32_t>) {
      return I32(v);
    } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, float>) {
      return Word(v);
    } else {
      static_assert(std::is_same_v<T, Text>, "a saved field of a type the fast path does not know");
      uint8_t code;
      if (!U8(code)) return false;
      if (code == Code(RecordType::ObjectNull)) {
        v.reset();
        return true;
      }
      std::string_view s;
      if (code != Code(RecordType::BinaryObjectString) || !StringBody(s)) return false;
      SpendString(s);
      v = std::string(s);
      return true;
    }
  }

  // The places of a string array: f(place, text) for each string; runs of nulls are skipped, as the general
  // reader merges them.
  template <class F>
  bool Places(int32_t length, F f) {
    int32_t filled = 0;
    while (filled < length) {
      uint8_t code;
      if (!U8(code)) return false;
      int32_t nulls = 0;
      if (code == Code(RecordType::BinaryObjectString)) {
        std::string_view s;
        if (!StringBody(s) || !f(filled, s)) return false;
        ++filled;
        continue;
      }
      if (code == Code(RecordType::ObjectNull)) {
        nulls = 1;
      } else if (code == Code(RecordType::ObjectNullMultiple256)) {
        uint8_t n;
        if (!U8(n)) return false;
        nulls = n;
      } else if (code != Code(RecordType::ObjectNullMultiple) || !I32(nulls)) {
        return false;
      }
      // A run must fill at least one place and end within the array: with 3 of 5 filled, 2 nulls
      // pass and 3 fail. Refusing 0 also means each pass makes progress.
      if (nulls <= 0 || nulls > length - filled) return false;
      filled += nulls;
    }
    return true;
  }

  bool ArrayHead(RecordType type, int32_t id, int32_t& length) {
    int32_t fileId;
    return Expect(Code(type)) && I32(fileId) && fileId == id && Count(length);
  }

  template <class T>
  bool PrimitiveArray(const Pending& p, PrimitiveType t) {
    int32_t length;
    if (!ArrayHead(RecordType::ArraySinglePrimitive, p.id, length) || !Expect(static_cast<uint8_t>(t))) return false;
    constexpr size_t kSize = std::is_same_v<T, bool> ? 1 : 4;
    // Widened to 64 bits so that the product cannot overflow, and compared with the bytes left
    // before anything is allocated.
    const uint64_t need = static_cast<uint64_t>(length) * kSize;
    if (need > Left()) return false;
    cost_ += static_cast<uint64_t>(length) * sizeof(T);
    if (cost_ > budget_) return false;
    auto& out = *static_cast<std::vector<T>*>(p.data);
    const uint8_t* at = b_.data() + pos_;
    const auto n = static_cast<size_t>(length);
    if constexpr (std::is_same_v<T, bool>) {
      // Mostly nothing is owned: set the few places that are, skipping eight false places at a time (a
      // vector<bool>'s places are bits, each written on its own).
      out.assign(n, false);
      size_t i = 0;
      // With n = 20 this covers places 0 to 15 in two steps, and the loop after it takes 16 to 19.
      for (; i + 8 <= n; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, at + i, 8);
        if (eight == 0) continue;
        for (size_t k = i; k < i + 8; ++k)
          if (at[k] != 0) out[k] = true;
      }
      for (; i < n; ++i)
        if (at[i] != 0) out[i] = true;
    } else if (length > 0) {
      out.resize(n);
      std::memcpy(out.data(), at, static_cast<size_t>(need));
    }
    pos_ += static_cast<size_t>(need);
    return true;
  }

  bool List(const Pending& p) {
    int32_t id;
    // Only the first list read spells out its class; later ones name that list's id instead, and
    // must match it.
    if (listMetadataId_ == 0) {
      const std::span<const uint8_t> tail = StringListMetadataTail();
      if (!Expect(Code(RecordType::SystemClassWithMembersAndTypes)) || !I32(id) || id != p.id ||
          Left() < tail.size() || std::memcmp(b_.data() + pos_, tail.data(), tail.size()) != 0)
        return false;
      pos_ += tail.size();
      listMetadataId_ = id;
    } else {
      int32_t metadata;
      if (!Expect(Code(RecordType::ClassWithId)) || !I32(id) || id != p.id || !I32(metadata) ||
          metadata != listMetadataId_)
        return false;
    }
    int32_t itemsId, size, version;
    // The item array takes the next id and waits behind the objects already queued. The version is
    // read only to move past it.
    if (!Expect(Code(RecordType::MemberReference)) || !I32(itemsId) || !NewId(itemsId) || !I32(size) ||
        !I32(version) || size < 0)
      return false;
    return Queue({Kind::ListItems, itemsId, p.data, size});
  }

  bool ListItems(const Pending& p) {
    int32_t capacity;
    if (!ArrayHead(RecordType::ArraySingleString, p.id, capacity) || p.listSize > capacity) return false;
    // Only _size entries are charged, since no room is allocated for the spare capacity.
    cost_ += static_cast<uint64_t>(p.listSize) * sizeof(std::string);
    if (cost_ > budget_) return false;
    auto& out = *static_cast<std::vector<std::string>*>(p.data);
    out.assign(static_cast<size_t>(p.listSize), std::string());
    int32_t strings = 0;  // the entries within _size must all be strings, none null
    const bool ok = Places(capacity, [&](int32_t i, std::string_view s) {
      // Strings beyond _size are still parsed, because they take ids, but not kept.
      if (i >= p.listSize) return true;
      ++strings;
      SpendString(s);
      out[static_cast<size_t>(i)].assign(s);
      return true;
    });
    // Places skips nulls without calling back, so a string, a null and a string under a _size of 3
    // count 2 and fail.
    return ok && strings == p.listSize;
  }

  bool Texts(const Pending& p) {
    int32_t length;
    if (!ArrayHead(RecordType::ArraySingleString, p.id, length)) return false;
    // Charged before the allocation: a run of nulls lets a few bytes of input claim a very large
    // length.
    cost_ += static_cast<uint64_t>(length) * sizeof(Text);
    if (cost_ > budget_) return false;
    auto& out = *static_cast<std::vector<Text>*>(p.data);
    out.assign(static_cast<size_t>(length), std::nullopt);
    return Places(length, [&](int32_t i, std::string_view s) {
      SpendString(s);
      out[static_cast<size_t>(i)] = std::string(s);
      return true;
    });
  }

  bool Deferred(const Pending& p) {
    switch (p.kind) {
      case Kind::List:
        return List(p);
      case Kind::ListItems:
        return ListItems(p);
      case Kind::Texts:
        return Texts(p);
      case Kind::Bools:
        return PrimitiveArray<bool>(p, PrimitiveType::Boolean);
      case Kind::Ints:
        return PrimitiveArray<int32_t>(p, PrimitiveType::Int32);
      case Kind::Floats:
        return PrimitiveArray<float>(p, PrimitiveType::Single);
    }
    return false;
  }
};

}  // namespace

// Built on the first call and kept for the life of the program, so the returned span stays valid.
std::span<const uint8_t> StringListMetadataTail() {
  static const std::vector<uint8_t> kTail = [] {
    nrbf::Writer w;
    w.Lps(nrbf::kStringListClass);
    w.I32(3);
    w.Lps("_items");
    w.Lps("_size");
    w.Lps("_version");
    w.Binary(BinaryType::StringArray);
    w.Binary(BinaryType::Primitive);
    w.Binary(BinaryType::Primitive);
    // Only the two primitive members have a type to add; the string array needs none.
    w.Primitive(PrimitiveType::Int32);
    w.Primitive(PrimitiveType::Int32);
    return w.Take();
  }();
  return kTail;
}

bool DecodeOwnLayout(std::span<const uint8_t> bytes, std::span<const uint8_t> head, PlayerData& out) {
  // The file holds numbers as little-endian words and the arrays are copied as they stand.
  if constexpr (std::endian::native != std::endian::little) return false;
  if (bytes.size() < head.size() || std::memcmp(bytes.data(), head.data(), head.size()) != 0) return false;
  return FastDecoder(bytes, head.size()).Run(out);
}

}  // namespace vantorel
