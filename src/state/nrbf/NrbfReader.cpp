/*
 * Decodes a .NET binary-formatter stream in one forward pass into a Graph of objects, classes and
 * libraries whose names and strings are views into the input. Run reads the header, then the
 * record list; ObjectRecord handles one object and descends through ClassValues or ArrayElements
 * into SlotRecord, which calls ObjectRecord again for an object nested in a member or array place.
 * The shared state is the read position, the growing graph and the first error, and a false return
 * from any reader stops the whole parse. References may point forward, so they are collected on
 * the way and checked after the end record. Only then does Seal give each object its spans,
 * because the tables behind them can still move while records are being read.
 */
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/Utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace vantorel::nrbf {

// Compares names exactly, in a linear scan. The parser refuses a class that repeats a member name,
// so the first match is the only one, and its index also fits Object::members, which keeps the
// same order.
int ClassInfo::MemberIndex(std::string_view member) const {
  for (size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return static_cast<int>(i);
  return -1;
}

// Nothing is checked here: `i` must lie in 0 to length - 1, and `bytes` must be the same input the
// array was parsed from, since dataOffset counts from its start.
uint64_t PrimitiveElement(std::span<const uint8_t> bytes, const Object& array, int32_t i) {
  const int size = PrimitiveSize(array.elementType);
  const size_t at = array.dataOffset + static_cast<size_t>(i) * static_cast<size_t>(size);
  uint64_t v = 0;
  // Puts the lowest byte first whatever the host's byte order: for a two-byte type the bytes 34 12
  // give 0x1234. Signed values are not sign-extended, so the caller narrows them to the element
  // type first.
  for (int k = 0; k < size; ++k) v |= static_cast<uint64_t>(bytes[at + static_cast<size_t>(k)]) << (8 * k);
  return v;
}


namespace {

// Nested records recurse on the native stack, so this bounds how much stack an input can use. A
// top-level object has depth 0, and one at depth 32 is the deepest accepted.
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
    // SlotRecord and Stream compare against this exact text to tell a code with no record type
    // from one that is merely misplaced, so it can't be reworded here alone.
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
    // A save has about one object, and one array place, per 28 bytes (an entry's text of about 20 characters in
    // its record); a class has a few dozen members in all. The rest grows as needed: scratch sized from the file
    // alone was ten times the file, which a decode of a large save then faulted in page by page.
    g_.objects.reserve(b_.size() / 28 + 8);
    spans_.reserve(b_.size() / 28 + 8);
    g_.values.reserve(64);
    g_.entryArena.reserve(b_.size() / 28 + 8);
    // Every object record takes six bytes at least, so no id a writer numbers from 1 goes past a sixth of the
    // file: the dense index covers those, grown as the ids come.
    denseLimit_ = b_.size() / 6 + 2;
    // Zero marks a free id, which is why the index holds an object's position plus one. The table
    // starts at 1024 ids at most, so a large file with few objects doesn't pay for its full limit.
    g_.denseIndex.assign(std::min<size_t>(denseLimit_, 1024), 0);
    if (Stream()) {
      // Must come after Stream, when no more values or entries will be added.
      Seal();
      r.ok = true;
      // Moving the vectors hands over their buffers, so the spans Seal has just set still point at
      // the right elements.
      r.graph = std::move(g_);
    } else {
      r.error = error_;
      r.errorOffset = errorAt_;
    }
    return r;
  }

 private:
  // What a record is being read for. It decides what SlotRecord accepts: null runs only in arrays,
  // and libraries and typed primitives anywhere but in a string array.
  enum class Slot { Member, StringElement, ObjectElement };

  // Where an object's members (in values) or entries (in entryArena) are, until the arena stops growing.
  struct Span {
    uint32_t first = 0, count = 0;
    bool metadata = false;  // a class record that carries member info, which ClassWithId may refer to
  };

  std::span<const uint8_t> b_;
  size_t pos_ = 0;
  Graph g_;
  std::vector<Span> spans_;                       // one per object
  std::vector<ArrayEntry> pending_;               // the entries of the arrays being read, innermost last
  size_t denseLimit_ = 0;                         // ids below this may use the dense index
  // Only MemberReference records go in here; an object written in place is defined by the time its
  // slot is filled and needs no later check.
  std::vector<std::pair<int32_t, size_t>> refs_;  // every reference and where it stands
  std::vector<uint32_t> nameTable_;               // RepeatedName's, kept between class records
  std::string error_;
  size_t errorAt_ = 0;

  // Can't wrap, since pos_ moves only past bytes already known to be there. Bounds checks compare
  // a size with this rather than adding it to pos_, which a huge size could overflow.
  size_t Left() const { return b_.size() - pos_; }

  // Keeps the first error only, so the innermost and most exact reason survives if a caller
  // reports again while unwinding. Returns false so that a reader can fail in one statement.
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

  // Reads `n` bytes, lowest first, and moves on only if they are all there. `n` must be at most 8,
  // or the shift would exceed the width of the result.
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
    // Goes through uint32_t so that the top bit becomes the sign: FF FF FF FF reads as -1.
    v = static_cast<int32_t>(static_cast<uint32_t>(raw));
    return true;
  }

  // A count that must not be negative and whose items, at `minBytesEach` bytes at least, fit in what is left.
  bool Count(int32_t& n, size_t minBytesEach, const char* what) {
    const size_t at = pos_;
    if (!I32(n, what)) return false;
    if (n < 0) return Fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
    // The product is taken in 64 bits, so no count can wrap it. With 4 bytes each and 12 left, a
    // count of 3 passes and 4 fails. A minimum of 0 checks the sign alone, for lengths whose cost
    // depends on an element type read later.
    if (static_cast<uint64_t>(n) * minBytesEach > Left())
      return Fail(at, std::string(what) + " " + std::to_string(n) + " is more than the " +
                          std::to_string(Left()) + " bytes left can hold");
    return true;
  }

  // Reads a string whose length comes first, seven bits to a byte, low bits first, with the top
  // bit set on all but the last: AC 02 is 44 + 2 * 128 = 300. The result is a view into the input,
  // set only once the body has been found to fit and to be valid UTF-8.
  bool Lps(std::string_view& s, const char* what) {
    const size_t at = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t byte;
      if (!U8(byte, what)) return false;
      // Four bytes have given 28 bits, so the fifth may add only three more (up to 07) for the
      // length to stay within a signed 32-bit integer. This is also what ends the loop on an
      // endless run of continuation bytes.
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

  // Fills in a value whose type is already known, either from the class or from a code just read.
  // Fixed-size types and characters end up in `bits`; a decimal is only checked, and is found
  // again through `offset`, where its length prefix starts.
  bool PrimitiveValue(PrimitiveType t, Value& v) {
    v.kind = Value::Kind::Primitive;
    v.type = t;
    v.offset = pos_;
    if (const int size = PrimitiveSize(t); size > 0)
      return Raw(static_cast<size_t>(size), v.bits, "a primitive value");
    if (t == PrimitiveType::Char) {
      if (!Need(1, "a character")) return false;
      // The character's own first bytes decide how long it is, so it takes no length prefix, and
      // zero means that no valid sequence starts here.
      const size_t n = Utf8SequenceLength(b_.data() + pos_, Left());
      if (n == 0) return Fail(pos_, "invalid UTF-8 in a character");
      v.bits = 0;
      // Packs the bytes in reading order, first byte highest, unlike the numbers: C3 A9 becomes
      // 0xC3A9.
      for (size_t k = 0; k < n; ++k) v.bits = (v.bits << 8) | b_[pos_ + k];
      pos_ += n;
      return true;
    }
    std::string_view text;  // Decimal travels as its text
    return Lps(text, "a decimal value");
  }

  // The reference lasts only until the next NewObject, which may move the table. Code that reads
  // nested records keeps the index and calls this again.
  Object& At(size_t index) { return g_.objects[index].second; }

  // Registers an object under its id before its contents are read, so that a nested record can
  // already find it and a reuse of the id inside it is caught. `at` must be the offset of the
  // record's type byte, which the error label reads back. Negative ids are accepted.
  bool NewObject(int32_t id, size_t at, size_t& index) {
    if (id == 0) return Fail(at, RecordLabel(b_[at]) + " has object id 0");
    const auto next = static_cast<int32_t>(g_.objects.size());
    // Grows at least twofold, so ids that come in rising order cost few copies, but never past
    // denseLimit_. With 1024 places and a limit of 5000, id 1500 makes it 2048, and id 4500 then
    // makes it 4501. An id at or above the limit goes to the hash map, so one huge id can't force
    // a huge table.
    if (id > 0 && static_cast<size_t>(id) >= g_.denseIndex.size() && static_cast<size_t>(id) < denseLimit_) {
      g_.denseIndex.resize(std::min(denseLimit_, std::max(2 * g_.denseIndex.size(), static_cast<size_t>(id) + 1)));
    }
    if (id > 0 && static_cast<size_t>(id) < g_.denseIndex.size()) {
      int32_t& slot = g_.denseIndex[static_cast<size_t>(id)];
      if (slot != 0) return Fail(at, "object id " + std::to_string(id) + " is defined twice");
      slot = next + 1;
    } else if (!g_.sparseIndex.emplace(id, next).second) {
      return Fail(at, "object id " + std::to_string(id) + " is defined twice");
    }
    auto& added = g_.objects.emplace_back();  // built in place: an Object is large
    added.first = id;
    added.second.offset = at;
    // Kept in step with objects, as both are reached with the same index.
    spans_.emplace_back();
    index = static_cast<size_t>(next);
    return true;
  }

  // Points every object at its part of the arena, which no longer moves.
  void Seal() {
    for (size_t i = 0; i < g_.objects.size(); ++i) {
      Object& o = At(i);
      const Span& sp = spans_[i];
      // Strings and primitive arrays keep a zero span from NewObject and so get an empty `entries`
      // here.
      if (o.kind == Object::Kind::Class)
        o.members = std::span<const Value>(g_.values).subspan(sp.first, sp.count);
      else
        o.entries = std::span<const ArrayEntry>(g_.entryArena).subspan(sp.first, sp.count);
    }
  }

  bool Header() {
    uint8_t code;
    if (!U8(code, "the header")) return false;
    if (code != 0)
      return Fail(0, "not a serialization stream: it starts with " + RecordLabel(code) + ", not the header");
    // The header id and version are read in stream order; the header id is then dropped, as
    // nothing here depends on it.
    int32_t headerId, major, minor;
    if (!I32(g_.rootId, "the header") || !I32(headerId, "the header") || !I32(major, "the header") ||
        !I32(minor, "the header"))
      return false;
    // The major version stands at offset 9, after the type byte and two four-byte ids, and the
    // root id at offset 1.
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

  // A library has to be defined before the class that names it, so this can be settled at once,
  // unlike object references, which may point forward.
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

  // Reads whatever follows a type code, which depends on that code: a primitive code, a class
  // name, or a class name and library id. The other types have nothing more, so nothing is
  // consumed for them.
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

  // A cheap hash of a name: its length and its first and last eight bytes.
  static uint64_t Mix(std::string_view name) {
    uint64_t head = 0, tail = 0;
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (name.empty()) return 0;
    std::memcpy(&head, name.data(), std::min<size_t>(8, name.size()));
    if (name.size() > 8) std::memcpy(&tail, name.data() + name.size() - 8, 8);
    const uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ name.size()) * 0xBF58476D1CE4E5B9ull;
    // The table index uses only the low bits, so the high bits are folded into them.
    return h ^ (h >> 29);
  }

  // A name that comes twice, or nullptr: one pass over an open-addressed table of their hashes.
  const std::string_view* RepeatedName(const std::vector<std::string_view>& names) {
    // The table is a power of two, so a mask can replace the remainder, and at least twice the
    // number of names, so there is always a free place to end the probing. 20 names get 64 places,
    // as 32 is below 40.
    size_t size = 16;
    while (size < 2 * names.size()) size *= 2;
    nameTable_.assign(size, 0);
    for (size_t i = 0; i < names.size(); ++i) {
      const uint64_t h = Mix(names[i]);
      for (size_t k = h & (size - 1);; k = (k + 1) & (size - 1)) {
        if (nameTable_[k] == 0) {
          // Holds the name's position plus one, since zero means free. Equal hashes prove nothing,
          // so a taken place is settled by comparing the names themselves.
          nameTable_[k] = static_cast<uint32_t>(i + 1);
          break;
        }
        if (names[nameTable_[k] - 1] == names[i]) return &names[i];
      }
    }
    return nullptr;
  }

  // Reads a class record that carries its own layout. The stream holds all the names, then all the
  // type codes, then all the extra type info, then the library id unless it is a system class, so
  // the loops can't be merged.
  bool ClassRecord(RecordType type, size_t at, int depth, int32_t& id) {
    ClassInfo ci;
    ci.system = type == RecordType::SystemClassWithMembersAndTypes;
    ci.offset = at;
    int32_t count;
    // Each member needs two bytes at least, one for its name's length and one for its type code,
    // so the count is bounded before the vectors are sized from it.
    if (!I32(id, "a class record") || !Lps(ci.name, "a class name") || !Count(count, 2, "member count"))
      return false;
    ci.memberNames.resize(static_cast<size_t>(count));
    ci.memberTypes.resize(static_cast<size_t>(count));
    for (auto& name : ci.memberNames)
      if (!Lps(name, "a member name")) return false;
    if (const std::string_view* dup = RepeatedName(ci.memberNames))
      return Fail(at, "class " + std::string(ci.name) + " names member " + std::string(*dup) + " twice");
    for (auto& mt : ci.memberTypes)
      if (!TypeCode(mt.binary)) return false;
    for (auto& mt : ci.memberTypes)
      if (!TypeInfo(mt)) return false;
    if (!ci.system) {
      if (!I32(ci.libraryId, "a class record") || !KnownLibrary(ci.libraryId, at, ci.name)) return false;
    }
    size_t o;
    if (!NewObject(id, at, o)) return false;
    At(o).kind = Object::Kind::Class;
    At(o).classIndex = static_cast<int>(g_.classes.size());
    spans_[o].metadata = true;
    // The class must be in the table before its values are read: ClassValues looks it up there,
    // and a member may itself be a ClassWithId of this same class.
    g_.classes.push_back(std::move(ci));
    return ClassValues(o, depth);
  }

  // Reads an object that borrows the layout of an earlier class record, named by that record's
  // object id. Both objects then share one classIndex, and no new ClassInfo is made.
  bool ClassWithId(size_t at, int depth, int32_t& id) {
    int32_t metadataId;
    if (!I32(id, "a ClassWithId record") || !I32(metadataId, "a ClassWithId record")) return false;
    const int32_t meta = g_.IndexOf(metadataId);
    // The id must belong to a record that carried the layout itself. The id of another ClassWithId
    // object is refused, though it has a class.
    if (meta < 0 || !spans_[static_cast<size_t>(meta)].metadata)
      return Fail(at, "object " + std::to_string(id) + " refers to class metadata " +
                          std::to_string(metadataId) + ", which no earlier class record defines");
    size_t o;
    if (!NewObject(id, at, o)) return false;
    At(o).kind = Object::Kind::Class;
    At(o).classIndex = At(static_cast<size_t>(meta)).classIndex;
    return ClassValues(o, depth);
  }

  // Indices, not references, throughout: nested records grow the object, class and value tables.
  bool ClassValues(size_t o, int depth) {
    const auto classIndex = static_cast<size_t>(At(o).classIndex);
    const size_t n = g_.classes[classIndex].memberTypes.size();
    // A member value takes one byte at least. Without this check before the resize, a few short
    // ClassWithId records naming a class with many members could claim far more memory than the
    // file's size.
    if (n > Left())
      return Fail(pos_, "the " + std::to_string(n) + " member values of class " +
                            std::string(g_.classes[classIndex].name) + " cannot fit in the " +
                            std::to_string(Left()) + " bytes left");
    const size_t first = g_.values.size();
    // Claims the whole block before reading, so the members stay side by side even though nested
    // objects append their own blocks behind it.
    g_.values.resize(first + n);
    spans_[o].first = static_cast<uint32_t>(first);
    spans_[o].count = static_cast<uint32_t>(n);
    for (size_t i = 0; i < n; ++i) {
      const MemberType mt = g_.classes[classIndex].memberTypes[i];
      if (mt.binary == BinaryType::Primitive) {
        Value v;
        if (!PrimitiveValue(mt.primitive, v)) return false;
        g_.values[first + i] = v;
      } else {
        // The slot is read into a local and stored afterwards, since a nested record may move the
        // values table while it is being read.
        ArrayEntry e;
        if (!SlotRecord(Slot::Member, depth, 1, e)) return false;
        g_.values[first + i] = e.value;
      }
    }
    return true;
  }

  // Notes where the values start and steps over them; they are not copied. `o` can be a reference
  // here because no object is added before the return. `at` serves only to place the error.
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
    // Characters and decimals vary in size, so each is decoded to check it and to find the end of
    // the array. The decoded values are thrown away.
    for (int32_t i = 0; i < length; ++i) {
      Value v;
      if (!PrimitiveValue(t, v)) return false;
    }
    return true;
  }

  // The entries gather on a stack (a nested array's on top of its parent's) and move to the arena in one
  // piece when the array ends, so that each array's entries stay together.
  bool ArrayElements(size_t o, int32_t length, Slot slot, int depth) {
    At(o).length = length;
    // Entries below this belong to the enclosing arrays and must stay as they are.
    const size_t base = pending_.size();
    int32_t filled = 0;
    while (filled < length) {
      ArrayEntry e;
      // Passes the places still open, so a null run can't carry `filled` past `length`.
      if (!SlotRecord(slot, depth, length - filled, e)) return false;
      filled += e.count;
      // Neighbouring nulls become one entry: a run of 3 and then one of 2 give a single entry with
      // count 5. The test against `base` keeps a leading null from being merged into an entry of
      // the enclosing array.
      if (e.value.kind == Value::Kind::Null && pending_.size() > base &&
          pending_.back().value.kind == Value::Kind::Null)
        pending_.back().count += e.count;
      else
        pending_.push_back(e);
    }
    spans_[o].first = static_cast<uint32_t>(g_.entryArena.size());
    spans_[o].count = static_cast<uint32_t>(pending_.size() - base);
    g_.entryArena.insert(g_.entryArena.end(), pending_.begin() + static_cast<std::ptrdiff_t>(base),
                         pending_.end());
    pending_.resize(base);
    return true;
  }

  // Reads the general array record, which can have several dimensions and lower bounds. The places
  // are kept as one flat list; the separate lengths and bounds are not stored.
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
      // Capping at 2^32 keeps the next product below 2^63, so it can't overflow, and still leaves
      // the total above the limit tested below. Lengths 3 and 4 give 12 places; a later length of
      // 0 brings even a capped total to 0.
      places = std::min<uint64_t>(places * static_cast<uint64_t>(n), uint64_t{1} << 32);
    }
    if (places > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return Fail(at, "an array of more than 2147483647 places");
    const auto kind = static_cast<BinaryArrayType>(arrayType);
    if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
        kind == BinaryArrayType::RectangularOffset) {
      // The bounds must be consumed though unused, as the element type follows them.
      for (int32_t r = 0; r < rank; ++r) {
        int32_t lower;
        if (!I32(lower, "array lower bounds")) return false;
      }
    }
    MemberType element;
    if (!TypeCode(element.binary) || !TypeInfo(element)) return false;
    size_t o;
    if (!NewObject(id, at, o)) return false;
    // Only a one-dimensional array without lower bounds gets the ordinary array kinds. The rest
    // become OtherArray, so a user of the graph doesn't take their flat list for a simple array.
    const bool plain = kind == BinaryArrayType::Single && rank == 1;
    const auto length = static_cast<int32_t>(places);
    if (element.binary == BinaryType::Primitive) {
      At(o).kind = plain ? Object::Kind::PrimitiveArray : Object::Kind::OtherArray;
      return PrimitiveArrayData(At(o), element.primitive, length, at);
    }
    const bool strings = element.binary == BinaryType::String;
    At(o).kind = !plain    ? Object::Kind::OtherArray
                 : strings ? Object::Kind::StringArray
                           : Object::Kind::ObjectArray;
    return ArrayElements(o, length, strings ? Slot::StringElement : Slot::ObjectElement, depth);
  }

  // An object record, its type byte at `at` already read.
  bool ObjectRecord(RecordType type, size_t at, int depth, int32_t& id) {
    switch (type) {
      // Each case registers the object only after its own leading fields have been read, and `id`
      // is passed back so that the slot holding the object can refer to it.
      case RecordType::BinaryObjectString: {
        std::string_view text;
        if (!I32(id, "a string record") || !Lps(text, "a string")) return false;
        size_t o;
        if (!NewObject(id, at, o)) return false;
        At(o).kind = Object::Kind::String;
        At(o).text = text;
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
        size_t o;
        if (!NewObject(id, at, o)) return false;
        At(o).kind = Object::Kind::PrimitiveArray;
        return PrimitiveArrayData(At(o), t, length, at);
      }
      case RecordType::ArraySingleString:
      case RecordType::ArraySingleObject: {
        int32_t length;
        if (!I32(id, "an array record") || !Count(length, 0, "array length")) return false;
        size_t o;
        if (!NewObject(id, at, o)) return false;
        const bool strings = type == RecordType::ArraySingleString;
        At(o).kind = strings ? Object::Kind::StringArray : Object::Kind::ObjectArray;
        return ArrayElements(o, length, strings ? Slot::StringElement : Slot::ObjectElement, depth);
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
    // Loops because a library record may stand before the record that fills the slot; it is taken
    // in without using up a place. A `break` in the switch leads to the error at the bottom.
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
          // A run of zero would leave ArrayElements no further on, and a negative one would move
          // it backwards.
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
          // PrimitiveValue set the offset to the value itself; this puts it back to the record's
          // type byte, as for the other records.
          out.value.offset = at;
          return ok;
        }
        default:
          if (!IsObjectRecord(code)) break;
          if (slot == Slot::StringElement && type != RecordType::BinaryObjectString) break;
          // Strings are exempt because they hold no records and so add no further recursion.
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
      // Kept before the type byte is read, because errors and Object::offset point at the start of
      // the record.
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
    // The end record must be the last byte of the input, so trailing data is an error rather than
    // ignored.
    if (pos_ != b_.size()) return Fail(pos_, std::to_string(Left()) + " bytes follow the end record");
    // Waits until here because an object may be defined after the first reference to it. The error
    // gives the offset of the reference, not the end of the file.
    for (const auto& [id, at] : refs_)
      if (g_.IndexOf(id) < 0)
        return Fail(at, "a reference to object " + std::to_string(id) + ", which the file never defines");
    if (g_.IndexOf(g_.rootId) < 0)
      return Fail(1, "the root object " + std::to_string(g_.rootId) + " is missing");
    return true;
  }
};

}  // namespace

ParseResult ParseGraph(std::span<const uint8_t> bytes) { return Parser(bytes).Run(); }

}  // namespace vantorel::nrbf
