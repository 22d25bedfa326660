#pragma once
// Reads an MS-NRBF stream into a graph of records without creating any type by name. Every length and count
// is checked against the bytes left, nesting is bounded, and ids are checked, so that any input either parses
// or fails with a reason and a byte offset, at a cost of a small multiple of its size.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/nrbf/NrbfFormat.h"

namespace vantorel::nrbf {

struct Value {
  enum class Kind : uint8_t { Null, Primitive, Ref };
  Kind kind = Kind::Null;
  PrimitiveType type{};  // Primitive
  uint64_t bits = 0;     // Primitive: the little-endian value, zero-extended; a Char's UTF-8 bytes
  int32_t ref = 0;       // Ref: an object id
  size_t offset = 0;     // where the value or its record starts
};

struct MemberType {
  BinaryType binary{};
  PrimitiveType primitive{};   // Primitive and PrimitiveArray
  std::string_view className;  // SystemClass and Class
};

struct ClassInfo {
  std::string_view name;
  std::vector<std::string_view> memberNames;
  std::vector<MemberType> memberTypes;
  bool system = false;
  int32_t libraryId = 0;
  size_t offset = 0;

  int MemberIndex(std::string_view member) const;  // -1 if the class has no such member
};

// A stretch of an array of records: one value, or a run of `count` nulls.
struct ArrayEntry {
  Value value;
  int32_t count = 1;
};

struct Object {
  enum class Kind : uint8_t { String, PrimitiveArray, StringArray, ObjectArray, Class, OtherArray };
  Kind kind = Kind::String;
  size_t offset = 0;                      // where its record starts
  std::string_view text;                  // String: valid UTF-8, pointing into the input
  PrimitiveType elementType{};            // PrimitiveArray
  int32_t length = 0;                     // arrays: number of places
  size_t dataOffset = 0;                  // PrimitiveArray of a fixed-size type: where the values start
  std::span<const ArrayEntry> entries;    // StringArray, ObjectArray, OtherArray of records; null runs merged
  int classIndex = -1;                    // Class: index into Graph::classes
  std::span<const Value> members;         // Class: one per member of its class, in the class's order
};

// The objects and what they hold live in a few arrays sized from the file, not one allocation per object.
// Move-only: the objects' spans point into the graph's own arrays.
struct Graph {
  Graph() = default;
  Graph(Graph&&) = default;
  Graph& operator=(Graph&&) = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  int32_t rootId = 0;
  std::vector<std::pair<int32_t, Object>> objects;  // by id, in file order
  std::vector<ClassInfo> classes;
  std::unordered_map<int32_t, std::string_view> libraries;

  const Object* Find(int32_t id) const {
    const int32_t at = IndexOf(id);
    return at < 0 ? nullptr : &objects[static_cast<size_t>(at)].second;
  }
  // Index into objects, or -1.
  int32_t IndexOf(int32_t id) const {
    if (id > 0 && static_cast<size_t>(id) < denseIndex.size()) return denseIndex[static_cast<size_t>(id)] - 1;
    const auto it = sparseIndex.find(id);
    return it == sparseIndex.end() ? -1 : it->second;
  }

  // The arena and the id index, filled by the parser.
  std::vector<Value> values;
  std::vector<ArrayEntry> entryArena;
  std::vector<int32_t> denseIndex;                   // small positive ids (as writers number them): index + 1
  std::unordered_map<int32_t, int32_t> sparseIndex;  // any other id
};

struct ParseResult {
  bool ok = false;
  Graph graph;
  std::string error;
  size_t errorOffset = 0;
};

// The graph's views point into `bytes`, which must outlive it. Every reference in it names an object it
// holds.
ParseResult ParseGraph(std::span<const uint8_t> bytes);

// Element i of a primitive array of a fixed-size type, zero-extended.
uint64_t PrimitiveElement(std::span<const uint8_t> bytes, const Object& array, int32_t i);

// Returns false and the offset of the first bad byte unless the bytes are well-formed UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF).


}  // namespace vantorel::nrbf
