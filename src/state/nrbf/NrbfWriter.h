#pragma once
// Appends MS-NRBF records to a byte buffer. Knows the record layouts, not the object graph.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "state/nrbf/NrbfFormat.h"

namespace vantorel::nrbf {

class Writer {
 public:
  const std::vector<uint8_t>& Bytes() const { return out_; }
  std::vector<uint8_t> Take() { return std::move(out_); }

  void U8(uint8_t v) { out_.push_back(v); }
  void Record(RecordType t) { U8(static_cast<uint8_t>(t)); }
  void Binary(BinaryType t) { U8(static_cast<uint8_t>(t)); }
  void Primitive(PrimitiveType t) { U8(static_cast<uint8_t>(t)); }
  void I32(int32_t v);
  void I64(int64_t v);
  void F32(float v);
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
  std::vector<uint8_t> out_;
};

}  // namespace vantorel::nrbf
