#include "game/StartContent.h"

#include <cerrno>

#include <string>
#include <type_traits>

#include "engine/PanelTable.h"
#include "platform/Errors.h"
#include "platform/ContentCache.h"
#include "platform/Layout.h"
#include "platform/SceneCache.h"
#include "state/CatalogueLoader.h"
#include "state/PictureTables.h"

namespace vantorel {

namespace {

// The catalogue's tables as texts, for the layout's row templates.
LayoutTables LayoutTablesOf(const GameSystems& catalogue) {
  LayoutTables tables;
  GameSystems::VisitTables(catalogue, [&tables](const TableInfo& info, const auto& rows) {
    std::vector<std::string>& out = tables[std::string(info.name)];
    out.reserve(rows.size());
    for (const auto& v : rows) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
        out.push_back(v);
      } else {
        out.push_back(std::to_string(v));
      }
    }
  });
  for (const auto& [name, rows] : catalogue.Pictures) tables[name] = rows;
  return tables;
}

// The build from the JSON, in the order the game has always read its files (so a broken content folder tells
// the same first fault), each file's bytes recorded in `read`. Kept out of the start that reads its cache: in the
// page every function is compiled whole at its first call.
[[gnu::noinline]] StartContent Build(const std::filesystem::path& contentDir, CacheSources* read) {
  StartContent c;
  c.catalogue = LoadCatalogue(contentDir / "catalogue.json", read);
  c.catalogue.Pictures = LoadPictureTables(contentDir / "pictures.json", c.catalogue, read);
  c.art = LoadArtIndex(contentDir / kAtlasIndex, read);
  // The layout's rows are made from the catalogue already loaded and checked, every picture found in the atlas.
  const LayoutTables tables = LayoutTablesOf(c.catalogue);
  c.scene = LoadLayout(contentDir / "layout.json", {panel::kPanelNames, &tables, read});
  CheckPicturesInAtlas(c.catalogue.Pictures, (contentDir / "pictures.json").string(), c.scene, c.art,
                       (contentDir / kAtlasIndex).string());
  c.ads = LoadHouseAdConfig(contentDir / "ads.json", read);
  c.newGame = LoadNewGameState(contentDir / "new_game.json", read);
  try {
    c.goals = goals::LoadGoals(contentDir / "goals.json", read);
  } catch (const ContentError&) {
    // Told by the goals module when it is created, after the other modules' own checks, as before.
  }
  return c;
}

// Every part whole, or nothing.
std::optional<StartContent> Decode(const ContentCache& cached) {
  const std::string_view* catalogue = cached.Part("catalogue");
  const std::string_view* art = cached.Part("art");
  const std::string_view* scene = cached.Part("scene");
  const std::string_view* ads = cached.Part("ads");
  const std::string_view* newGame = cached.Part("new game");
  const std::string_view* goalList = cached.Part("goals");
  if (!catalogue || !art || !scene || !ads || !newGame || !goalList) return std::nullopt;
  StartContent c;
  std::optional<GameSystems> cat = DecodeCatalogue(*catalogue);
  std::optional<ArtIndex> index = DecodeArtIndex(*art);
  std::optional<Scene> sc = DecodeScene(*scene);
  std::optional<HouseAdConfig> ad = DecodeHouseAdConfig(*ads);
  std::optional<SavedState> state = DecodeSavedState(*newGame);
  std::optional<std::vector<goals::Goal>> goalsRead = goals::DecodeGoals(*goalList);
  if (!cat || !index || !sc || !ad || !state || !goalsRead) return std::nullopt;
  return StartContent{std::move(*cat),   std::move(*index),     std::move(*sc), std::move(*ad),
                      std::move(*state), std::move(goalsRead), true};
}

// What the build takes besides its files: the content folder it was asked for and the panel table.
uint64_t KeyOf(const std::filesystem::path& contentDir) {
  std::vector<std::string_view> texts = {"start content"};
  const std::string dir = contentDir.string();
  texts.push_back(dir);
  texts.insert(texts.end(), panel::kPanelNames.begin(), panel::kPanelNames.end());
  return ContentCacheKey(texts);
}

[[gnu::noinline]] StartContent BuildAndCache(const std::filesystem::path& contentDir,
                                             const std::filesystem::path& cacheFile, uint64_t key) {
  CacheSources read;
  StartContent built = Build(contentDir, &read);
  if (!built.goals) return built;  // a content fault is never cached
  const std::pair<std::string_view, std::string> parts[] = {
      {"catalogue", EncodeCatalogue(built.catalogue)}, {"art", EncodeArtIndex(built.art)},
      {"scene", EncodeScene(built.scene)},             {"ads", EncodeHouseAdConfig(built.ads)},
      {"new game", EncodeSavedState(built.newGame)}, {"goals", goals::EncodeGoals(*built.goals)},
  };
  WriteContentCache(cacheFile, key, read, parts);
  return built;
}

}  // namespace

StartContent LoadStartContent(const std::filesystem::path& contentDir,
                              const std::optional<std::filesystem::path>& cacheFile) {
  if (!cacheFile) return Build(contentDir, nullptr);
  const uint64_t key = KeyOf(contentDir);
  if (const std::optional<ContentCache> cached = ReadContentCache(*cacheFile, key)) {
    if (std::optional<StartContent> c = Decode(*cached)) return std::move(*c);
  }
  return BuildAndCache(contentDir, *cacheFile, key);
}

std::string ContentCacheFileName() {
#if defined(__EMSCRIPTEN__) || !defined(__GLIBC__)
  return kContentCacheName;
#else
  // The program's own name, kept to the characters a file name can always hold.
  std::string name = "content-";
  for (const char* p = program_invocation_short_name; p && *p && name.size() < 72; ++p) {
    const char c = *p;
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    name += plain ? c : '_';
  }
  return name + ".cache";
#endif
}

}  // namespace vantorel
