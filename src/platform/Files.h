#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantorel {

bool FileExists(const std::filesystem::path& path);

// The file's bytes, or nothing with *error set ("cannot open ...: reason").
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::string* error);

// Writes a temporary file in the same directory, flushes it to disk, renames it over `path` and flushes the
// directory. On failure the old file is left whole, the temporary removed, and *error says why.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error);

// Removes the temporary files that interrupted WriteFileAtomic calls for `path` left behind. Only for a file that
// one process writes at a time.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// Makes the directory and its parents; false with *error when that fails.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error);

}  // namespace vantorel
