// The pictures: the atlas against its index and its sources, the pictures' tables and the check at load that
// every picture the content names is in the atlas, and the panels that show the picture of what they offer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "ScratchDir.h"
#include "TestGame.h"
#include "game/Game.h"
#include "platform/ArtIndex.h"
#include "platform/Errors.h"
#include "state/CatalogueLoader.h"
#include "state/PictureTables.h"

namespace vantorel {
namespace {

using Json = nlohmann::json;

const std::filesystem::path kContent = VANTOREL_CONTENT_DIR;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// A PNG's size and colour type, from its header.
struct PngHeader {
  uint32_t width = 0, height = 0;
  int colourType = -1;
};

PngHeader ReadPngHeader(const std::string& bytes) {
  PngHeader h;
  if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) return h;
  const auto be = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) | static_cast<uint8_t>(bytes[at + 3]);
  };
  h.width = be(16);
  h.height = be(20);
  h.colourType = static_cast<uint8_t>(bytes[25]);
  return h;
}

// ---------------------------------------------------------------------------------------------------- the atlas

TEST(Atlas, ImageAndIndexAgree) {
  const ArtIndex art = LoadArtIndex(kContent / kAtlasIndex);
  const std::string png = ReadFile(art.imageFile);
  const PngHeader header = ReadPngHeader(png);
  ASSERT_GT(header.width, 0u) << art.imageFile << " is not a PNG";
  EXPECT_EQ(header.width, static_cast<uint32_t>(art.width));
  EXPECT_EQ(header.height, static_cast<uint32_t>(art.height));
  EXPECT_EQ(header.colourType, 3) << "a palette PNG keeps the web game's download small";
  EXPECT_LE(png.size(), 250u * 1024) << "the pictures' budget on the wire";
  ASSERT_FALSE(art.pictures.empty());
  // No two pictures share a pixel: a packing fault would show one picture's corner in another.
  for (auto a = art.pictures.begin(); a != art.pictures.end(); ++a) {
    for (auto b = std::next(a); b != art.pictures.end(); ++b) {
      const ArtRect& p = a->second;
      const ArtRect& q = b->second;
      const bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
      EXPECT_TRUE(apart) << a->first << " overlaps " << b->first;
    }
  }
}

// The index follows from the names the content uses: a picture named in the content after the atlas was built
// fails here until tools/atlas/build-atlas.py is run again.
TEST(Atlas, IndexIsWhatTheToolWritesForTheContent) {
  const std::filesystem::path root = kContent.parent_path();
  testing::ScratchDir out;
  ASSERT_EQ(std::system(("python3 " + Quote(root / "tools/atlas/build-atlas.py") + " --root " + Quote(root) +
                         " --index-only " + Quote(out / "atlas.json"))
                            .c_str()),
            0);
  EXPECT_EQ(ReadFile(out / "atlas.json"), ReadFile(kContent / kAtlasIndex))
      << "content/art/atlas.json is stale: run tools/atlas/build-atlas.py and commit content/art/";
}

// Every picture has its source and a licence beside the art, and every set is the version the tool pins.
TEST(Atlas, SourcesAndLicencesCoverEveryPicture) {
  const ArtIndex art = LoadArtIndex(kContent / kAtlasIndex);
  const Json sources = Json::parse(ReadFile(kContent / "art/sources.json"));
  const Json lock = Json::parse(ReadFile(kContent.parent_path() / "tools/atlas/package-lock.json"));
  std::set<std::string> listed;
  for (const auto& [name, source] : sources.items()) {
    listed.insert(name);
    ASSERT_TRUE(source.contains("licence")) << name;
    const std::filesystem::path licence = kContent / "art" / source["licence"].get<std::string>();
    EXPECT_TRUE(std::filesystem::is_regular_file(licence)) << name << ": no " << licence;
    EXPECT_NE(ReadFile(licence).find("Copyright"), std::string::npos) << licence << " names no copyright holder";
    if (source.contains("set")) {
      const std::string key = "node_modules/" + source["set"].get<std::string>();
      ASSERT_TRUE(lock["packages"].contains(key)) << name << ": " << key << " is not pinned";
      EXPECT_EQ(lock["packages"][key]["version"], source["version"]) << name;
      EXPECT_EQ(lock["packages"][key]["license"], "MIT") << name;
    }
  }
  std::set<std::string> drawn;
  for (const auto& [name, rect] : art.pictures) drawn.insert(name);
  EXPECT_EQ(listed, drawn) << "content/art/sources.json must list exactly the atlas's pictures";
}

TEST(Atlas, BadIndexesAreRefusedNamingTheFault) {
  struct Case {
    const char* what;
    const char* json;
    const char* mention;
  };
  const Case cases[] = {
      {"not JSON", "{", "not valid JSON"},
      {"no image", R"({"width": 4, "height": 4, "pictures": {}})", "\"image\""},
      {"no size", R"({"image": "a.png", "height": 4, "pictures": {}})", "\"width\""},
      {"outside the image", R"({"image": "a.png", "width": 8, "height": 8, "pictures": {"car": [4, 4, 8, 2]}})",
       "picture \"car\": [4, 4, 8, 2] is not inside the 8 x 8 image"},
      {"no rectangle", R"({"image": "a.png", "width": 8, "height": 8, "pictures": {"car": [1, 2]}})",
       "picture \"car\": want [x, y, width, height]"},
      {"empty", R"({"image": "a.png", "width": 8, "height": 8, "pictures": {"car": [0, 0, 0, 4]}})",
       "picture \"car\""},
  };
  for (const Case& c : cases) {
    try {
      ParseArtIndex(c.json, "art/atlas.json");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("art/atlas.json: "), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// ------------------------------------------------------------------------------------------- the pictures' tables

class PictureTablesTest : public ::testing::Test {
 protected:
  const GameSystems catalogue = LoadCatalogue(kContent / "catalogue.json");
  const Json committed = Json::parse(ReadFile(kContent / "pictures.json"));

  std::string ErrorOf(const std::function<void(Json&)>& change) {
    Json j = committed;
    change(j);
    try {
      ParsePictureTables(j.dump(), "pictures.json", catalogue);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(PictureTablesTest, EveryRowAPlayerBuysOrOwnsHasItsPicture) {
  const PictureTables tables = ParsePictureTables(committed.dump(), "pictures.json", catalogue);
  EXPECT_EQ(tables.size(), std::size(kPictureTables));
  EXPECT_EQ(tables.at("Pictures_Cars").size(), catalogue.Names_Cars.size());
  EXPECT_EQ(tables.at("Pictures_Stocks").size(), catalogue.Stocks.size());
  EXPECT_EQ(tables.at("Pictures_Home").size(), 13u);
}

TEST_F(PictureTablesTest, FaultsNameTheTableAndRow) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    const char* mention;
  };
  const Case cases[] = {
      {"a table missing", [](Json& j) { j.erase("Pictures_Pets"); }, "table Pictures_Pets is missing"},
      {"a row short", [](Json& j) { j["Pictures_Cars"].erase(16); }, "Pictures_Cars: has 16 rows, Names_Cars has 17"},
      {"a row too many", [](Json& j) { j["Pictures_Cities"].push_back("ferry"); },
       "Pictures_Cities: has 22 rows, Names_Cities has 21"},
      {"an empty name", [](Json& j) { j["Pictures_Boats"][3] = ""; }, "Pictures_Boats row 3: expected a picture name"},
      {"a number", [](Json& j) { j["Pictures_Bikes"][0] = 7; }, "Pictures_Bikes row 0"},
      {"an unknown table", [](Json& j) { j["Pictures_Jobs"] = Json::array(); }, "unknown table \"Pictures_Jobs\""},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.change);
    EXPECT_NE(error.find("pictures.json: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
  }
}

// ------------------------------------------------------------------------------------------- the check at load

// The game built on a copy of the content with one file changed: "" or the content error it stops with.
std::string StartError(const std::string& file, const std::string& from, const std::string& to) {
  testing::ScratchDir dir;
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(kContent, content, std::filesystem::copy_options::recursive);
  std::string text = ReadFile(content / file);
  const size_t at = text.find(from);
  if (at == std::string::npos) return "the test's text " + from + " is not in " + file;
  text.replace(at, from.size(), to);
  std::ofstream(content / file, std::ios::binary | std::ios::trunc) << text;
  GameOptions options;
  options.contentDir = content;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  try {
    Game game(options);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(PicturesAtLoad, APictureTheAtlasLacksStopsTheGameNamingItAndWhereItIsUsed) {
  struct Case {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"a catalogue row", "pictures.json", R"("Pictures_Cars": ["automobile", "oncoming-automobile", "automobile")",
       R"("Pictures_Cars": ["automobile", "oncoming-automobile", "hovercar")",
       {"pictures.json: table Pictures_Cars row 2", "picture \"hovercar\" is not in the atlas", "atlas.json"}},
      {"a button's icon", "layout.json", R"("picture": "tabler-gavel")", R"("picture": "tabler-hammer")",
       {"element \"MainScreen.MarketButton\"", "picture \"tabler-hammer\" is not in the atlas"}},
      {"a panel's picture", "panels/finance.json", R"("picture": "bank")", R"("picture": "vault")",
       {"layout: an element in \"BankPanel.BalanceCard\"", "picture \"vault\" is not in the atlas"}},
      {"the atlas without a picture", "art/atlas.json", R"("taxi": [)", R"("taxi-gone": [)",
       {"layout: an element in \"BusinessPanel.TaxiCabButton\"", "picture \"taxi\""}},
  };
  for (const Case& c : cases) {
    const std::string error = StartError(c.file, c.from, c.to);
    ASSERT_FALSE(error.empty()) << c.what << ": the game started";
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_EQ(StartError("pictures.json", "\"bicycle\"", "\"bicycle\""), "") << "the content as committed loads";
}

// ------------------------------------------------------------------------------------------- the panels

class PicturesShown : public testing::TestGameFixture {
 protected:
  PicturesShown() : TestGameFixture(3) {}
  const std::string& Picture(const std::string& id) const { return E(id).picture; }
  const GameSystems& cat() const { return game->catalogue; }
};

TEST_F(PicturesShown, ListRowsShowTheirRowsPictures) {
  EXPECT_EQ(Picture("CarsPanel.Row5.Picture"), cat().Pictures.at("Pictures_Cars")[5]);
  EXPECT_EQ(Picture("RareitemsPanel.Row13.Picture"), cat().Pictures.at("Pictures_RareItems")[13]);
  EXPECT_EQ(Picture("HomePanel.Home12.Picture"), cat().Pictures.at("Pictures_Home")[12]);
  EXPECT_EQ(Picture("StocksPanel.Row0.Picture"), "mono-quorbit-robotics");
  EXPECT_EQ(Picture("TaxiCabPanel.Cities.Row20.Picture"), cat().Pictures.at("Pictures_Cities")[20]);
  EXPECT_EQ(Picture("MainScreen.ShopButton"), "tabler-shopping-bag");
}

TEST_F(PicturesShown, EachShopsBuyCardShowsThePictureOfTheItemOpened) {
  const struct {
    const char* command;
    const char* card;
    const char* table;
    int row;
  } cases[] = {
      {"CarsSelect.PurchaseCar", "CarsBuyPanel.Picture", "Pictures_Cars", 16},
      {"BikesSelect.PurchaseBike", "BikesBuyPanel.Picture", "Pictures_Bikes", 7},
      {"BoatsSelect.PurchaseBoat", "BoatsBuyPanel.Picture", "Pictures_Boats", 0},
      {"PlanesSelect.PurchasePlane", "PlanesBuyPanel.Picture", "Pictures_Planes", 7},
      {"PetsSelect.PurchasePet", "PetsBuyPanel.Picture", "Pictures_Pets", 19},
      {"CamerasSelect.PurchaseCamera", "CamerasBuyPanel.Picture", "Pictures_Cameras", 5},
      {"RareitemsSelect.PurchaseRareitem", "RareitemsBuyPanel.Picture", "Pictures_RareItems", 8},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Run(std::string("call ") + c.command + " " + std::to_string(c.row)), "ok") << c.command;
    EXPECT_EQ(Picture(c.card), cat().Pictures.at(c.table)[static_cast<size_t>(c.row)]) << c.command;
  }
}

TEST_F(PicturesShown, TheAuctionTheTaxiPanelAndTheHomeBuyCardShowWhatTheyOffer) {
  ASSERT_EQ(Run("set Auction_Asset_Num 9"), "ok");
  ASSERT_EQ(Run("call GamePlay.MarketPanelOn"), "ok");
  EXPECT_EQ(Picture("MarketPanel.Picture"), cat().Pictures.at("Pictures_Assets")[9]);
  ASSERT_EQ(Run("call GamePlay.TaxiCabPanelOn"), "ok");
  ASSERT_EQ(Run("call TaxiCab.NextOffice"), "ok");
  ASSERT_EQ(Run("call TaxiCab.NextOffice"), "ok");
  EXPECT_EQ(Picture("TaxiCab.CityPicture"), cat().Pictures.at("Pictures_Cities")[2]);
  ASSERT_EQ(Run("call GamePlay.HomePanelOn"), "ok");
  ASSERT_EQ(Run("call HomeSelect.HomeBuySell 11"), "ok");
  EXPECT_EQ(Picture("HomeBuyPanel.Picture"), cat().Pictures.at("Pictures_Home")[11]);
}

}  // namespace
}  // namespace vantorel
