/*
 * Turns the atlas's JSON index into an ArtIndex, and that into cache bytes and back. LoadArtIndex
 * reads the file and hands its text to ParseArtIndex, which throws ContentError at the first fault
 * it finds. Encoding and decoding must keep the same field order, since the bytes carry no field
 * names. Rectangles are checked against the image only in parsing; decoding checks just the shape
 * of the bytes.
 */
#include "platform/ArtIndex.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/CacheCodec.h"
#include "platform/Errors.h"
#include "platform/Files.h"

namespace vantorel {

namespace {

using Json = nlohmann::json;

constexpr int kMaxSide = 8192;  // past any atlas of ours, and any texture a painter can hold

[[noreturn]] void Fail(const std::string& file, const std::string& fault) { throw ContentError(file + ": " + fault); }

int Side(const Json& doc, const char* key, const std::string& file) {
  // The key is looked for first because indexing a const Json with a missing key is undefined. A
  // float such as 512.0 is refused too.
  if (!doc.contains(key) || !doc[key].is_number_integer()) Fail(file, std::string("\"") + key + "\" must be a whole number");
  const int64_t v = doc[key].get<int64_t>();
  if (v < 1 || v > kMaxSide) Fail(file, std::string("\"") + key + "\" must be 1 to " + std::to_string(kMaxSide));
  return static_cast<int>(v);
}

}  // namespace

bool IsDrawnPicture(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kDrawn = {"req_met", "req_not_met", "req_locked", "trend_arrow",
                                                             "chart_dot"};
  for (std::string_view d : kDrawn) {
    if (d == name) return true;
  }
  return false;
}

ArtIndex ParseArtIndex(std::string_view text, const std::string& file) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    Fail(file, std::string("not valid JSON: ") + e.what());
  }
  if (!doc.is_object()) Fail(file, "must be a JSON object");
  ArtIndex art;
  // The type is tested before get, whose type_error would not be a ContentError.
  if (!doc.contains("image") || !doc["image"].is_string() || doc["image"].get<std::string>().empty()) {
    Fail(file, "\"image\" must name the atlas image");
  }
  art.image = doc["image"].get<std::string>();
  art.width = Side(doc, "width", file);
  art.height = Side(doc, "height", file);
  if (!doc.contains("pictures") || !doc["pictures"].is_object()) Fail(file, "\"pictures\" must be an object");
  for (const auto& [name, rect] : doc["pictures"].items()) {
    const std::string where = "picture \"" + name + "\"";
    if (name.empty()) Fail(file, "a picture has no name");
    if (!rect.is_array() || rect.size() != 4) Fail(file, where + ": want [x, y, width, height]");
    std::array<int64_t, 4> v{};
    for (size_t i = 0; i < 4; ++i) {
      if (!rect[i].is_number_integer()) Fail(file, where + ": want [x, y, width, height] in whole pixels");
      v[i] = rect[i].get<int64_t>();
    }
    // Touching the far edge is allowed: in an image 1024 wide, x 1000 with width 24 ends at 1024
    // and passes, while width 25 fails.
    if (v[0] < 0 || v[1] < 0 || v[2] < 1 || v[3] < 1 || v[0] + v[2] > art.width || v[1] + v[3] > art.height) {
      Fail(file, where + ": [" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) +
                     ", " + std::to_string(v[3]) + "] is not inside the " + std::to_string(art.width) + " x " +
                     std::to_string(art.height) + " image");
    }
    art.pictures.emplace(name, ArtRect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                                       static_cast<int>(v[3])});
  }
  return art;
}

ArtIndex LoadArtIndex(const std::filesystem::path& file, CacheSources* read) {
  std::string error;
  const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(file, &error);
  if (!bytes) throw ContentError("the picture index: " + error);
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // Recorded before parsing, with a copy of the bytes, as the text only views a local buffer.
  if (read) read->emplace_back(file, text);
  ArtIndex art = ParseArtIndex(text, file.string());
  // ParseArtIndex leaves this path empty, knowing no folder: art/atlas.json naming "a.png" gives
  // art/a.png.
  art.imageFile = file.parent_path() / art.image;
  return art;
}

std::string EncodeArtIndex(const ArtIndex& art) {
  cache::Writer w;
  w.Text(art.image);
  w.Text(art.imageFile.string());
  w.I32(art.width);
  w.I32(art.height);
  w.Count(art.pictures.size());
  for (const auto& [name, r] : art.pictures) {
    w.Text(name);
    for (const int v : {r.x, r.y, r.w, r.h}) w.I32(v);
  }
  // Bytes returns a reference, so without the move the whole string would be copied.
  return std::move(w.Bytes());
}

std::optional<ArtIndex> DecodeArtIndex(std::string_view bytes) {
  cache::Reader r(bytes);
  ArtIndex art;
  art.image = r.Text();
  art.imageFile = r.Text();
  art.width = r.I32();
  art.height = r.I32();
  // A picture takes at least 20 bytes: 4 for its name's length and 4 for each of four numbers.
  // With 100 bytes left, a count of 6 fails and comes back as 0.
  const uint32_t n = r.Count(20);
  for (uint32_t i = 0; i < n && r.Ok(); ++i) {
    std::string name = r.Text();
    ArtRect rect;
    rect.x = r.I32();
    rect.y = r.I32();
    rect.w = r.I32();
    rect.h = r.I32();
    // The encoder walks a sorted map, so each name belongs at the end and the hint spares a
    // search.
    art.pictures.emplace_hint(art.pictures.end(), std::move(name), rect);
  }
  // A repeated name is not inserted twice, which leaves the map smaller than n; bytes left over
  // are refused as well.
  if (!r.Ok() || !r.AtEnd() || art.pictures.size() != n) return std::nullopt;
  return art;
}

}  // namespace vantorel
