/*
 * Builds registry fields whose functions hold a reference to a game variable and convert it to and
 * from JSON when called. Bind starts from BindReadOnly and adds the setters; ToJson and FromJson
 * overloads do the conversion by type. FromJson returns an error text, empty on success, and
 * leaves the variable as it was on failure.
 */
#pragma once
// JSON conversions of the game's value types, and FieldRegistry::Bind.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/NumberFormat.h"
#include "state/SavedState.h"

namespace vantorel::json_value {

using nlohmann::json;

// Floats print as their shortest text, so 0.0125f shows as 0.0125 and not as its double expansion.
inline json ToJson(float v) {
  // JSON has no infinity or NaN, so they show as null.
  if (!std::isfinite(v)) return json(nullptr);
  const std::string text = fmt::General(v);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return json(d);
}
inline json ToJson(bool v) { return json(v); }
inline json ToJson(int32_t v) { return json(v); }
inline json ToJson(int64_t v) { return json(v); }
inline json ToJson(const std::string& v) { return json(v); }
inline json ToJson(const Text& v) { return v ? json(*v) : json(nullptr); }
// The cast turns a vector<bool> proxy into a plain bool, so the overload is chosen by T.
template <class T>
json ToJson(const std::vector<T>& v) {
  json a = json::array();
  for (const auto& e : v) a.push_back(ToJson(static_cast<T>(e)));
  return a;
}

template <class Int>
std::string IntFromJson(const json& j, Int& out) {
  if (!j.is_number_integer()) return "expected an integer";
  // Unsigned values are compared unsigned, since a huge one would turn negative as int64_t.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return "integer out of range";
    out = static_cast<Int>(u);
    return "";
  }
  const int64_t v = j.get<int64_t>();
  if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
    return "integer out of range";
  out = static_cast<Int>(v);
  return "";
}
inline std::string FromJson(const json& j, int32_t& out) { return IntFromJson(j, out); }
inline std::string FromJson(const json& j, int64_t& out) { return IntFromJson(j, out); }
inline std::string FromJson(const json& j, float& out) {
  if (!j.is_number()) return "expected a number";
  const double d = j.get<double>();
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  if (!(d >= -3.4028234663852886e38 && d <= 3.4028234663852886e38)) return "number out of range";
  out = static_cast<float>(d);
  return "";
}
inline std::string FromJson(const json& j, bool& out) {
  if (!j.is_boolean()) return "expected true or false";
  out = j.get<bool>();
  return "";
}
inline std::string FromJson(const json& j, std::string& out) {
  if (!j.is_string()) return "expected a string";
  out = j.get<std::string>();
  return "";
}
inline std::string FromJson(const json& j, Text& out) {
  if (j.is_null()) {
    out.reset();
    return "";
  }
  if (!j.is_string()) return "expected a string or null";
  out = j.get<std::string>();
  return "";
}
// Element of a vector<bool> (a proxy reference).
inline std::string FromJson(const json& j, std::vector<bool>::reference out) {
  // Goes through a plain bool, as the proxy can't bind to bool&; the element is written after
  // success.
  bool b = false;
  std::string err = FromJson(j, b);
  if (err.empty()) out = b;
  return err;
}

template <class T>
std::string FromJson(const json& j, std::vector<T>& out, bool fixedLength) {
  if (!j.is_array()) return "expected an array";
  // The present size of the target is the required length.
  if (fixedLength && j.size() != out.size())
    return "expected " + std::to_string(out.size()) + " elements, got " + std::to_string(j.size());
  // Elements are gathered aside and moved in at the end, so a bad third element doesn't leave the
  // first two changed.
  std::vector<T> result(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    T value{};
    std::string err = FromJson(j[i], value);
    if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
    result[i] = value;
  }
  out = std::move(result);
  return "";
}

}  // namespace vantorel::json_value

namespace vantorel {

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace detail

// The functions capture the variable by reference: it must outlive the Field and keep its address.
// getAt expects an index below size().
template <class T>
FieldRegistry::Field FieldRegistry::BindReadOnly(const T& ref) {
  Field f;
  f.get = [&ref] { return json_value::ToJson(ref); };
  if constexpr (detail::IsVector<T>::value) {
    f.size = [&ref] { return ref.size(); };
    f.getAt = [&ref](size_t i) { return json_value::ToJson(static_cast<typename T::value_type>(ref[i])); };
  }
  return f;
}

// Lists of texts may change length; arrays keep theirs.
template <class T>
FieldRegistry::Field FieldRegistry::Bind(T& ref) {
  Field f = BindReadOnly(ref);
  if constexpr (detail::IsVector<T>::value) {
    // Lists of texts can be replaced by longer or shorter ones; other vectors must keep their
    // element count.
    const bool fixed = !std::is_same_v<T, std::vector<std::string>>;
    f.set = [&ref, fixed](const nlohmann::json& j) { return json_value::FromJson(j, ref, fixed); };
    // Replaces one element in place and never changes the length, so the index must already exist.
    f.setAt = [&ref](size_t i, const nlohmann::json& j) { return json_value::FromJson(j, ref[i]); };
  } else {
    f.set = [&ref](const nlohmann::json& j) { return json_value::FromJson(j, ref); };
  }
  return f;
}

}  // namespace vantorel
