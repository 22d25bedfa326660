#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/Utf8.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vantorel::nrbf {

int ClassInfo::MemberIndex(std::string_view member) const {
  for (size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return static_cast<int>(i);
  return -1;
}

uint64_t PrimitiveElement(std::span<const uint8_t> bytes, const Object& array, int32_t i) {
  const int size = PrimitiveSize(array.elementType);
  const size_t at = array.dataOffset + static_cast<size_t>(i) * static_cast<size_t>(size);
  uint64_t v = 0;
  for (int k = 0; k < size; ++k) v |= static_cast<uint64_t>(bytes[at + static_cast<size_t>(k)]) << (8 * k);
  return v;
}


namespace {

constexpr int kMaxDepth = 32;

std::string RecordName(uint8_t code) {
  switch (code) {
    case 0:
      return "header";
    case 1:
      return "ClassWithId";
    case 2:
      return "SystemClassWithMembers";
    case 3:
      return "ClassWithMembers";
    case 4:
      return "SystemClassWithMembersAndTypes";
    case 5:
      return "ClassWithMembersAndTypes";
    case 6:
      return "BinaryObjectString";
    case 7:
      return "BinaryArray";
    case 8:
      return "MemberPrimitiveTyped";
    case 9:
      return "MemberReference";
    case 10:
      return "ObjectNull";
    case 11:
      return "MessageEnd";
    case 12:
      return "BinaryLibrary";
    case 13:
      return "ObjectNullMultiple256";
    case 14:
      return "ObjectNullMultiple";
    case 15:
      return "ArraySinglePrimitive";
    case 16:
      return "ArraySingleObject";
    case 17:
      return "ArraySingleString";
    case 21:
      return "MethodCall";
    case 22:
      return "MethodReturn";
    default:
      return "unknown";
  }
}

std::string RecordLabel(uint8_t code) {
  return "record type " + std::to_string(code) + " (" + RecordName(code) + ")";
}

class Parser {
 public:
  explicit Parser(std::span<const uint8_t> bytes) : b_(bytes) {}

  ParseResult Run() {
    ParseResult r;
    g_.objects.reserve(b_.size() / 32);  // about one object per 32 bytes in a save
    if (Stream()) {
      r.ok = true;
      r.graph = std::move(g_);
    } else {
      r.error = error_;
      r.errorOffset = errorAt_;
    }
    return r;
  }

 private:
  enum class Slot { Member, StringElement, ObjectElement };

  std::span<const uint8_t> b_;
  size_t pos_ = 0;
  Graph g_;
  std::unordered_map<int32_t, int> metadata_;     // id of a class record that carries member info -> class
  std::vector<std::pair<int32_t, size_t>> refs_;  // every reference and where it stands
  std::string error_;
  size_t errorAt_ = 0;

  size_t Left() const { return b_.size() - pos_; }

  bool Fail(size_t at, std::string message) {
    if (error_.empty()) {
      error_ = std::move(message);
      errorAt_ = at;
    }
    return false;
  }

  bool Need(size_t n, const char* what) {
    if (Left() < n) return Fail(pos_, std::string("the file ends inside ") + what);
    return true;
  }

  bool Raw(size_t n, uint64_t& v, const char* what) {
    if (!Need(n, what)) return false;
    v = 0;
    for (size_t k = 0; k < n; ++k) v |= static_cast<uint64_t>(b_[pos_ + k]) << (8 * k);
    pos_ += n;
    return true;
  }

  bool U8(uint8_t& v, const char* what) {
    if (!Need(1, what)) return false;
    v = b_[pos_++];
    return true;
  }

  bool I32(int32_t& v, const char* what) {
    uint64_t raw;
    if (!Raw(4, raw, what)) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(raw));
    return true;
  }

  // A count that must not be negative and whose items, at `minBytesEach` bytes at least, fit in what is left.
  bool Count(int32_t& n, size_t minBytesEach, const char* what) {
    const size_t at = pos_;
    if (!I32(n, what)) return false;
    if (n < 0) return Fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
    if (static_cast<uint64_t>(n) * minBytesEach > Left())
      return Fail(at, std::string(what) + " " + std::to_string(n) + " is more than the " +
                          std::to_string(Left()) + " bytes left can hold");
    return true;
  }

  bool Lps(std::string_view& s, const char* what) {
    const size_t at = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t byte;
      if (!U8(byte, what)) return false;
      if (i == 4) {
        if (byte & 0x80)
          return Fail(at, std::string("the length prefix of ") + what + " runs past five bytes");
        if (byte > 0x07)
          return Fail(at, std::string("the length prefix of ") + what + " is above 2147483647");
      }
      length |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
      if (!(byte & 0x80)) break;
    }
    if (length > Left())
      return Fail(at, std::string(what) + " of " + std::to_string(length) +
                          " bytes runs past the end of the file (" + std::to_string(Left()) + " bytes left)");
    const auto body = b_.subspan(pos_, length);
    size_t bad = 0;
    if (!ValidUtf8(body, &bad)) return Fail(pos_ + bad, std::string("invalid UTF-8 in ") + what);
    s = std::string_view(reinterpret_cast<const char*>(body.data()), body.size());
    pos_ += length;
    return true;
  }

  bool PrimitiveCode(PrimitiveType& t, const char* what) {
    uint8_t code;
    if (!U8(code, what)) return false;
    if (!IsValuePrimitive(code))
      return Fail(pos_ - 1,
                  "primitive type code " + std::to_string(code) + " is not a value type, in " + what);
    t = static_cast<PrimitiveType>(code);
    return true;
  }

  bool PrimitiveValue(PrimitiveType t, Value& v) {
    v.kind = Value::Kind::Primitive;
    v.type = t;
    v.offset = pos_;
    if (const int size = PrimitiveSize(t); size > 0)
      return Raw(static_cast<size_t>(size), v.bits, "a primitive value");
    if (t == PrimitiveType::Char) {
      if (!Need(1, "a character")) return false;
      const size_t n = Utf8SequenceLength(b_.data() + pos_, Left());
      if (n == 0) return Fail(pos_, "invalid UTF-8 in a character");
      v.bits = 0;
      for (size_t k = 0; k < n; ++k) v.bits = (v.bits << 8) | b_[pos_ + k];
      pos_ += n;
      return true;
    }
    std::string_view text;  // Decimal travels as its text
    return Lps(text, "a decimal value");
  }

  bool NewObject(int32_t id, size_t at, Object*& out) {
    if (id == 0) return Fail(at, RecordLabel(b_[at]) + " has object id 0");
    auto [it, inserted] = g_.objects.try_emplace(id);
    if (!inserted) return Fail(at, "object id " + std::to_string(id) + " is defined twice");
    it->second.offset = at;
    out = &it->second;  // stays valid: map nodes never move
    return true;
  }

  bool Header() {
    uint8_t code;
    if (!U8(code, "the header")) return false;
    if (code != 0)
      return Fail(0, "not a serialization stream: it starts with " + RecordLabel(code) + ", not the header");
    int32_t headerId, major, minor;
    if (!I32(g_.rootId, "the header") || !I32(headerId, "the header") || !I32(major, "the header") ||
        !I32(minor, "the header"))
      return false;
    if (major != 1 || minor != 0)
      return Fail(9,
                  "format version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0");
    if (g_.rootId == 0) return Fail(1, "the header names no root object (id 0)");
    return true;
  }

  bool Library(size_t at) {
    int32_t id;
    std::string_view name;
    if (!I32(id, "a library record") || !Lps(name, "a library name")) return false;
    if (!g_.libraries.emplace(id, name).second)
      return Fail(at, "library id " + std::to_string(id) + " is defined twice");
    return true;
  }

  bool KnownLibrary(int32_t id, size_t at, std::string_view className) {
    if (g_.libraries.count(id)) return true;
    return Fail(at, "class " + std::string(className) + " names library " + std::to_string(id) +
                        ", which no earlier record defines");
  }

  // The binary type and its additional info, for a member or a BinaryArray's elements.
  bool TypeCode(BinaryType& t) {
    uint8_t code;
    if (!U8(code, "member types")) return false;
    if (code > 7) return Fail(pos_ - 1, "binary type code " + std::to_string(code) + " is out of range");
    t = static_cast<BinaryType>(code);
    return true;
  }

  bool TypeInfo(MemberType& mt) {
    switch (mt.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return PrimitiveCode(mt.primitive, "member type info");
      case BinaryType::SystemClass:
        return Lps(mt.className, "a class name");
      case BinaryType::Class: {
        const size_t at = pos_;
        int32_t lib;
        if (!Lps(mt.className, "a class name") || !I32(lib, "member type info")) return false;
        return KnownLibrary(lib, at, mt.className);
      }
      default:
        return true;
    }
  }

  bool ClassRecord(RecordType type, size_t at, int depth, int32_t& id) {
    ClassInfo ci;
    ci.system = type == RecordType::SystemClassWithMembersAndTypes;
    ci.offset = at;
    int32_t count;
    if (!I32(id, "a class record") || !Lps(ci.name, "a class name") || !Count(count, 2, "member count"))
      return false;
    ci.memberNames.resize(static_cast<size_t>(count));
    ci.memberTypes.resize(static_cast<size_t>(count));
    for (auto& name : ci.memberNames)
      if (!Lps(name, "a member name")) return false;
    std::vector<std::string_view> sorted = ci.memberNames;
    std::sort(sorted.begin(), sorted.end());
    if (auto dup = std::adjacent_find(sorted.begin(), sorted.end()); dup != sorted.end())
      return Fail(at, "class " + std::string(ci.name) + " names member " + std::string(*dup) + " twice");
    for (auto& mt : ci.memberTypes)
      if (!TypeCode(mt.binary)) return false;
    for (auto& mt : ci.memberTypes)
      if (!TypeInfo(mt)) return false;
    if (!ci.system) {
      if (!I32(ci.libraryId, "a class record") || !KnownLibrary(ci.libraryId, at, ci.name)) return false;
    }
    Object* o;
    if (!NewObject(id, at, o)) return false;
    o->kind = Object::Kind::Class;
    o->classIndex = static_cast<int>(g_.classes.size());
    metadata_[id] = o->classIndex;
    g_.classes.push_back(std::move(ci));
    return ClassValues(*o, depth);
  }

  bool ClassWithId(size_t at, int depth, int32_t& id) {
    int32_t metadataId;
    if (!I32(id, "a ClassWithId record") || !I32(metadataId, "a ClassWithId record")) return false;
    auto meta = metadata_.find(metadataId);
    if (meta == metadata_.end())
      return Fail(at, "object " + std::to_string(id) + " refers to class metadata " +
                          std::to_string(metadataId) + ", which no earlier class record defines");
    Object* o;
    if (!NewObject(id, at, o)) return false;
    o->kind = Object::Kind::Class;
    o->classIndex = meta->second;
    return ClassValues(*o, depth);
  }

  bool ClassValues(Object& o, int depth) {
    const size_t n = g_.classes[static_cast<size_t>(o.classIndex)].memberTypes.size();
    if (n > Left())
      return Fail(pos_, "the " + std::to_string(n) + " member values of class " +
                            std::string(g_.classes[static_cast<size_t>(o.classIndex)].name) +
                            " cannot fit in the " + std::to_string(Left()) + " bytes left");
    o.members.resize(n);
    for (size_t i = 0; i < n; ++i) {
      // Copied: nested class records may grow the class table.
      const MemberType mt = g_.classes[static_cast<size_t>(o.classIndex)].memberTypes[i];
      if (mt.binary == BinaryType::Primitive) {
        if (!PrimitiveValue(mt.primitive, o.members[i])) return false;
      } else {
        ArrayEntry e;
        if (!SlotRecord(Slot::Member, depth, 1, e)) return false;
        o.members[i] = e.value;
      }
    }
    return true;
  }

  bool PrimitiveArrayData(Object& o, PrimitiveType t, int32_t length, size_t at) {
    o.elementType = t;
    o.length = length;
    o.dataOffset = pos_;
    if (const int size = PrimitiveSize(t); size > 0) {
      const uint64_t need = static_cast<uint64_t>(length) * static_cast<uint64_t>(size);
      if (need > Left())
        return Fail(at, "an array of " + std::to_string(length) + " " + std::string(PrimitiveName(t)) +
                            " values needs " + std::to_string(need) + " bytes, but only " +
                            std::to_string(Left()) + " are left");
      pos_ += static_cast<size_t>(need);
      return true;
    }
    if (static_cast<uint64_t>(length) > Left())
      return Fail(at, "an array of " + std::to_string(length) + " values cannot fit in the " +
                          std::to_string(Left()) + " bytes left");
    for (int32_t i = 0; i < length; ++i) {
      Value v;
      if (!PrimitiveValue(t, v)) return false;
    }
    return true;
  }

  bool ArrayElements(Object& o, int32_t length, Slot slot, int depth) {
    o.length = length;
    int32_t filled = 0;
    while (filled < length) {
      ArrayEntry e;
      if (!SlotRecord(slot, depth, length - filled, e)) return false;
      filled += e.count;
      if (e.value.kind == Value::Kind::Null && !o.entries.empty() &&
          o.entries.back().value.kind == Value::Kind::Null)
        o.entries.back().count += e.count;
      else
        o.entries.push_back(e);
    }
    return true;
  }

  bool BinaryArray(size_t at, int depth, int32_t& id) {
    uint8_t arrayType;
    int32_t rank;
    if (!I32(id, "a BinaryArray record") || !U8(arrayType, "a BinaryArray record")) return false;
    if (arrayType > 5)
      return Fail(pos_ - 1, "binary array type " + std::to_string(arrayType) + " is out of range");
    if (!Count(rank, 4, "array rank")) return false;
    if (rank == 0) return Fail(pos_ - 4, "array rank 0");
    uint64_t places = 1;
    for (int32_t r = 0; r < rank; ++r) {
      int32_t n;
      if (!Count(n, 0, "array length")) return false;
      places = std::min<uint64_t>(places * static_cast<uint64_t>(n), uint64_t{1} << 32);
    }
    if (places > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return Fail(at, "an array of more than 2147483647 places");
    const auto kind = static_cast<BinaryArrayType>(arrayType);
    if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
        kind == BinaryArrayType::RectangularOffset) {
      for (int32_t r = 0; r < rank; ++r) {
        int32_t lower;
        if (!I32(lower, "array lower bounds")) return false;
      }
    }
    MemberType element;
    if (!TypeCode(element.binary) || !TypeInfo(element)) return false;
    Object* o;
    if (!NewObject(id, at, o)) return false;
    const bool plain = kind == BinaryArrayType::Single && rank == 1;
    const auto length = static_cast<int32_t>(places);
    if (element.binary == BinaryType::Primitive) {
      o->kind = plain ? Object::Kind::PrimitiveArray : Object::Kind::OtherArray;
      return PrimitiveArrayData(*o, element.primitive, length, at);
    }
    const bool strings = element.binary == BinaryType::String;
    o->kind = !plain    ? Object::Kind::OtherArray
              : strings ? Object::Kind::StringArray
                        : Object::Kind::ObjectArray;
    return ArrayElements(*o, length, strings ? Slot::StringElement : Slot::ObjectElement, depth);
  }

  // An object record, its type byte at `at` already read.
  bool ObjectRecord(RecordType type, size_t at, int depth, int32_t& id) {
    switch (type) {
      case RecordType::BinaryObjectString: {
        std::string_view text;
        if (!I32(id, "a string record") || !Lps(text, "a string")) return false;
        Object* o;
        if (!NewObject(id, at, o)) return false;
        o->kind = Object::Kind::String;
        o->text = text;
        return true;
      }
      case RecordType::ClassWithId:
        return ClassWithId(at, depth, id);
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes:
        return ClassRecord(type, at, depth, id);
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembers:
        return Fail(at, RecordLabel(static_cast<uint8_t>(type)) +
                            ": class records without member types are not supported");
      case RecordType::ArraySinglePrimitive: {
        int32_t length;
        PrimitiveType t;
        if (!I32(id, "an array record") || !Count(length, 0, "array length") ||
            !PrimitiveCode(t, "an array record"))
          return false;
        Object* o;
        if (!NewObject(id, at, o)) return false;
        o->kind = Object::Kind::PrimitiveArray;
        return PrimitiveArrayData(*o, t, length, at);
      }
      case RecordType::ArraySingleString:
      case RecordType::ArraySingleObject: {
        int32_t length;
        if (!I32(id, "an array record") || !Count(length, 0, "array length")) return false;
        Object* o;
        if (!NewObject(id, at, o)) return false;
        const bool strings = type == RecordType::ArraySingleString;
        o->kind = strings ? Object::Kind::StringArray : Object::Kind::ObjectArray;
        return ArrayElements(*o, length, strings ? Slot::StringElement : Slot::ObjectElement, depth);
      }
      case RecordType::BinaryArray:
        return BinaryArray(at, depth, id);
      default:
        return Fail(at, RecordLabel(static_cast<uint8_t>(type)) + " is not an object record");
    }
  }

  static bool IsObjectRecord(uint8_t code) { return (code >= 1 && code <= 7) || (code >= 15 && code <= 17); }

  // The record that fills one member or one array place (or a run of places).
  bool SlotRecord(Slot slot, int depth, int32_t placesLeft, ArrayEntry& out) {
    const char* what = slot == Slot::Member ? "a member value" : "an array element";
    for (;;) {
      const size_t at = pos_;
      uint8_t code;
      if (!U8(code, what)) return false;
      const auto type = static_cast<RecordType>(code);
      out.value = Value{};
      out.value.offset = at;
      out.count = 1;
      switch (type) {
        case RecordType::BinaryLibrary:
          if (slot == Slot::StringElement) break;
          if (!Library(at)) return false;
          continue;
        case RecordType::ObjectNull:
          return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (slot == Slot::Member) break;
          int32_t n;
          if (type == RecordType::ObjectNullMultiple256) {
            uint8_t small;
            if (!U8(small, "a null run")) return false;
            n = small;
          } else if (!I32(n, "a null run")) {
            return false;
          }
          if (n <= 0) return Fail(at, "a null run of " + std::to_string(n));
          if (n > placesLeft)
            return Fail(at, "a null run of " + std::to_string(n) + " goes past the end of its array (" +
                                std::to_string(placesLeft) + " places left)");
          out.count = n;
          return true;
        }
        case RecordType::MemberReference: {
          if (!I32(out.value.ref, "a reference")) return false;
          if (out.value.ref == 0) return Fail(at, "a reference to object id 0");
          out.value.kind = Value::Kind::Ref;
          refs_.emplace_back(out.value.ref, at);
          return true;
        }
        case RecordType::MemberPrimitiveTyped: {
          if (slot == Slot::StringElement) break;
          PrimitiveType t;
          if (!PrimitiveCode(t, "a typed primitive")) return false;
          const bool ok = PrimitiveValue(t, out.value);
          out.value.offset = at;
          return ok;
        }
        default:
          if (!IsObjectRecord(code)) break;
          if (slot == Slot::StringElement && type != RecordType::BinaryObjectString) break;
          if (type != RecordType::BinaryObjectString && depth + 1 > kMaxDepth)
            return Fail(at, "records nested deeper than " + std::to_string(kMaxDepth));
          out.value.kind = Value::Kind::Ref;
          return ObjectRecord(type, at, depth + 1, out.value.ref);
      }
      return Fail(at, RecordLabel(code) +
                          (code > 22 || RecordName(code) == "unknown" ? " is out of range" : "") + " where " +
                          what + (slot == Slot::StringElement ? " of a string array" : "") + " was expected");
    }
  }

  bool Stream() {
    if (!Header()) return false;
    for (;;) {
      const size_t at = pos_;
      uint8_t code;
      if (!U8(code, "the record list (there is no end record)")) return false;
      const auto type = static_cast<RecordType>(code);
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        if (!Library(at)) return false;
        continue;
      }
      if (IsObjectRecord(code)) {
        int32_t id;
        if (!ObjectRecord(type, at, 0, id)) return false;
        continue;
      }
      if (code == 0) return Fail(at, "a second header");
      if (RecordName(code) == "unknown") return Fail(at, RecordLabel(code) + " is out of range");
      return Fail(at, RecordLabel(code) + " is out of place between objects");
    }
    if (pos_ != b_.size()) return Fail(pos_, std::to_string(Left()) + " bytes follow the end record");
    for (const auto& [id, at] : refs_)
      if (!g_.objects.count(id))
        return Fail(at, "a reference to object " + std::to_string(id) + ", which the file never defines");
    if (!g_.objects.count(g_.rootId))
      return Fail(1, "the root object " + std::to_string(g_.rootId) + " is missing");
    return true;
  }
};

}  // namespace

ParseResult ParseGraph(std::span<const uint8_t> bytes) { return Parser(bytes).Run(); }

}  // namespace vantorel::nrbf
