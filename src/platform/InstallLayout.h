#pragma once
// Where a program finds the files it ships with: the content, and the window's icon. An installed copy finds
// them beside itself (bin/../share/vantorel), wherever its prefix was moved; a program that still sits in the
// build tree reads the source tree's, so an edit to the content needs no install. A copy outside the build
// tree never looks in the source tree, even when it exists.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace vantorel {

struct InstallLayout {
  std::filesystem::path executable;        // the running program; empty when it cannot be told
  std::filesystem::path installedContent;  // relative to the program's folder
  std::filesystem::path installedIcon;     // relative to the program's folder
  std::filesystem::path buildTree;         // a program under this folder is a development build...
  std::filesystem::path sourceContent;     // ...that reads these
  std::filesystem::path sourceIcon;
};

// This program's layout: its own path from /proc/self/exe and the folders the build was configured with.
InstallLayout ThisProgramsLayout();

// Whether `path` lies inside `folder` (both resolved, symbolic links followed; a missing path never does).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);

// The content folder: the command line's when given (used as it is, checked when loaded); else the installed
// one beside the program when it holds a layout.json; else the source tree's for a program in the build tree.
// Otherwise a message that names where it looked.
std::variant<std::filesystem::path, std::string> FindContent(const InstallLayout& layout,
                                                             const std::optional<std::filesystem::path>& given);

// The window icon by the same order (no command line); none when neither is there.
std::optional<std::filesystem::path> FindIcon(const InstallLayout& layout);

}  // namespace vantorel
