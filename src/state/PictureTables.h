#pragma once
// content/pictures.json: the picture of every row a player buys or owns, one table per catalogue table
// ("Pictures_Cars" beside "Names_Cars"), and the check that the atlas holds every picture the content names.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ArtIndex.h"
#include "platform/ContentCache.h"
#include "platform/Scene.h"
#include "state/GameSystems.h"

namespace vantorel {

using PictureTables = std::map<std::string, std::vector<std::string>, std::less<>>;

struct PictureTableInfo {
  std::string_view name;     // "Pictures_Cars"
  std::string_view partner;  // "Names_Cars": the table whose rows it pictures, row for row
};

inline constexpr PictureTableInfo kPictureTables[] = {
    {"Pictures_Cars", "Names_Cars"},     {"Pictures_Bikes", "Names_Bikes"},
    {"Pictures_Boats", "Names_Boats"},   {"Pictures_Planes", "Names_Planes"},
    {"Pictures_Pets", "Names_Pets"},     {"Pictures_Cameras", "Names_Cameras"},
    {"Pictures_RareItems", "Names_RareItems"}, {"Pictures_Home", "Names_Home"},
    {"Pictures_Assets", "Names_Assets"}, {"Pictures_Cities", "Names_Cities"},
    {"Pictures_Stocks", "Stocks"},
};

// Every table above, each with one non-empty name per row of its partner; anything else is a ContentError
// naming the file, the table, the row and the fault.
PictureTables ParsePictureTables(std::string_view jsonText, const std::string& fileNameForMessages,
                                 const GameSystems& catalogue);
PictureTables LoadPictureTables(const std::filesystem::path& file, const GameSystems& catalogue,
                                CacheSources* read = nullptr);

// A picture the tables or the scene name that the atlas lacks is a ContentError naming it and where it is used.
void CheckPicturesInAtlas(const PictureTables& tables, const std::string& picturesFile, const Scene& scene,
                          const ArtIndex& art, const std::string& atlasFile);

}  // namespace vantorel
