/*
 * Judges, reads, writes and sets aside small JSON files. JudgeSideFile turns what it finds into a
 * status and a reason and changes nothing on disk; ReadSideFile acts on that verdict, moving a
 * damaged file away and wording the notice for the player. Writing goes through one atomic helper
 * for both JSON types.
 */
#include "goals/SideFile.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/Files.h"

namespace vantorel::goals {

namespace {

}  // namespace

SideVerdict JudgeSideFile(const std::filesystem::path& file, const SideCheck& check) {
  SideVerdict v;
  const FileRead read = ReadRegularFile(file, kMaxSideFileBytes);
  switch (read.fault) {
    case ReadFault::None: break;
    case ReadFault::Missing: v.status = SideVerdict::Status::Missing; return v;
    case ReadFault::Denied:
      v.status = SideVerdict::Status::Unreadable;
      v.why = read.error;
      return v;
    case ReadFault::Directory: v.status = SideVerdict::Status::Damaged; v.why = "a folder, not a file"; return v;
    case ReadFault::NotRegular: v.status = SideVerdict::Status::Damaged; v.why = "not a regular file"; return v;
    // The size in this text is written by hand and has to follow kMaxSideFileBytes.
    case ReadFault::TooLarge: v.status = SideVerdict::Status::Damaged; v.why = "larger than 4 MiB"; return v;
    // A failed read says nothing about the contents, so it counts as unreadable, not damaged, and
    // ReadSideFile leaves the file in place.
    case ReadFault::Failed:
      v.status = SideVerdict::Status::Unreadable;
      v.why = read.error;
      return v;
  }
  // The final false turns exceptions off: malformed text comes back as a discarded value, tested
  // next.
  nlohmann::json j = nlohmann::json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false);
  if (j.is_discarded()) {
    v.status = SideVerdict::Status::Damaged;
    v.why = "not JSON";
    return v;
  }
  // An empty std::function would throw when called, so without a check any well-formed JSON is
  // accepted.
  if (std::string wrong = check ? check(j) : std::string(); !wrong.empty()) {
    v.status = SideVerdict::Status::Damaged;
    v.why = std::move(wrong);
    return v;
  }
  v.status = SideVerdict::Status::Ok;
  v.value = std::move(j);
  return v;
}

SideRead ReadSideFile(const std::filesystem::path& file, const SideCheck& check, const std::string& what) {
  SideRead r;
  r.verdict = JudgeSideFile(file, check);
  const std::string name = file.filename().string();
  // A missing or good file falls through both branches and leaves the notice empty.
  if (r.verdict.status == SideVerdict::Status::Damaged) {
    std::string error;
    r.setAside = SetAside(file, &error);
    // An empty path means the move failed; the notice then gives the reason for the damage instead
    // of a new file name.
    r.notice = r.setAside.empty()
                   ? what + " could not be read (" + name + ": " + r.verdict.why + ").\nThey start afresh."
                   : what + " could not be read.\nThe file was kept as " + r.setAside.filename().string() +
                         "\nand they start afresh.";
  } else if (r.verdict.status == SideVerdict::Status::Unreadable) {
    r.notice = what + " cannot be read (" + name + ").\nThe file was left as it is.";
  }
  return r;
}

namespace {
bool WriteText(const std::filesystem::path& file, const std::string& text, std::string* error) {
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  return WriteFileAtomic(file, std::span<const uint8_t>(data, text.size()), error);
}
}  // namespace

bool WriteSideFile(const std::filesystem::path& file, const nlohmann::json& value, std::string* error) {
  return WriteText(file, value.dump() + "\n", error);
}

// Separate from the overload above because ordered_json keeps keys in the order they were added,
// while json sorts them by name.
bool WriteSideFile(const std::filesystem::path& file, const nlohmann::ordered_json& value, std::string* error) {
  return WriteText(file, value.dump() + "\n", error);
}

std::filesystem::path SetAside(const std::filesystem::path& file, std::string* error) {
  std::string why;
  std::filesystem::path target = MoveAside(file, &why);
  if (target.empty() && error) *error = "cannot move " + file.string() + " aside: " + why;
  return target;
}

}  // namespace vantorel::goals
