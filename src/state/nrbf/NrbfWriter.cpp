/*
 * Encodes primitive values, strings and small records as bytes appended to the Writer's buffer.
 * The record methods build on the smaller ones: a type byte through Record, then I32 and Lps
 * fields, so the order of calls is the order in the file. Room counts its bytes as written at
 * once, so whoever calls it must fill them before the next call, which may also move the buffer.
 */
#include "state/nrbf/NrbfWriter.h"
#include "state/nrbf/Utf8.h"

#include <bit>
#include <cstring>
#include <string>

namespace vantorel::nrbf {

std::string_view PrimitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "unknown";
}

// An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
void Writer::Raw(std::span<const uint8_t> bytes) {
  if (!bytes.empty()) std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
}

// Copies the bit pattern, so negative zero and NaN payloads survive.
void Writer::F32(float v) { I32(static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }

void Writer::I32s(const int32_t* v, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    if (n > 0) std::memcpy(Room(4 * n), v, 4 * n);
  } else {
    for (size_t i = 0; i < n; ++i) I32(v[i]);
  }
}

void Writer::F32s(const float* v, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    if (n > 0) std::memcpy(Room(4 * n), v, 4 * n);
  } else {
    for (size_t i = 0; i < n; ++i) F32(v[i]);
  }
}

// A 32-bit length needs at most five 7-bit groups, so five bytes are set aside and the unused ones
// given back. A 300-byte text gets the prefix AC 02: k is 2 and size_ drops by 3.
void Writer::Lps(std::string_view text) {
  // A text typed at the console may hold stray bytes; a file must never hold what the reader refuses.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // Declared out here because s may point into it until the final copy.
  std::string repaired;
  std::string_view s = text;
  if (!ValidUtf8(bytes, nullptr)) {
    repaired = ToValidUtf8(text);
    s = repaired;
  }
  auto n = static_cast<uint32_t>(s.size());
  uint8_t* p = Room(5 + s.size());
  size_t k = 0;
  while (n >= 0x80) {
    p[k++] = static_cast<uint8_t>(n | 0x80);
    n >>= 7;
  }
  p[k++] = static_cast<uint8_t>(n);
  if (!s.empty()) std::memcpy(p + k, s.data(), s.size());
  size_ -= 5 - k;  // the length prefix took k of the five bytes set aside
}

// The closing 1 and 0 are the format's major and minor version.
void Writer::Header(int32_t rootId, int32_t headerId) {
  Record(RecordType::SerializedStreamHeader);
  I32(rootId);
  I32(headerId);
  I32(1);
  I32(0);
}

void Writer::Library(int32_t id, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  I32(id);
  Lps(name);
}

void Writer::String(int32_t id, std::string_view value) {
  Record(RecordType::BinaryObjectString);
  I32(id);
  Lps(value);
}

void Writer::Reference(int32_t id) {
  Record(RecordType::MemberReference);
  I32(id);
}

// Picks the shortest form: one null takes 1 byte, 255 take 2, and 256 take 5 because the count no
// longer fits a byte.
void Writer::Nulls(int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Record(RecordType::ObjectNull);
  } else if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    U8(static_cast<uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    I32(count);
  }
}

}  // namespace vantorel::nrbf
