#pragma once
// The saved game state: one value per row of SavedFields.def, plus the table that describes them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

// A text that may be absent (null), as the save format can tell the two apart.
using Text = std::optional<std::string>;

enum class FieldKind {
  StringList,
  BoolArray,
  Int32Array,
  FloatArray,
  TextArray,
  Int32,
  Int64,
  Float,
  Bool,
  Text
};

template <FieldKind K>
struct FieldType;
template <>
struct FieldType<FieldKind::StringList> {
  using type = std::vector<std::string>;
};
template <>
struct FieldType<FieldKind::BoolArray> {
  using type = std::vector<bool>;
};
template <>
struct FieldType<FieldKind::Int32Array> {
  using type = std::vector<int32_t>;
};
template <>
struct FieldType<FieldKind::FloatArray> {
  using type = std::vector<float>;
};
template <>
struct FieldType<FieldKind::TextArray> {
  using type = std::vector<Text>;
};
template <>
struct FieldType<FieldKind::Int32> {
  using type = int32_t;
};
template <>
struct FieldType<FieldKind::Int64> {
  using type = int64_t;
};
template <>
struct FieldType<FieldKind::Float> {
  using type = float;
};
template <>
struct FieldType<FieldKind::Bool> {
  using type = bool;
};
template <>
struct FieldType<FieldKind::Text> {
  using type = Text;
};

struct FieldInfo {
  int index;                    // 0..52, the member order of the save record
  std::string_view stateName;   // "Cash_in_Hand"
  std::string_view memberName;  // "cash_in_hand"
  FieldKind kind;
  int length;  // expected array length; 0 for single values and lists

  bool IsArray() const {
    return kind == FieldKind::BoolArray || kind == FieldKind::Int32Array || kind == FieldKind::FloatArray ||
           kind == FieldKind::TextArray;
  }
};

// Field indices, in save-record order: SavedField::Cash_in_Hand and so on.
enum class SavedField : int {
#define FIELD(State, member, Kind, Len) State,
#include "state/SavedFields.def"
#undef FIELD
};

inline constexpr std::array<FieldInfo, 53> kSavedFields = {{
#define FIELD(State, member, Kind, Len) \
  {static_cast<int>(SavedField::State), #State, #member, FieldKind::Kind, Len},
#include "state/SavedFields.def"
#undef FIELD
}};
inline constexpr int kSavedFieldCount = static_cast<int>(kSavedFields.size());

// The expected length of a saved array (0 for single values and lists).
constexpr int SavedLength(SavedField f) { return kSavedFields[static_cast<size_t>(f)].length; }

// The 53 saved fields as plain values. Arrays hold their expected lengths once a save has been loaded.
struct SavedState {
#define FIELD(State, member, Kind, Len) FieldType<FieldKind::Kind>::type State{};
#include "state/SavedFields.def"
#undef FIELD

  bool operator==(const SavedState&) const = default;
};

// Calls f(info, value) for every saved field in record order; S is SavedState or const SavedState.
template <class S, class F>
void VisitSavedFields(S& s, F&& f) {
#define FIELD(State, member, Kind, Len) f(kSavedFields[static_cast<int>(SavedField::State)], s.State);
#include "state/SavedFields.def"
#undef FIELD
}

// The field of that state name ("Cash_in_Hand") or save member name ("cash_in_hand"); nullptr if none.
const FieldInfo* FindSavedField(std::string_view name);

// A state whose arrays all have their expected lengths, every value zero, false or null.
SavedState MakeBlankState();

}  // namespace vantorel
