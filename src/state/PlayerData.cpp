/*
 * Converts the saved state to and from .NET's binary serialization format. Writing puts out a
 * fixed head, then the member values in field order, then the arrays and lists that those values
 * refer to, taken from a queue. Reading first tries a quick decoder that is given the same head,
 * and falls back to parsing the whole object graph and checking each member's type.
 * VisitSavedFields and kSavedFields drive both directions, so the field order there is the order
 * in the file.
 */
#include "state/PlayerData.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "state/PlayerDataFast.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

namespace vantorel {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Written into the head and compared on reading: a file whose root has another class name is
// reported as OtherClass, not as damaged.
constexpr std::string_view kRecordClass = "PlayerData";
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// The member type each field kind is written with.
struct MemberSpec {
  BinaryType binary;
  PrimitiveType primitive;  // for Primitive and PrimitiveArray
};

// Kinds with an empty primitive have no primitive type to write; RootClassRecord looks at that
// half only for Primitive and PrimitiveArray.
constexpr MemberSpec SpecOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::StringList:
      return {BinaryType::SystemClass, {}};
    case FieldKind::BoolArray:
      return {BinaryType::PrimitiveArray, PrimitiveType::Boolean};
    case FieldKind::Int32Array:
      return {BinaryType::PrimitiveArray, PrimitiveType::Int32};
    case FieldKind::FloatArray:
      return {BinaryType::PrimitiveArray, PrimitiveType::Single};
    case FieldKind::TextArray:
      return {BinaryType::StringArray, {}};
    case FieldKind::Int32:
      return {BinaryType::Primitive, PrimitiveType::Int32};
    case FieldKind::Int64:
      return {BinaryType::Primitive, PrimitiveType::Int64};
    case FieldKind::Float:
      return {BinaryType::Primitive, PrimitiveType::Single};
    case FieldKind::Bool:
      return {BinaryType::Primitive, PrimitiveType::Boolean};
    case FieldKind::Text:
      return {BinaryType::String, {}};
  }
  return {BinaryType::Object, {}};
}

// Room enough for the whole file in all but odd cases, so that the encoder writes into one buffer: the record
// header with its member names, and per field its bytes and record overhead.
size_t EncodedSizeGuess(const SavedState& s) {
  size_t n = 2048;
  VisitSavedFields(s, [&n](const FieldInfo&, const auto& v) {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      n += 32 + 8 * v.size();
      for (const std::string& e : v) n += e.size();
    } else if constexpr (std::is_same_v<T, std::vector<Text>>) {
      n += 16 + 8 * v.size();
      for (const Text& e : v) n += e ? e->size() : 0;
    } else if constexpr (std::is_same_v<T, Text>) {
      n += 8 + (v ? v->size() : 0);
    } else if constexpr (requires { v.size(); }) {
      // Takes the vectors left over from the branches above, so it must come after them: a vector
      // of strings has size() too. Four bytes per element is exact for Int32 and Single and more
      // than enough for Boolean.
      n += 16 + 4 * v.size();
    } else {
      n += 8;
    }
  });
  return n;
}

// .NET's list grows 0, 4, 8, 16 …: the capacity a list of `size` entries built by adding has.
int32_t ListCapacity(size_t size) {
  if (size == 0) return 0;
  // Five entries give 4, then 8; the three places left over are written as nulls by StringArray.
  size_t capacity = 4;
  while (capacity < size) capacity *= 2;
  return static_cast<int32_t>(capacity);
}

// Writes the graph as .NET's formatter does: the root record with the members in order, a reference for each
// array and list, strings inline; then the referenced objects in the order they were first met.
class Encoder {
 public:
  explicit Encoder(const SavedState& s) : w_(EncodedSizeGuess(s)) {}

  // The queue holds pointers into `s`, so the state must not change or go away before this
  // returns. Ids and the writer carry on from one call to the next, so an encoder serves for one
  // run.
  std::vector<uint8_t> Run(const SavedState& s) {
    // A list field queues two objects, itself and its item array, and other fields at most one, so
    // twice the field count is enough.
    queue_.reserve(2 * kSavedFieldCount);
    w_.Raw(SaveFileHead());
    // Member values carry no names in the file. They are matched to the names in the head by
    // position alone, so both must follow the same field order.
    VisitSavedFields(s, [this](const FieldInfo&, const auto& value) { Member(value); });
    // The size is read again on each pass because writing a list appends its item array, which
    // then waits behind the objects already queued.
    for (size_t next = 0; next < queue_.size(); ++next) {
      const Pending p = queue_[next];  // a copy: writing it may add to the queue
      WriteDeferred(p);
    }
    w_.End();
    return w_.Take();
  }

 private:
  enum class Kind { List, Bools, Ints, Floats, Texts, ListItems };
  // The pointer has lost its type, and `kind` alone tells WriteDeferred what to cast it back to,
  // so the two must be set together. It does not own the data.
  struct Pending {
    Kind kind;
    int32_t id;
    const void* data;
  };

  nrbf::Writer w_;
  // Ids 1 and 2 are taken by the root record and the library in the head.
  int32_t nextId_ = 3;
  // The id of the first list written, which later lists refer to for their class description. 0
  // means none yet, and cannot clash because ids given out here start at 3.
  int32_t listMetadataId_ = 0;
  std::vector<Pending> queue_;  // first in, first out

  static constexpr std::array<MemberSpec, kSavedFieldCount> kSpecs = [] {
    std::array<MemberSpec, kSavedFieldCount> specs{};
    for (size_t i = 0; i < specs.size(); ++i) specs[i] = SpecOf(kSavedFields[i].kind);
    return specs;
  }();

  // The record's class with its member names and types: part of the head every file begins with.
 public:
  // The format wants all names, then all binary types, then the extra type details, hence three
  // passes over the same order. Members whose type has no details, such as String and StringArray,
  // add nothing to the last pass. The library id closes the record, and the member values must
  // follow directly.
  static void RootClassRecord(nrbf::Writer& w) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.I32(kRootId);
    w.Lps(kRecordClass);
    w.I32(kSavedFieldCount);
    for (const FieldInfo& f : kSavedFields) w.Lps(f.memberName);
    for (const MemberSpec& spec : kSpecs) w.Binary(spec.binary);
    for (const MemberSpec& spec : kSpecs) {
      if (spec.binary == BinaryType::Primitive || spec.binary == BinaryType::PrimitiveArray)
        w.Primitive(spec.primitive);
      if (spec.binary == BinaryType::SystemClass) w.Lps(nrbf::kStringListClass);
    }
    w.I32(kLibraryId);
  }


 private:
  // The id is given out when the reference is written, not when the object is. If the first field
  // is a list and the second a text, the list gets 3 and the text 4, although the text's bytes
  // come earlier in the file.
  void Defer(Kind kind, const void* data) {
    const int32_t id = nextId_++;
    w_.Reference(id);
    queue_.push_back({kind, id, data});
  }

  // Larger objects leave a reference here and go to the queue, while numbers and texts are written
  // in place. The final assertion depends on T, so it stops the build only when a saved field has
  // a type without a branch.
  template <class T>
  void Member(const T& v) {
    if constexpr (std::is_same_v<T, std::vector<std::string>>)
      Defer(Kind::List, &v);
    else if constexpr (std::is_same_v<T, std::vector<bool>>)
      Defer(Kind::Bools, &v);
    else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
      Defer(Kind::Ints, &v);
    else if constexpr (std::is_same_v<T, std::vector<float>>)
      Defer(Kind::Floats, &v);
    else if constexpr (std::is_same_v<T, std::vector<Text>>)
      Defer(Kind::Texts, &v);
    else if constexpr (std::is_same_v<T, bool>)
      w_.U8(v ? 1 : 0);
    else if constexpr (std::is_same_v<T, int32_t>)
      w_.I32(v);
    else if constexpr (std::is_same_v<T, int64_t>)
      w_.I64(v);
    else if constexpr (std::is_same_v<T, float>)
      w_.F32(v);
    else if constexpr (std::is_same_v<T, Text>) {
      // An inline string uses up an id even though nothing here refers back to it; a null uses
      // none.
      if (v)
        w_.String(nextId_++, *v);
      else
        w_.Record(RecordType::ObjectNull);
    } else
      static_assert(sizeof(T) == 0, "a saved field of a type the encoder does not know");
  }

  // The elements follow the header with nothing between them, so the caller must write exactly
  // `length` of them in the width of that type.
  void PrimitiveArrayHeader(int32_t id, size_t length, PrimitiveType t) {
    w_.Record(RecordType::ArraySinglePrimitive);
    w_.I32(id);
    w_.I32(static_cast<int32_t>(length));
    w_.Primitive(t);
  }

  // The places of a string array: strings inline, each run of nulls as one record.
  template <class Get>
  void StringArray(int32_t id, int32_t length, size_t filled, Get get) {
    w_.Record(RecordType::ArraySingleString);
    w_.I32(id);
    w_.I32(length);
    // Counts nulls not yet written. For "a", null, null, "b" the run of two is put out just before
    // "b", so the places keep their order.
    int32_t nulls = 0;
    for (size_t i = 0; i < filled; ++i) {
      const std::string* s = get(i);
      if (!s) {
        ++nulls;
        continue;
      }
      w_.Nulls(nulls);
      nulls = 0;
      w_.String(nextId_++, *s);
    }
    // Joins nulls still waiting with the places beyond `filled`. A list of 5 in a capacity of 8
    // ends with 0 + 8 - 5 = 3 nulls.
    w_.Nulls(nulls + length - static_cast<int32_t>(filled));
  }

  void WriteDeferred(const Pending& p) {
    switch (p.kind) {
      case Kind::List: {
        const auto& list = *static_cast<const std::vector<std::string>*>(p.data);
        // The first list carries the full class description and later ones only point to its id.
        // This relies on the queue order, which puts the described list into the file before those
        // that refer to it.
        if (listMetadataId_ == 0) {
          listMetadataId_ = p.id;
          w_.Record(RecordType::SystemClassWithMembersAndTypes);
          w_.I32(p.id);
          w_.Raw(StringListMetadataTail());
        } else {
          w_.Record(RecordType::ClassWithId);
          w_.I32(p.id);
          w_.I32(listMetadataId_);
        }
        // Writes the reference to the item array at this very spot, because _items is the list's
        // first member, ahead of _size and _version. The array itself is queued.
        Defer(Kind::ListItems, &list);
        w_.I32(static_cast<int32_t>(list.size()));
        w_.I32(static_cast<int32_t>(list.size()));  // _version: one change per entry added
        break;
      }
      case Kind::ListItems: {
        const auto& list = *static_cast<const std::vector<std::string>*>(p.data);
        // The entries are plain strings, so this never yields null; nulls in the array come only
        // from the unused capacity.
        StringArray(p.id, ListCapacity(list.size()), list.size(), [&](size_t i) { return &list[i]; });
        break;
      }
      case Kind::Texts: {
        const auto& texts = *static_cast<const std::vector<Text>*>(p.data);
        // Unlike a list, a text array is written at its exact length, and its nulls are values
        // that must come back on reading.
        StringArray(p.id, static_cast<int32_t>(texts.size()), texts.size(),
                    [&](size_t i) { return texts[i] ? &*texts[i] : nullptr; });
        break;
      }
      case Kind::Bools: {
        const auto& a = *static_cast<const std::vector<bool>*>(p.data);
        PrimitiveArrayHeader(p.id, a.size(), PrimitiveType::Boolean);
        // A vector of bool is packed and has no plain element storage to hand over, so each one is
        // written as a byte.
        for (bool b : a) w_.U8(b ? 1 : 0);
        break;
      }
      case Kind::Ints: {
        const auto& a = *static_cast<const std::vector<int32_t>*>(p.data);
        PrimitiveArrayHeader(p.id, a.size(), PrimitiveType::Int32);
        w_.I32s(a.data(), a.size());
        break;
      }
      case Kind::Floats: {
        const auto& a = *static_cast<const std::vector<float>*>(p.data);
        PrimitiveArrayHeader(p.id, a.size(), PrimitiveType::Single);
        w_.F32s(a.data(), a.size());
        break;
      }
    }
  }
};

}  // namespace

// The same in every file: the header, the library and the record's class with its member names and types.
std::span<const uint8_t> SaveFileHead() {
  // Built on the first call and kept for the rest of the run, so the returned span stays valid.
  // Reading compares against the same bytes that writing puts out, so a change to the fields
  // changes both.
  static const std::vector<uint8_t> kHead = [] {
    nrbf::Writer w;
    w.Header(kRootId, -1);
    // The library goes before the class record, which refers to it by id.
    w.Library(kLibraryId, kSaveLibraryName);
    Encoder::RootClassRecord(w);
    return w.Take();
  }();
  return kHead;
}

namespace {

std::string ObjectTypeName(const nrbf::Graph& g, const nrbf::Object& o) {
  using K = nrbf::Object::Kind;
  switch (o.kind) {
    case K::String:
      return "System.String";
    case K::PrimitiveArray:
      return "System." + std::string(nrbf::PrimitiveName(o.elementType)) + "[]";
    case K::StringArray:
      return "System.String[]";
    case K::ObjectArray:
      return "System.Object[]";
    case K::OtherArray:
      return "a multi-dimensional or jagged array";
    case K::Class:
      return std::string(g.classes[static_cast<size_t>(o.classIndex)].name);
  }
  return "unknown";
}

// Reads the members of a PlayerData record out of the graph, checking each against the type its field needs.
class Decoder {
 public:
  // Keeps references to the bytes, the graph and the root, so all three must outlive the decoder.
  // The budget grows with the size of the file and is shared by all fields; see Spend.
  Decoder(std::span<const uint8_t> bytes, const nrbf::Graph& g, const nrbf::Object& root)
      : bytes_(bytes),
        g_(g),
        root_(root),
        class_(g.classes[static_cast<size_t>(root.classIndex)]),
        budget_(64 * 1024 + 16 * bytes.size()) {}

  bool Run(PlayerData& out) {
    // Maps a field's index to the position of its member in the file, -1 when the file lacks it.
    // If a name occurs twice, the later member wins.
    std::array<int, kSavedFieldCount> slot;
    slot.fill(-1);
    for (size_t m = 0; m < class_.memberNames.size(); ++m) {
      // Usually the members come in record order.
      if (m < kSavedFields.size() && kSavedFields[m].memberName == class_.memberNames[m]) {
        slot[m] = static_cast<int>(m);
        continue;
      }
      bool known = false;
      for (const FieldInfo& f : kSavedFields) {
        if (f.memberName != class_.memberNames[m]) continue;
        slot[static_cast<size_t>(f.index)] = static_cast<int>(m);
        known = true;
      }
      // A few name the damage; a record of thousands of strange members needs no more.
      if (!known && out.unknownMembers.size() < 16) out.unknownMembers.emplace_back(class_.memberNames[m]);
    }
    bool ok = true;
    VisitSavedFields(out.values, [&](const FieldInfo& f, auto& value) {
      const int m = slot[static_cast<size_t>(f.index)];
      // After a failure the remaining fields are passed over, so `error` keeps the first fault. A
      // field the file lacks keeps its initial value and is not marked present.
      if (!ok || m < 0) return;
      // Fail names the member through this pointer, so it must be set before Take.
      field_ = &f;
      bool present = true;
      ok = Take(root_.members[static_cast<size_t>(m)], value, present);
      out.present[static_cast<size_t>(f.index)] = ok && present;
    });
    return ok;
  }

  std::string error;

 private:
  std::span<const uint8_t> bytes_;
  const nrbf::Graph& g_;
  const nrbf::Object& root_;
  const nrbf::ClassInfo& class_;
  size_t budget_;
  const FieldInfo* field_ = nullptr;

  // Returns false so that callers can report and leave in one statement.
  bool Fail(size_t at, const std::string& message) {
    error = "member " + std::string(field_->memberName) + ": " + message + " (at byte " + std::to_string(at) +
            ")";
    return false;
  }

  // Output costs are counted so that references repeated many times cannot blow up memory.
  bool Spend(uint64_t cost, size_t at) {
    // Compared before subtracting, so the unsigned budget cannot wrap. A few bytes can describe an
    // array of a million nulls; a file of 1,000 bytes has a budget of 65,536 + 16,000 = 81,536, so
    // such an array is refused. Callers must spend before they allocate.
    if (cost > budget_) return Fail(at, "the file describes far more data than it holds");
    budget_ -= static_cast<size_t>(cost);
    return true;
  }

  std::string Describe(const nrbf::Value& v) const {
    switch (v.kind) {
      case nrbf::Value::Kind::Null:
        return "null";
      case nrbf::Value::Kind::Primitive: {
        const std::string name(nrbf::PrimitiveName(v.type));
        // Picks the article by the first letter: "an Int32 value", but "a Single value".
        return (name[0] == 'I' || name[0] == 'U' ? "an " : "a ") + name + " value";
      }
      case nrbf::Value::Kind::Ref: {
        // Used without a null test, here and in Ref: each reference in a parsed graph must have
        // its object.
        const nrbf::Object& o = *g_.Find(v.ref);
        if (o.kind == nrbf::Object::Kind::String) return "a string";
        if (o.kind == nrbf::Object::Kind::Class) return "a record of class " + ObjectTypeName(g_, o);
        return "an array of type " + ObjectTypeName(g_, o);
      }
    }
    return "unknown";
  }

  bool Wrong(const nrbf::Value& v, const char* expected) {
    return Fail(v.offset, std::string("expected ") + expected + ", found " + Describe(v));
  }

  // The type must match exactly; an Int32 in the file is not widened for an Int64 field.
  bool Primitive(const nrbf::Value& v, PrimitiveType t, const char* expected) {
    return v.kind == nrbf::Value::Kind::Primitive && v.type == t ? true : Wrong(v, expected);
  }

  // Null both for a value that is no reference and for an object of another kind. Callers turn it
  // into a message with Wrong, which describes what was found.
  const nrbf::Object* Ref(const nrbf::Value& v, nrbf::Object::Kind kind) const {
    if (v.kind != nrbf::Value::Kind::Ref) return nullptr;
    const nrbf::Object* o = g_.Find(v.ref);
    return o->kind == kind ? o : nullptr;
  }

  bool TakeString(const nrbf::Value& v, std::string& out, const char* expected) {
    const nrbf::Object* s = Ref(v, nrbf::Object::Kind::String);
    if (!s) return Wrong(v, expected);
    // Charged each time the string is taken, because each taking makes a copy: one string referred
    // to from 1,000 places costs 1,000 times its size.
    if (!Spend(sizeof(std::string) + s->text.size(), v.offset)) return false;
    out.assign(s->text);
    return true;
  }

  // Calls f(place, value or nullptr for null) for the first `places` places of an array of records.
  template <class F>
  bool EachPlace(const nrbf::Object& a, int32_t places, F f) {
    // One entry can stand for a run of places. "a", a run of 3 nulls and "b" call f for places 0,
    // 1 to 3 and 4; with `places` at 2 the walk stops after the first null.
    int32_t i = 0;
    for (const nrbf::ArrayEntry& e : a.entries) {
      for (int32_t k = 0; k < e.count && i < places; ++k, ++i)
        if (!f(i, e.value.kind == nrbf::Value::Kind::Null ? nullptr : &e.value)) return false;
      if (i >= places) break;
    }
    return true;
  }

  template <class T>
  bool PrimitiveArray(const nrbf::Value& v, std::vector<T>& out, bool& present, PrimitiveType t,
                      const char* expected) {
    // A null array is no error: `out` stays as it was and the field is reported as not present.
    if (v.kind == nrbf::Value::Kind::Null) {
      present = false;
      return true;
    }
    const nrbf::Object* a = Ref(v, nrbf::Object::Kind::PrimitiveArray);
    if (!a || a->elementType != t) return Wrong(v, expected);
    if (!Spend(static_cast<uint64_t>(a->length) * sizeof(T), v.offset)) return false;
    out.resize(static_cast<size_t>(a->length));
    if constexpr (std::is_same_v<T, bool>) {
      // Any byte other than 0 counts as true. The packed vector of bool cannot be filled by a
      // block copy.
      const uint8_t* at = bytes_.data() + a->dataOffset;
      for (size_t i = 0; i < out.size(); ++i) out[i] = at[i] != 0;
      return true;
    } else if constexpr (std::endian::native == std::endian::little) {
      static_assert(sizeof(T) == 4);  // Int32 and Single, as the file holds them
      // An empty vector may give a null pointer, which memcpy must not be handed even for zero
      // bytes.
      if (a->length > 0)
        std::memcpy(out.data(), bytes_.data() + a->dataOffset, static_cast<size_t>(a->length) * sizeof(T));
      return true;
    }
    // Where the machine's byte order differs from the file's, the elements are rebuilt one at a
    // time from their bit patterns.
    for (int32_t i = 0; i < a->length; ++i) {
      const uint64_t bits = nrbf::PrimitiveElement(bytes_, *a, i);
      if constexpr (std::is_same_v<T, bool>)
        out[static_cast<size_t>(i)] = bits != 0;
      else if constexpr (std::is_same_v<T, float>)
        out[static_cast<size_t>(i)] = std::bit_cast<float>(static_cast<uint32_t>(bits));
      else
        out[static_cast<size_t>(i)] = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    }
    return true;
  }

  bool Take(const nrbf::Value& v, std::vector<bool>& out, bool& present) {
    return PrimitiveArray(v, out, present, PrimitiveType::Boolean, "an array of Boolean");
  }
  bool Take(const nrbf::Value& v, std::vector<int32_t>& out, bool& present) {
    return PrimitiveArray(v, out, present, PrimitiveType::Int32, "an array of Int32");
  }
  bool Take(const nrbf::Value& v, std::vector<float>& out, bool& present) {
    return PrimitiveArray(v, out, present, PrimitiveType::Single, "an array of Single");
  }

  bool Take(const nrbf::Value& v, std::vector<Text>& out, bool& present) {
    if (v.kind == nrbf::Value::Kind::Null) {
      present = false;
      return true;
    }
    const nrbf::Object* a = Ref(v, nrbf::Object::Kind::StringArray);
    if (!a) return Wrong(v, "an array of strings");
    if (!Spend(static_cast<uint64_t>(a->length) * sizeof(Text), v.offset)) return false;
    // All places start as null, so the walk below has to fill in only the strings.
    out.assign(static_cast<size_t>(a->length), std::nullopt);
    return EachPlace(*a, a->length, [&](int32_t i, const nrbf::Value* e) {
      if (!e) return true;
      std::string s;
      if (!TakeString(*e, s, "a string or null in the array")) return false;
      out[static_cast<size_t>(i)] = std::move(s);
      return true;
    });
  }

  bool Take(const nrbf::Value& v, std::vector<std::string>& out, bool& present) {
    if (v.kind == nrbf::Value::Kind::Null) {
      present = false;
      return true;
    }
    const nrbf::Object* list = Ref(v, nrbf::Object::Kind::Class);
    const nrbf::ClassInfo* ci = list ? &g_.classes[static_cast<size_t>(list->classIndex)] : nullptr;
    // Only the start of the class name is compared, so a list whose name differs further on is
    // still accepted.
    if (!ci || !ci->name.starts_with(nrbf::kStringListClassPrefix)) return Wrong(v, "a list of strings");
    // Members are found by name, so their order in the file does not matter. _version is not read.
    const int itemsAt = ci->MemberIndex("_items");
    const int sizeAt = ci->MemberIndex("_size");
    if (itemsAt < 0 || sizeAt < 0)
      return Fail(list->offset,
                  "the list record lacks its " + std::string(itemsAt < 0 ? "_items" : "_size") + " member");
    const nrbf::Value& sizeValue = list->members[static_cast<size_t>(sizeAt)];
    if (!Primitive(sizeValue, PrimitiveType::Int32, "an Int32 _size in the list")) return false;
    const auto size = static_cast<int32_t>(static_cast<uint32_t>(sizeValue.bits));
    const nrbf::Value& itemsValue = list->members[static_cast<size_t>(itemsAt)];
    const nrbf::Object* items = Ref(itemsValue, nrbf::Object::Kind::StringArray);
    const int32_t capacity = items ? items->length : 0;
    // A list without an item array is accepted only if it says it is empty.
    if (!items && !(itemsValue.kind == nrbf::Value::Kind::Null && size == 0))
      return Wrong(itemsValue, "an array of strings as the list's _items");
    // Checked before the casts to unsigned below, where a negative size would become huge. A list
    // of 5 in 8 places passes, and its last 3 places are never looked at.
    if (size < 0 || size > capacity)
      return Fail(sizeValue.offset, "the list's _size " + std::to_string(size) + " is outside its " +
                                        std::to_string(capacity) + " places");
    if (!Spend(static_cast<uint64_t>(size) * sizeof(std::string), v.offset)) return false;
    out.assign(static_cast<size_t>(size), std::string());
    if (!items) return true;
    return EachPlace(*items, size, [&](int32_t i, const nrbf::Value* e) {
      // Null is allowed in the spare places but not among the first `size` entries, since the
      // field's plain strings have no way to hold it.
      if (!e) return Fail(itemsValue.offset, "entry " + std::to_string(i) + " of the list is null");
      return TakeString(*e, out[static_cast<size_t>(i)], "a string entry in the list");
    });
  }

  // Null is refused here, as for the other plain values, and `present` is left alone. The value is
  // in the low 32 bits: 0xFFFFFFFF gives -1.
  bool Take(const nrbf::Value& v, int32_t& out, bool&) {
    if (!Primitive(v, PrimitiveType::Int32, "an Int32 value")) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(v.bits));
    return true;
  }
  bool Take(const nrbf::Value& v, int64_t& out, bool&) {
    if (!Primitive(v, PrimitiveType::Int64, "an Int64 value")) return false;
    out = static_cast<int64_t>(v.bits);
    return true;
  }
  bool Take(const nrbf::Value& v, float& out, bool&) {
    if (!Primitive(v, PrimitiveType::Single, "a Single value")) return false;
    // The bits are reinterpreted, not converted: 0x3F800000 gives 1.0 and not 1065353216.
    out = std::bit_cast<float>(static_cast<uint32_t>(v.bits));
    return true;
  }
  bool Take(const nrbf::Value& v, bool& out, bool&) {
    if (!Primitive(v, PrimitiveType::Boolean, "a Boolean value")) return false;
    out = v.bits != 0;
    return true;
  }
  bool Take(const nrbf::Value& v, Text& out, bool&) {
    // For a text, null is a value of its own: the field is cleared but still counts as present,
    // unlike a null array.
    if (v.kind == nrbf::Value::Kind::Null) {
      out.reset();
      return true;
    }
    std::string s;
    if (!TakeString(v, s, "a string or null")) return false;
    out = std::move(s);
    return true;
  }
};

}  // namespace

// The constructor uses the state only to size the buffer and Run writes it, so both are given the
// same one.
std::vector<uint8_t> EncodePlayerData(const SavedState& state) { return Encoder(state).Run(state); }

DecodeResult DecodePlayerData(std::span<const uint8_t> bytes) {
  DecodeResult r;
  // A false result means only that the quick decoder did not take the file, not that it is
  // damaged. The graph decoder then starts with a fresh result, so nothing half filled in here is
  // carried over, and it supplies the status and message.
  if (DecodeOwnLayout(bytes, SaveFileHead(), r.data)) {
    r.status = DecodeResult::Status::Ok;
    return r;
  }
  return DecodePlayerDataThroughGraph(bytes);
}

DecodeResult DecodePlayerDataThroughGraph(std::span<const uint8_t> bytes) {
  DecodeResult r;
  nrbf::ParseResult parsed = nrbf::ParseGraph(bytes);
  if (!parsed.ok) {
    r.status = DecodeResult::Status::Damaged;
    r.error = parsed.error + " (at byte " + std::to_string(parsed.errorOffset) + ")";
    return r;
  }
  const nrbf::Graph& g = parsed.graph;
  const nrbf::Object& root = *g.Find(g.rootId);
  // The kind is tested first because `classIndex` is used as an index only for a class object.
  if (root.kind != nrbf::Object::Kind::Class ||
      g.classes[static_cast<size_t>(root.classIndex)].name != kRecordClass) {
    r.status = DecodeResult::Status::OtherClass;
    r.className = ObjectTypeName(g, root);
    return r;
  }
  Decoder decoder(bytes, g, root);
  if (!decoder.Run(r.data)) {
    r.status = DecodeResult::Status::Damaged;
    r.error = decoder.error;
    // Fields read before the fault are thrown away, so a damaged file never yields a partly filled
    // state.
    r.data = PlayerData{};
    return r;
  }
  r.status = DecodeResult::Status::Ok;
  return r;
}

}  // namespace vantorel
