#pragma once
// A small store of integers by text key, kept across runs apart from the save file (settings.json).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vantorel {

class SettingsStore {
 public:
  // Reads dir/settings.json if present. A damaged file is set aside (settings.json.damaged-<time>) and the
  // store starts empty.
  explicit SettingsStore(std::filesystem::path dir);

  bool HasKey(const std::string& key) const;
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  // Stores and writes the file at once (atomically). A failed write keeps the value in memory.
  void SetInt(const std::string& key, int32_t value);

  const std::string& LastError() const { return lastError_; }

 private:
  std::filesystem::path file_;
  std::map<std::string, int32_t> values_;
  std::string lastError_;
};

}  // namespace vantorel
