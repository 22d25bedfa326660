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
  size_t offset = 0;                // where its record starts
  std::string_view text;            // String: valid UTF-8, pointing into the input
  PrimitiveType elementType{};      // PrimitiveArray
  int32_t length = 0;               // arrays: number of places
  size_t dataOffset = 0;            // PrimitiveArray of a fixed-size type: where the values start
  std::vector<ArrayEntry> entries;  // StringArray, ObjectArray, OtherArray of records; null runs merged
  int classIndex = -1;              // Class: index into Graph::classes
  std::vector<Value> members;       // Class: one per member of its class, in the class's order
};

struct Graph {
  int32_t rootId = 0;
  std::unordered_map<int32_t, Object> objects;
  std::vector<ClassInfo> classes;
  std::unordered_map<int32_t, std::string_view> libraries;

  const Object* Find(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
  }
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
