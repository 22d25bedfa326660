#pragma once
// The side files of the data folder (goals.json, trends.json, the undo ring's copies): small JSON files beside
// the save, written atomically. One that is missing is made afresh; one that is damaged, too large or not a
// regular file is moved aside as NAME.damaged-<UTC time> and made afresh; one that cannot be read (no
// permission) is left as it is and never written over. None of this ever stops the game.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace vantorel::goals {

inline constexpr size_t kMaxSideFileBytes = 4u * 1024 * 1024;

// What a side file's contents must be: "" when `value` is one, else what is wrong.
using SideCheck = std::function<std::string(const nlohmann::json& value)>;

struct SideVerdict {
  enum class Status { Missing, Ok, Damaged, Unreadable };
  Status status = Status::Missing;
  nlohmann::json value;  // for Ok
  std::string why;       // for Damaged and Unreadable
};

// Judges the file without changing anything (the save tool's check uses it too).
SideVerdict JudgeSideFile(const std::filesystem::path& file, const SideCheck& check);

struct SideRead {
  SideVerdict verdict;
  std::filesystem::path setAside;  // where a damaged file went; empty when it stayed
  std::string notice;              // what to tell the player; empty for nothing
};

// Judges the file and moves a damaged one aside; `what` names it for the player ("Your goals").
SideRead ReadSideFile(const std::filesystem::path& file, const SideCheck& check, const std::string& what);

// Writes `value` atomically; false with *error when that failed (the old file is then whole).
bool WriteSideFile(const std::filesystem::path& file, const nlohmann::json& value, std::string* error);
bool WriteSideFile(const std::filesystem::path& file, const nlohmann::ordered_json& value, std::string* error);

// Moves `file` (a file or folder) aside as NAME.damaged-<UTC time>, never replacing anything; returns the new
// path, or an empty path with *error set.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string* error);

}  // namespace vantorel::goals
