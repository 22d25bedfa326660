#pragma once
// Appends MS-NRBF records to a byte buffer. Knows the record layouts, not the object graph.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "state/nrbf/NrbfFormat.h"

namespace vantorel::nrbf {

// Writes into one buffer set aside up front (the size given, or more as needed) by moving a count along it.
class Writer {
 public:
  Writer() = default;
  explicit Writer(size_t reserve) { out_.resize(reserve); }

  // What is written so far (the room set aside beyond it is dropped, to be set aside again on the next write).
  const std::vector<uint8_t>& Bytes() const {
    out_.resize(size_);
    return out_;
  }
  std::vector<uint8_t> Take() {
    out_.resize(size_);
    size_ = 0;
    return std::move(out_);
  }

  void U8(uint8_t v) { *Room(1) = v; }
  // Bytes written before, as they are.
  void Raw(std::span<const uint8_t> bytes);
  void Record(RecordType t) { U8(static_cast<uint8_t>(t)); }
  void Binary(BinaryType t) { U8(static_cast<uint8_t>(t)); }
  void Primitive(PrimitiveType t) { U8(static_cast<uint8_t>(t)); }
  void I32(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
  void I64(int64_t v) { Le(static_cast<uint64_t>(v), 8); }
  void F32(float v);
  // n values as the file holds them, little-endian, one after another.
  void I32s(const int32_t* v, size_t n);
  void F32s(const float* v, size_t n);
  // A length-prefixed UTF-8 string: the byte length in 7-bit groups, low group first.
  void Lps(std::string_view s);

  void Header(int32_t rootId, int32_t headerId);
  void Library(int32_t id, std::string_view name);
  void String(int32_t id, std::string_view value);
  void Reference(int32_t id);
  // A run of nulls in an array, as .NET writes it: one ObjectNull, or a counted run.
  void Nulls(int32_t count);
  void End() { Record(RecordType::MessageEnd); }

 private:
  mutable std::vector<uint8_t> out_;  // its size is the room set aside; the first size_ bytes are written
  size_t size_ = 0;

  // n more bytes at the end, to be filled.
  uint8_t* Room(size_t n) {
    if (out_.size() - size_ < n) out_.resize(std::max({out_.capacity(), 2 * out_.size(), size_ + n + 1024}));
    uint8_t* p = out_.data() + size_;
    size_ += n;
    return p;
  }
  void Le(uint64_t v, size_t n) {
    uint8_t* p = Room(n);
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
};

}  // namespace vantorel::nrbf
