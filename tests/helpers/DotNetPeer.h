#pragma once
// What the .NET interoperability peer (tests/interop/Peer.cs) is built from and fed: the record class generated
// from the saved-field table, and the value lines it reads and prints. Shared by the interop test and the codec
// benchmark.

#include <bit>
#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>

#include "state/SavedState.h"

namespace vantorel::testing {

inline const std::filesystem::path kPeerSource =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "interop" / "Peer.cs";

inline const char* CSharpType(FieldKind k) {
  switch (k) {
    case FieldKind::StringList:
      return "System.Collections.Generic.List<string>";
    case FieldKind::BoolArray:
      return "bool[]";
    case FieldKind::Int32Array:
      return "int[]";
    case FieldKind::FloatArray:
      return "float[]";
    case FieldKind::TextArray:
      return "string[]";
    case FieldKind::Int32:
      return "int";
    case FieldKind::Int64:
      return "long";
    case FieldKind::Float:
      return "float";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Text:
      return "string";
  }
  return "object";
}

// The record class, from the field table: the members in record order.
inline std::string PlayerDataSource() {
  std::string cs = "#pragma warning disable 0649\n[System.Serializable]\npublic class PlayerData {\n";
  for (const FieldInfo& f : kSavedFields)
    cs += "  public " + std::string(CSharpType(f.kind)) + " " + std::string(f.memberName) + ";\n";
  return cs + "}\n";
}

inline std::string Hex(std::string_view s) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "s";
  for (unsigned char c : s) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

inline std::string Token(bool v) { return v ? "1" : "0"; }
inline std::string Token(int32_t v) { return std::to_string(v); }
inline std::string Token(int64_t v) { return std::to_string(v); }
inline std::string Token(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "f%08x", std::bit_cast<uint32_t>(v));
  return text;
}
inline std::string Token(const std::string& v) { return Hex(v); }
inline std::string Token(const Text& v) { return v ? Hex(*v) : "~"; }

inline std::string ValueLines(const SavedState& s) {
  std::string out;
  VisitSavedFields(s, [&](const FieldInfo& f, const auto& v) {
    out += std::string(f.memberName);
    if constexpr (requires { v.begin(); } && !std::is_same_v<std::decay_t<decltype(v)>, Text>) {
      out += "\t#";
      for (const auto& e : v)
        out += "\t" + Token(static_cast<typename std::decay_t<decltype(v)>::value_type>(e));
    } else {
      out += "\t" + Token(v);
    }
    out += "\n";
  });
  return out;
}

}  // namespace vantorel::testing
