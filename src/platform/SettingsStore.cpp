#include "platform/SettingsStore.h"

#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/Files.h"

namespace vantorel {

namespace {

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Far above any settings file the game writes (a few lines).
constexpr size_t kMaxSettingsBytes = 1024 * 1024;

// The values of the file, or nothing with *fault saying what is wrong with it.
std::optional<std::map<std::string, int32_t>> ParseSettings(const std::vector<uint8_t>& bytes,
                                                            std::string* fault) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::exception& e) {  // parse_error, and out_of_range for a number like 1e999
    *fault = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
  // An array or a bare number is valid JSON but has no keys; an empty object passes and gives an
  // empty map.
  if (!doc.is_object()) {
    *fault = std::string("not a JSON object but ") + doc.type_name();
    return std::nullopt;
  }
  std::map<std::string, int32_t> values;
  // One bad value rejects the whole file, so the store never starts with part of its settings.
  for (const auto& [key, value] : doc.items()) {
    int64_t v = 0;
    // The unsigned test comes first because is_number_integer is also true for unsigned numbers.
    if (value.is_number_unsigned()) {
      const auto u = value.get<uint64_t>();
      // Anything above kIntMax becomes 2147483648, which the range check below rejects. A plain
      // cast would turn 18446744073709551615 into -1 and let it pass.
      v = u <= static_cast<uint64_t>(kIntMax) ? static_cast<int64_t>(u) : int64_t{kIntMax} + 1;
    } else if (value.is_number_integer()) {
      v = value.get<int64_t>();
    } else {
      *fault = "the value of \"" + key + "\" is not a whole number";
      return std::nullopt;
    }
    if (v < kIntMin || v > kIntMax) {
      *fault = "the value of \"" + key + "\" is out of the 32-bit range";
      return std::nullopt;
    }
    values[key] = static_cast<int32_t>(v);
  }
  return values;
}

// A settings file that is there: read, or set aside when damaged. Out of the constructor, which a first start
// runs without a file: in the page every function is compiled whole at its first call.
[[gnu::noinline]] void ReadExisting(const FileRead& read, std::filesystem::path& file,
                                    std::map<std::string, int32_t>& values, std::string& lastError) {
  std::string fault;
  if (read.bytes) {
    std::optional<std::map<std::string, int32_t>> parsed = ParseSettings(*read.bytes, &fault);
    if (parsed) {
      values = std::move(*parsed);
      return;
    }
  } else if (read.fault == ReadFault::NotRegular || read.fault == ReadFault::TooLarge) {
    fault = read.error;
  } else {
    // Its contents are unknown, so never write over it; the settings live in memory for this run.
    lastError = read.error + "; starting with no settings, which will not be kept";
    file.clear();
    return;
  }
  std::string moveError;
  const std::filesystem::path aside = MoveAside(file, &moveError);
  if (aside.empty()) {
    lastError = "settings file " + file.string() + " is damaged (" + fault + ") and cannot be set aside (" +
                moveError + "); starting with no settings, which will not be kept";
    file.clear();
    return;
  }
  lastError = "settings file " + file.string() + " is damaged (" + fault + "); set aside as " +
              aside.filename().string() + ", starting with no settings";
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path dir) : file_(std::move(dir) / "settings.json") {
  const FileRead read = ReadRegularFile(file_, kMaxSettingsBytes);
  if (read.fault != ReadFault::Missing) ReadExisting(read, file_, values_, lastError_);
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int32_t SettingsStore::GetInt(const std::string& key, int32_t fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void SettingsStore::SetInt(const std::string& key, int32_t value) {
  // Memory changes first, so GetInt returns the new value even when the write below fails.
  values_[key] = value;
  if (file_.empty()) return;  // the file on disk could not be read or set aside: leave it be
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : values_) doc[k] = v;
  // By default dump throws on a key that is not valid UTF-8; with replace the bad bytes become
  // U+FFFD, and such a key is read back under that altered name.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  // The write is tried only once the directory exists, so error describes the step that failed.
  if (!EnsureDirectory(file_.parent_path(), &error) ||
      !WriteFileAtomic(file_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                       &error)) {
    lastError_ = "cannot save settings: " + error;
  }
}

}  // namespace vantorel
