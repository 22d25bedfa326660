/*
 * Reports on the side files without altering them: it goes through JudgeSideFile, not
 * ReadSideFile, so a damaged file stays where it is. The two JSON files come first, then the undo
 * folder and its slots.
 */
#include "goals/SideFilesCheck.h"

#include <system_error>

#include "goals/GoalBook.h"
#include "goals/SideFile.h"
#include "goals/Trends.h"
#include "goals/UndoRing.h"

namespace vantorel::goals {

std::vector<std::string> CheckSideFiles(const std::filesystem::path& dataDir) {
  std::vector<std::string> lines;
  const struct {
    const char* name;
    SideCheck check;
  } files[] = {{"goals.json", GoalBook::Validate}, {"trends.json", Trends::Validate}};
  for (const auto& f : files) {
    const SideVerdict v = JudgeSideFile(dataDir / f.name, f.check);
    if (v.status == SideVerdict::Status::Damaged)
      lines.push_back(std::string(f.name) + ": set aside: " + v.why + "; the game sets it aside and starts it afresh");
    else if (v.status == SideVerdict::Status::Unreadable)
      lines.push_back(std::string(f.name) + ": cannot be read: " + v.why + "; the game leaves it as it is");
  }
  const UndoRing ring(dataDir);
  std::error_code ec;
  // symlink_status does not follow links, so a link named "undo" counts as not a folder even when
  // it points to one.
  const auto ringStatus = std::filesystem::symlink_status(ring.Dir(), ec);
  if (std::filesystem::exists(ringStatus) && !std::filesystem::is_directory(ringStatus)) {
    lines.push_back("undo: not a folder; no month can be kept to undo");
    return lines;
  }
  for (size_t k = 1; k <= UndoRing::kSlots; ++k) {
    // An empty slot is normal, as the ring may hold fewer copies than kSlots, and gives no line.
    if (!std::filesystem::exists(std::filesystem::symlink_status(ring.Slot(k), ec))) continue;
    if (const std::string why = CheckUndoSlot(ring.Slot(k)); !why.empty())
      lines.push_back("undo/" + std::to_string(k) + ": set aside: " + why + "; the game sets it aside at its undo");
  }
  return lines;
}

}  // namespace vantorel::goals
