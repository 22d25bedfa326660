/*
 * Resolves the content folder and the window icon to paths by testing candidates on disk.
 * ThisProgramsLayout gathers the program's own path and the folders compiled in as macros;
 * FindContent and FindIcon hand such a layout to Locate, which tries the installed candidate first
 * and the development one only if IsInside accepts the program. No state is kept between calls, so
 * a caller can fill an InstallLayout by hand and get the same search. An empty path in it switches
 * off the candidate that needs it.
 */
#include "platform/InstallLayout.h"

#include <system_error>

namespace vantorel {

namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The installed file beside the program, else the development one, else none.
std::optional<std::filesystem::path> Locate(const InstallLayout& layout, const std::filesystem::path& installed,
                                            const std::filesystem::path& development,
                                            const std::filesystem::path& probe) {
  if (!layout.executable.empty() && !installed.empty()) {
    // Normalising is purely textual: /opt/g/bin/game with ../share/vantorel gives
    // /opt/g/share/vantorel.
    const std::filesystem::path beside = (layout.executable.parent_path() / installed).lexically_normal();
    // A probe names a file that must exist inside the folder; without one the candidate itself
    // must be a regular file.
    if (IsFile(probe.empty() ? beside : beside / probe)) return beside;
  }
  if (!development.empty() && IsInside(layout.executable, layout.buildTree) &&
      IsFile(probe.empty() ? development : development / probe)) {
    return development;
  }
  return std::nullopt;
}

}  // namespace

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::canonical(path, ec);
  if (ec) return false;
  const std::filesystem::path f = std::filesystem::canonical(folder, ec);
  if (ec) return false;
  // Component by component: /tmp/build-old is not inside /tmp/build.
  auto pi = p.begin();
  // Equal paths count as inside, since the loop then ends without a mismatch. A path that runs out
  // of components first is an ancestor of the folder, and the answer is no.
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

std::variant<std::filesystem::path, std::string> FindContent(const InstallLayout& layout,
                                                             const std::optional<std::filesystem::path>& given) {
  if (given) return *given;
  if (auto found = Locate(layout, layout.installedContent, layout.sourceContent, "layout.json")) return *found;
  std::string message = "cannot find the game's content (layout.json)";
  if (layout.executable.empty()) {
    message += ": the program cannot tell where it is";
  } else if (!layout.installedContent.empty()) {
    message += " in " + (layout.executable.parent_path() / layout.installedContent).lexically_normal().string();
  }
  return message + "; give its folder with --content DIR";
}

std::optional<std::filesystem::path> FindIcon(const InstallLayout& layout) {
  return Locate(layout, layout.installedIcon, layout.sourceIcon, {});
}

InstallLayout ThisProgramsLayout() {
  InstallLayout layout;
  std::error_code ec;
  layout.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path makes Locate pass over both candidates.
  if (ec) layout.executable.clear();
#if defined(__EMSCRIPTEN__)
  // The web build has no install: the page preloads its content, and the node console is given --content.
#else
  layout.installedContent = VANTOREL_INSTALLED_CONTENT;
  layout.installedIcon = VANTOREL_INSTALLED_ICON;
  layout.buildTree = VANTOREL_BUILD_TREE;
  layout.sourceContent = VANTOREL_SOURCE_CONTENT;
  layout.sourceIcon = VANTOREL_SOURCE_ICON;
#endif
  return layout;
}

}  // namespace vantorel
