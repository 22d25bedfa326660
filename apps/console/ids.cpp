// vantorel-ids: the layout's element ids as the game itself builds them (its loader, its catalogue, its row
// templates), for console users (`text ID`, `shown ID`, `press ID`, `type ID TEXT`).
//   vantorel-ids [--content DIR] [--panel INDEX_OR_ID] [PATTERN]
// One line per element with an id, in draw order, indented by depth: the id, its kind (and its index in the
// panel table), the command a button runs and the component it carries. PATTERN keeps the ids that contain it
// (case-insensitive); --panel keeps one panel of the table with everything in it.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <system_error>

#include "game/Game.h"

namespace {

using namespace vantorel;

constexpr const char* kUsage = "usage: vantorel-ids [--content DIR] [--panel INDEX_OR_ID] [PATTERN]\n";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct Lister {
  const Scene& scene;
  std::map<Scene::Handle, size_t> panelIndex;
  std::string pattern;  // lower case

  void Walk(Scene::Handle h, int depth) const {
    const Element& e = scene.Get(h);
    if (!e.id.empty() && Lower(e.id).find(pattern) != std::string::npos) {
      std::cout << std::string(static_cast<size_t>(depth) * 2, ' ') << e.id << "  [" << KindName(e.kind);
      if (const auto it = panelIndex.find(h); it != panelIndex.end()) std::cout << ", panel " << it->second;
      std::cout << "]";
      if (!e.command.empty()) std::cout << "  -> " << e.command;
      if (e.component >= 0) {
        const Component& c = scene.Components().at(static_cast<size_t>(e.component));
        std::cout << "  (" << c.className << " " << c.num << ")";
      }
      std::cout << "\n";
    }
    for (const Scene::Handle child : e.children) Walk(child, depth + 1);
  }
};

// The game is built only for its scene: in a scratch folder, so that no player's settings or save are read.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-ids-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
  GameOptions options;
  std::string panel, pattern;
  bool havePattern = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--content" || arg == "--panel") {
      if (i + 1 >= argc) {
        std::cerr << "vantorel-ids: " << arg << " needs a value\n" << kUsage;
        return 64;
      }
      if (arg == "--content") {
        options.contentDir = argv[i + 1];
      } else {
        panel = argv[i + 1];
      }
      ++i;
    } else if (arg.rfind("--", 0) == 0 || havePattern) {
      std::cerr << "vantorel-ids: unexpected " << arg << "\n" << kUsage;
      return 64;
    } else {
      pattern = arg;
      havePattern = true;
    }
  }
  ScratchFolder scratch;
  if (scratch.Path().empty()) {
    std::cerr << "vantorel-ids: cannot make a scratch folder in " << std::filesystem::temp_directory_path() << "\n";
    return 1;
  }
  options.dataDir = scratch.Path() / "data";
  options.configDir = scratch.Path() / "config";
  options.seed = 0;
  try {
    const Game game(options);
    const Scene& scene = game.scene;
    Lister lister{scene, {}, Lower(pattern)};
    for (size_t i = 0; i < scene.panels.size(); ++i) lister.panelIndex[scene.panels[i]] = i;
    if (panel.empty()) {
      for (const Scene::Handle root : scene.Roots()) lister.Walk(root, 0);
      return 0;
    }
    const bool isIndex = std::all_of(panel.begin(), panel.end(), [](unsigned char c) {
      return std::isdigit(c);
    });
    Scene::Handle h = Scene::kNone;
    if (isIndex && panel.size() < 4 && std::stoul(panel) < scene.panels.size()) {
      h = scene.panels[std::stoul(panel)];
    } else {
      h = scene.Find(panel);
    }
    if (h == Scene::kNone) {
      std::cerr << "vantorel-ids: no panel " << panel << " (the table holds 0 to " << scene.panels.size() - 1 << ")\n";
      return 1;
    }
    lister.Walk(h, 0);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "vantorel-ids: " << e.what() << "\n";
    return 1;
  }
}
