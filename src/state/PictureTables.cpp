/*
 * Turns the JSON text of the picture tables into a map of picture names, and gives up with a
 * ContentError at the first fault. The loader reads the bytes, hands them to the caller's source
 * list if one is given, and passes them to the parser. The parser measures each table against the
 * catalogue's row counts, so the catalogue must be filled first. The atlas check is a separate
 * step for afterwards, because it needs the finished tables together with the scene and the art
 * index.
 */
#include "state/PictureTables.h"

#include <nlohmann/json.hpp>

#include "platform/Errors.h"
#include "platform/Files.h"

namespace vantorel {

namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& fault) { throw ContentError(file + ": " + fault); }

// The JSON dump adds the quotes and escapes control characters. The replace handler keeps a name
// with broken UTF-8 from throwing while the error message about it is being built.
std::string Quote(std::string_view text) {
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A partner name that no catalogue table bears gives 0, just as an empty table does.
size_t PartnerRows(const GameSystems& catalogue, std::string_view partner) {
  size_t rows = 0;
  GameSystems::VisitTables(catalogue, [&](const TableInfo& info, const auto& table) {
    if (info.name == partner) rows = table.size();
  });
  return rows;
}

}  // namespace

PictureTables ParsePictureTables(std::string_view text, const std::string& file, const GameSystems& catalogue) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    Fail(file, std::string("not valid JSON: ") + e.what());
  }
  if (!doc.is_object()) Fail(file, "must be a JSON object of tables");
  // Unknown names are looked for before any table is read, so a misspelt table is reported under
  // the name in the file and not as a missing one.
  for (const auto& [name, value] : doc.items()) {
    bool known = false;
    for (const PictureTableInfo& t : kPictureTables) known = known || t.name == name;
    if (!known) Fail(file, "unknown table " + Quote(name));
  }
  PictureTables tables;
  for (const PictureTableInfo& t : kPictureTables) {
    const std::string name(t.name);
    if (!doc.contains(name)) Fail(file, "table " + name + " is missing");
    const Json& rows = doc[name];
    if (!rows.is_array()) Fail(file, "table " + name + ": expected an array");
    // Pictures are matched to catalogue rows by index alone, so the counts must be equal: 11
    // pictures beside 12 names would leave the last row without one.
    const size_t want = PartnerRows(catalogue, t.partner);
    if (rows.size() != want) {
      Fail(file, "table " + name + ": has " + std::to_string(rows.size()) + " rows, " + std::string(t.partner) +
                     " has " + std::to_string(want));
    }
    std::vector<std::string>& out = tables[name];
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i].is_string() || rows[i].get_ref<const std::string&>().empty()) {
        Fail(file, "table " + name + " row " + std::to_string(i) + ": expected a picture name");
      }
      out.push_back(rows[i].get<std::string>());
    }
  }
  return tables;
}

PictureTables LoadPictureTables(const std::filesystem::path& file, const GameSystems& catalogue,
                                CacheSources* read) {
  std::string error;
  const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(file, &error);
  if (!bytes) throw ContentError("the pictures: " + error);
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // Recorded before the parse, so the source is listed even if the parse then throws.
  if (read) read->emplace_back(file, text);
  return ParsePictureTables(text, file.string(), catalogue);
}

void CheckPicturesInAtlas(const PictureTables& tables, const std::string& picturesFile, const Scene& scene,
                          const ArtIndex& art, const std::string& atlasFile) {
  const auto missing = [&](const std::string& where, const std::string& name) {
    throw ContentError(where + ": picture " + Quote(name) + " is not in the atlas " + atlasFile);
  };
  for (const auto& [table, rows] : tables) {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!art.Find(rows[i])) missing(picturesFile + ": table " + table + " row " + std::to_string(i), rows[i]);
    }
  }
  for (size_t h = 0; h < scene.Size(); ++h) {
    const Element& e = scene.Get(static_cast<Scene::Handle>(h));
    if (e.picture.empty() || IsDrawnPicture(e.picture) || art.Find(e.picture)) continue;
    // An element without an id is told by the nearest one around it that has one.
    Scene::Handle named = static_cast<Scene::Handle>(h);
    while (scene.Get(named).id.empty() && scene.Get(named).parent != Scene::kNone) named = scene.Get(named).parent;
    // Still empty when the walk reached the top without finding an id. Otherwise the message tells
    // the element itself from an ancestor: a picture without an id inside "shop" is reported as an
    // element in "shop".
    const std::string& id = scene.Get(named).id;
    missing(id.empty()                          ? std::string("layout: an element without an id")
            : named == static_cast<Scene::Handle>(h) ? "layout: element " + Quote(id)
                                                     : "layout: an element in " + Quote(id),
            e.picture);
  }
}

}  // namespace vantorel
