// vantorel-save: looks inside a save file.
//   vantorel-save dump FILE    the 53 members as one JSON object, in record order (absent members null)
//   vantorel-save check FILE   one line: whether the game loads the file as it is, repairs it, sets it
//   aside (damaged, too large, not a regular file) or sets it aside and starts a new game (a record of
//   another class); then a line for each side file beside it (goals.json, trends.json, the undo ring) that the
//   game would set aside and rebuild, or could not read
//   vantorel-save --version
// Exit codes: 0 ok, 1 repairs needed or a side file to rebuild (check) or not a loadable save (dump), 2 set
// aside or new game (check), 64 bad usage, 66 the file cannot be read.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "goals/SideFilesCheck.h"
#include "platform/InstallLayout.h"
#include "platform/Version.h"
#include "state/CatalogueLoader.h"
#include "state/PlayerData.h"
#include "state/SaveCheck.h"
#include "state/SaveSystem.h"

namespace {

using namespace vantorel;
using Json = nlohmann::ordered_json;

constexpr int kExitUsage = 64;
constexpr int kExitNoInput = 66;

int Usage() {
  std::cerr << "usage: vantorel-save dump FILE\n"
               "       vantorel-save check FILE\n"
               "       vantorel-save --version\n";
  return kExitUsage;
}

// The shortest decimal that reads back as the same float, so 0.0125f prints as 0.0125.
Json FloatJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, f).ptr;
  return std::strtod(std::string(text, end).c_str(), nullptr);
}

Json TextJson(const Text& t) { return t ? Json(*t) : Json(nullptr); }

template <class T>
Json ValueJson(const T& v) {
  if constexpr (std::is_same_v<T, float>)
    return FloatJson(v);
  else if constexpr (std::is_same_v<T, Text>)
    return TextJson(v);
  else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T>)
    return Json(v);
  else if constexpr (std::is_same_v<T, std::vector<std::string>>)
    return Json(v);
  else {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(ValueJson(static_cast<typename T::value_type>(e)));
    return a;
  }
}

Json DumpJson(const PlayerData& record) {
  Json out = Json::object();
  VisitSavedFields(record.values, [&](const FieldInfo& f, const auto& value) {
    out[std::string(f.memberName)] =
        record.present[static_cast<size_t>(f.index)] ? ValueJson(value) : Json(nullptr);
  });
  return out;
}

}  // namespace

// The save's verdict line and exit code, then the side files beside it, which never make it worse than 1.
int WithSideFiles(const std::string& file, int code) {
  const std::vector<std::string> lines = goals::CheckSideFiles(std::filesystem::absolute(file).parent_path());
  for (const std::string& line : lines) std::cout << line << "\n";
  return lines.empty() ? code : std::max(code, 1);
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "vantorel-save " << GameVersion() << "\n";
    return 0;
  }
  if (argc != 3) return Usage();
  const std::string command = argv[1];
  const std::string file = argv[2];
  if (command != "dump" && command != "check") return Usage();

  // Read and judged by exactly the game's own load (size limit, regular files only, decoder).
  using Status = SaveSystem::LoadResult::Status;
  const SaveSystem::LoadResult loaded = SaveSystem::LoadFile(file);
  if (loaded.status == Status::NoFile || loaded.status == Status::Unreadable) {
    std::cerr << "vantorel-save: "
              << (loaded.status == Status::NoFile ? "cannot open " + file + ": No such file or directory"
                                                  : loaded.detail)
              << "\n";
    return kExitNoInput;
  }

  if (command == "dump") {
    if (loaded.status != Status::Loaded) {
      std::cerr << "vantorel-save: " << loaded.detail << "\n";
      return 1;
    }
    std::cout << DumpJson(loaded.data).dump(2) << "\n";
    return 0;
  }

  // Judged as the game's load judges it, with the game's own content naming what a repair puts right.
  std::optional<GameSystems> catalogue;
  SavedState newGame = MakeBlankState();
  const auto content = FindContent(ThisProgramsLayout(), std::nullopt);
  try {
    if (const auto* fault = std::get_if<std::string>(&content)) throw std::runtime_error(*fault);
    const std::filesystem::path& dir = std::get<std::filesystem::path>(content);
    catalogue = LoadCatalogue(dir / "catalogue.json");
    newGame = LoadNewGameState(dir / "new_game.json");
  } catch (const std::exception& e) {
    std::cerr << "vantorel-save: " << e.what() << "; rows are named by number\n";
  }
  const SaveVerdict verdict = JudgeSaveFile(file, catalogue ? &*catalogue : nullptr, newGame);
  switch (verdict.kind) {
    case SaveVerdict::Kind::NewGame:
      std::cout << "new game: " << verdict.detail << "; the game sets it aside and starts a new game\n";
      return WithSideFiles(file, 2);
    case SaveVerdict::Kind::SetAside:
      std::cout << "set aside: " << verdict.detail << "\n";
      return WithSideFiles(file, 2);
    case SaveVerdict::Kind::NoFile:
    case SaveVerdict::Kind::Unreadable:
      std::cerr << "vantorel-save: " << verdict.detail << "\n";
      return kExitNoInput;
    case SaveVerdict::Kind::Ok:
      std::cout << "ok: loads as it is\n";
      return WithSideFiles(file, 0);
    case SaveVerdict::Kind::Repair:
      break;
  }
  // The full list on the first line; then, one a line, what the player is told.
  std::string line = "repair: ";
  const std::vector<std::string> lines = verdict.repairs.Lines();
  for (size_t i = 0; i < lines.size(); ++i) line += (i > 0 ? "; " : "") + lines[i];
  std::cout << line << "\n";
  for (const std::string& told : verdict.repairs.told) std::cout << "  " << told << "\n";
  return WithSideFiles(file, 1);
}
