#pragma once
// The save record and its MS-NRBF encoding.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/SavedState.h"

namespace vantorel {

// One decoded PlayerData record. A member that the file lacks, or an array or list that is null, is absent:
// present[i] is false and values holds the default (zero, false, empty) for it. A null text member is present
// with the value std::nullopt.
struct PlayerData {
  SavedState values;
  std::array<bool, kSavedFieldCount> present{};
  // Members of the file's record that are none of the 53 (a damaged name, say), in file order; never written.
  std::vector<std::string> unknownMembers;
};

// The library name our files carry in their library record.
inline constexpr std::string_view kSaveLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<uint8_t> EncodePlayerData(const SavedState& state);

struct DecodeResult {
  enum class Status {
    Ok,          // a PlayerData record, in data
    OtherClass,  // a well-formed file whose root is a record of another class (className says which)
    Damaged,     // not a file we can decode; error says why and where (byte offset)
  };
  Status status = Status::Damaged;
  PlayerData data;
  std::string className;
  std::string error;
};

// Never throws, never crashes, and allocates at most a small multiple of the input's size.
DecodeResult DecodePlayerData(std::span<const uint8_t> bytes);

}  // namespace vantorel
