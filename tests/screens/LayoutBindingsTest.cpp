// The real layout against what the code binds: element ids with their kinds, the commands of buttons, the
// components of rows and the catalogue rows the lists are written for.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "ScreensFixture.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"
#include "screens/PanelIndex.h"
#include "screens/ScreenCommands.h"

namespace vantorel::testing {
namespace {

// Most checks below run against the scene the fixture's game has loaded, read through handles and
// ids. The helpers change nothing, so tests may call them before or after a refresh.
class ScreensLayout : public ScreensFixture {
 protected:
  // Climbs the parent links from the parent of `h` until it meets `ancestor` or runs out at kNone.
  // The element itself does not count as under itself, so a caller that wants the root included
  // compares it separately, as CommandsUnder does.
  bool IsUnder(Scene::Handle h, Scene::Handle ancestor) const {
    for (Scene::Handle at = game->scene.Get(h).parent; at != Scene::kNone; at = game->scene.Get(at).parent)
      if (at == ancestor) return true;
    return false;
  }
  // The buttons under `root` (the root included), by the command they run.
  std::multiset<std::string> CommandsUnder(const std::string& root) const {
    // A root missing from the layout is not reported here. IsUnder stops at kNone before comparing
    // it, so no element counts as lying under a missing root, and the expected counts below then
    // fail with the panel's name.
    const Scene::Handle r = game->scene.Find(root);
    // A multiset keeps repeats. The tests compare counts with exactly 1, so a command bound to two
    // buttons of one panel fails as surely as one bound to none.
    std::multiset<std::string> out;
    // Handles are plain indexes from 0 to Size() - 1, so this visits the whole scene, shown or
    // not, and keeps the elements that have a command and lie in the subtree.
    for (size_t i = 0; i < game->scene.Size(); ++i) {
      const auto h = static_cast<Scene::Handle>(i);
      const Element& e = game->scene.Get(h);
      if (!e.command.empty() && (h == r || IsUnder(h, r))) out.insert(e.command);
    }
    return out;
  }
  // An element holds the index of its component in the scene's list, and a negative index means it
  // has none, which comes back as nullptr. The pointer leads into the scene's own list, so use it
  // at once and do not keep it across changes to the scene.
  const Component* ComponentOf(const std::string& id) const {
    const Element& e = E(id);
    return e.component >= 0 ? &game->scene.Components().at(static_cast<size_t>(e.component)) : nullptr;
  }
  // Direct children only, so the sizes compared below count rows, not the labels inside them.
  std::vector<Scene::Handle> ChildrenOf(const std::string& id) const { return E(id).children; }
};

// Commands that the features still to come bring; a button may be bound to them before they exist. Every
// feature has landed: a button bound to a command nothing builds now fails here.
const std::set<std::string> kLaterCommands = {};

TEST_F(ScreensLayout, EveryBoundCommandIsBuiltOrAwaitsALaterFeature) {
  std::vector<std::string> notBuilt;
  // The names come from the layout's buttons and are looked up in the command registry. A mistyped
  // command in a layout file therefore fails here by name, before a player can press it.
  for (const std::string& name : BoundCommands(scene())) {
    if (game->commands.Has(name)) continue;
    notBuilt.push_back(name);
    EXPECT_TRUE(kLaterCommands.count(name)) << "a button runs \"" << name << "\", which nothing builds";
  }
  std::ostringstream list;
  for (const std::string& name : notBuilt) list << "\n  " << name;
  std::cout << "Bound to buttons, not built yet (" << notBuilt.size() << "):" << list.str() << "\n";
  // What the console answers for them.
  for (const std::string& name : notBuilt) EXPECT_EQ(Run("call " + name), "error: not built yet: " + name);
}

// The doubled n makes a name that has no command and is no button's either, so the console must
// call it unknown instead of not built yet.
TEST_F(ScreensLayout, ConsoleTellsANotBuiltCommandFromAnUnknownOne) {
  EXPECT_EQ(Run("call GamePlay.IncomePanelOnn"), "error: unknown command: GamePlay.IncomePanelOnn");
  // The rest needs a command that is bound but not built. Once this one exists the test is
  // reported as skipped, though the check above has already run and still counts.
  if (game->commands.Has("GamePlay.GetCashPanelOn")) GTEST_SKIP() << "the Get cash panel is built";
  ASSERT_EQ(Run("press MainScreen.ShopButton"), "ok");
  EXPECT_EQ(Run("press ShopPanel.GetCashButton"), "error: not built yet: GamePlay.GetCashPanelOn");
  EXPECT_EQ(Run("call GamePlay.GetCashPanelOn"), "error: not built yet: GamePlay.GetCashPanelOn");
}

TEST_F(ScreensLayout, EveryComponentClassIsOneTheGameKnows) {
  // Names are matched by exact spelling, so a component class added to the layout has to be added
  // here too.
  const std::set<std::string> known = {
      "JobSelect",      "JobAccepted",        "EducationSelect",    "EducationAccepted",
      "FoodSelect",     "ClothesSelect",      "HealthFitnessPanel", "CharityPanel",
      "DonateButton",   "SocialMediaButtons", "HomeSelect",         "HomeBuyedSell",
      "HomeMortgage",   "CarsSelect",         "CarsBuySell",        "BikesSelect",
      "BikesBuySell",   "BoatsSelect",        "BoatsBuySell",       "PlanesSelect",
      "PlanesBuySell",  "PetsSelect",         "PetsBuySell",        "CamerasSelect",
      "CamerasBuySell", "RareitemsSelect",    "RareitemsBuySell",   "BankBalance",
      "BankNumButtons", "StocksButtons",      "StockDetailsPanel",  "Market",
      "AssetsButtons",  "AssetDetailsPanel",  "LiabilityButtons",   "LiabilityDebtPanel",
      "TaxiCab",        "TaxiCabDetails",     "AdController"};
  for (const Component& c : scene().Components())
    EXPECT_TRUE(known.count(c.className)) << c.className << " on " << scene().Get(c.element).id;
}

// A layout without an element the summary screens write fails with a message naming it.
TEST_F(ScreensLayout, AMissingSummaryElementIsAContentErrorNamingIt) {
  // The damage is done to a copy in the test's own directory, so the real content stays whole for
  // the other tests.
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(VANTOREL_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const std::filesystem::path summary = content / "panels" / "summary.json";
  std::stringstream text;
  text << std::ifstream(summary).rdbuf();
  std::string json = text.str();
  // The quotes are part of the search, so it matches the complete id and not a longer one that
  // begins the same way.
  const std::string id = "\"IncomePanel.Row3.Value\"";
  // Without this stop, a missing id would hand npos to replace, which throws out_of_range and
  // hides the real cause.
  ASSERT_NE(json.find(id), std::string::npos);
  json.replace(json.find(id), id.size(), "\"IncomePanel.Row3.Amount\"");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // second game reads it.
  std::ofstream(summary) << json;

  GameOptions options;
  options.contentDir = content;
  // Separate data and config directories keep this second game from sharing files with the
  // fixture's game.
  options.dataDir = dir / "data2";
  options.configDir = dir / "config2";
  options.seed = 1;
  Game broken(options);
  // Start stands outside the try block: a layout lacking the element must still load, and the
  // error is expected from the refresh that needs the element.
  broken.Start();
  try {
    broken.play.RefreshPanel(panel::kIncome);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("IncomePanel.Row3.Value"), std::string::npos) << e.what();
  }
}

TEST_F(ScreensLayout, EveryRefreshFindsItsElementsWithTheirKinds) {
  // Every row bound, whatever the state: all rows shown at once.
  s().Course_Completed[15] = true;
  s().Current_Course = 1;
  s().Home_Mortgage[0] = true;
  // One month worked in each job, so that no job's row is left out for want of experience.
  std::fill(s().Worked_Jobs.begin(), s().Worked_Jobs.end(), 1);
  for (auto& item : s().History_Items) item = "Month 1: x";
  EXPECT_NO_THROW(play().MainPanelUI());
  EXPECT_NO_THROW(play().RefreshPanel(panel::kIncome));
  EXPECT_NO_THROW(play().RefreshPanel(panel::kExpenses));
  EXPECT_NO_THROW(play().RefreshPanel(panel::kStats));
  EXPECT_NO_THROW(play().RefreshPanel(panel::kHistory));
  // Rows count from 0, so Row45 would be a 46th job.
  EXPECT_EQ(scene().Find("StatsPanel.Jobs.Row45"), Scene::kNone) << "one row per job, no more";
  EXPECT_EQ(scene().Find("HistoryPanel.Row25"), Scene::kNone);
}

TEST_F(ScreensLayout, ListRowsAreWrittenForTheCatalogueRows) {
  const GameSystems& cat = game->catalogue;
  // The loop takes its bound from the catalogue, while the state keeps its own array per job. The
  // two must agree in length, since both are indexed by the same job number.
  ASSERT_EQ(cat.Names_Jobs.size(), s().Worked_Jobs.size());
  for (size_t j = 0; j < cat.Names_Jobs.size(); ++j)
    EXPECT_EQ(TextOf("StatsPanel.Jobs.Row" + std::to_string(j) + ".Title"), cat.Names_Jobs[j]);

  const struct {
    const char* panel;
    const char* select;
    const char* command;
    // A reference, not a copy: the lists belong to the game's catalogue, which outlives this
    // table.
    const std::vector<std::string>& names;
    size_t owned;
  } shops[] = {
      {"CarsPanel", "CarsSelect", "CarsSelect.PurchaseCar", cat.Names_Cars, s().Cars_Owned.size()},
      {"BikesPanel", "BikesSelect", "BikesSelect.PurchaseBike", cat.Names_Bikes, s().Bikes_Owned.size()},
      {"BoatsPanel", "BoatsSelect", "BoatsSelect.PurchaseBoat", cat.Names_Boats, s().Boats_Owned.size()},
      {"PlanesPanel", "PlanesSelect", "PlanesSelect.PurchasePlane", cat.Names_Planes,
       s().Planes_Owned.size()},
      {"PetsPanel", "PetsSelect", "PetsSelect.PurchasePet", cat.Names_Pets, s().Pets_Owned.size()},
      {"CamerasPanel", "CamerasSelect", "CamerasSelect.PurchaseCamera", cat.Names_Cameras,
       s().Cameras_Owned.size()},
      {"RareitemsPanel", "RareitemsSelect", "RareitemsSelect.PurchaseRareitem", cat.Names_RareItems,
       s().RareItems_Owned.size()},
  };
  for (const auto& shop : shops) {
    SCOPED_TRACE(shop.panel);
    // An assertion rather than an expectation, because the loop below runs to `owned` and indexes
    // `names` with it; a shorter list would be read past its end.
    ASSERT_EQ(shop.names.size(), shop.owned);
    // Counting the children also catches a surplus row, which the loop over the known rows would
    // never visit.
    EXPECT_EQ(ChildrenOf(std::string(shop.panel) + ".List").size(), shop.owned);
    for (size_t i = 0; i < shop.owned; ++i) {
      const std::string row = std::string(shop.panel) + ".Row" + std::to_string(i);
      const Component* c = ComponentOf(row);
      ASSERT_NE(c, nullptr) << row;
      EXPECT_EQ(c->className, shop.select);
      // All rows of a shop share one command, so `num` is what tells them apart. It must equal the
      // row's place in the catalogue: Row3 carries 3, or the row would name one item and stand for
      // another.
      EXPECT_EQ(c->num, static_cast<int>(i));
      EXPECT_EQ(E(row).command, shop.command);
      EXPECT_EQ(TextOf(row + ".Name"), shop.names[i]);
      EXPECT_EQ(E(row + ".Price").kind, ElementKind::Label);
    }
  }

  ASSERT_EQ(cat.Stocks.size(), s().Stocks_Owned.size());
  for (size_t i = 0; i < cat.Stocks.size(); ++i) {
    const std::string row = "StocksPanel.Row" + std::to_string(i);
    // A stock is one text with fields parted by '|', the name first: "Abc|12" gives "Abc". Without
    // a bar, find returns npos and substr keeps the whole text.
    const std::string company = cat.Stocks[i].substr(0, cat.Stocks[i].find('|'));
    EXPECT_EQ(TextOf(row + ".Name"), company);
    EXPECT_EQ(ComponentOf(row)->num, static_cast<int>(i));
    EXPECT_EQ(TextOf("AssetsPanel.Shares.Row" + std::to_string(i) + ".Name"), company);
  }
  for (size_t h = 0; h < cat.Names_Home.size(); ++h)
    EXPECT_EQ(TextOf("AssetsPanel.Homes.Row" + std::to_string(h) + ".Name"), cat.Names_Home[h]);
  ASSERT_EQ(cat.Names_Cities.size(), 21u);
  for (size_t c = 0; c < cat.Names_Cities.size(); ++c) {
    const std::string row = "TaxiCabPanel.Cities.Row" + std::to_string(c);
    EXPECT_EQ(TextOf(row + ".Name"), cat.Names_Cities[c]);
    // The catalogue holds the office price in thousands, so 25 is shown as 25000 formatted.
    // Widening to 64 bits before multiplying keeps a large price from overflowing.
    EXPECT_EQ(TextOf(row + ".Price"), "$" + fmt::N0(int64_t{cat.City_Office_Amount[c]} * 1000));
  }
  // Lists that grow by copying their first row start with one row whose num is 0.
  for (const char* list : {"AssetsPanel.Auction", "LiabilitiesPanel.Loans"}) {
    ASSERT_EQ(ChildrenOf(list).size(), 1u) << list;
    const Element& first = scene().Get(ChildrenOf(list)[0]);
    // The index is cast to an unsigned type below, where a negative one would become a huge
    // position.
    ASSERT_GE(first.component, 0) << list;
    EXPECT_EQ(scene().Components()[static_cast<size_t>(first.component)].num, 0) << list;
  }
}

TEST_F(ScreensLayout, PanelsHaveTheirControlsAndCloseButtons) {
  // Each panel of the screens' files and the command that closes it.
  const std::vector<std::pair<const char*, const char*>> closes = {
      {"IncomePanel", "GamePlay.AllPanelsOff"},
      {"ExpensesPanel", "GamePlay.AllPanelsOff"},
      {"AssetsPanel", "GamePlay.AllPanelsOff"},
      {"LiabilitiesPanel", "GamePlay.AllPanelsOff"},
      {"BusinessPanel", "GamePlay.AllPanelsOff"},
      {"HomeBuyPanel", "GamePlay.HomeBuyPanelOff"},
      {"ShopPanel", "GamePlay.AllPanelsOff"},
      {"StatsPanel", "GamePlay.AllPanelsOff"},
      {"BankPanel", "GamePlay.AllPanelsOff"},
      {"CarsPanel", "GamePlay.ShopPanelOn"},
      {"CarsBuyPanel", "GamePlay.CarsBuyPanelOff"},
      {"HomeMortgagePanel", "GamePlay.HomeMortgagePanelOff"},
      {"BikesPanel", "GamePlay.ShopPanelOn"},
      {"BikesBuyPanel", "GamePlay.BikesBuyPanelOff"},
      {"PlanesPanel", "GamePlay.ShopPanelOn"},
      {"PlanesBuyPanel", "GamePlay.PlanesBuyPanelOff"},
      {"BoatsPanel", "GamePlay.ShopPanelOn"},
      {"BoatsBuyPanel", "GamePlay.BoatsBuyPanelOff"},
      {"PetsPanel", "GamePlay.ShopPanelOn"},
      {"PetsBuyPanel", "GamePlay.PetsBuyPanelOff"},
      {"CamerasPanel", "GamePlay.ShopPanelOn"},
      {"CamerasBuyPanel", "GamePlay.CamerasBuyPanelOff"},
      {"RareitemsPanel", "GamePlay.ShopPanelOn"},
      {"RareitemsBuyPanel", "GamePlay.RareitemsBuyPanelOff"},
      {"MarketPanel", "GamePlay.AllPanelsOff"},
      {"AssetDetailsPanel", "GamePlay.AssetDetailsPanelOff"},
      {"LiabilityDebtPanel", "GamePlay.LiabilityDebtPanelOff"},
      {"StocksPanel", "GamePlay.AllPanelsOff"},
      {"StocksDetailsPanel", "GamePlay.StocksDetailsPanelOff"},
      {"HistoryPanel", "GamePlay.AllPanelsOff"},
      {"GetCashPanel", "GamePlay.ShopPanelOn"},
      {"TaxiCabPanel", "GamePlay.BusinessPanelOn"},
      {"TaxiCabDetailsPanel", "GamePlay.TaxiCabDetailsPanelOff"},
  };
  // The closers follow the way in: shop lists return to the shop, the taxi panel to the business
  // hub, detail cards close just themselves, and the others turn all panels off.
  for (const auto& [panelId, closer] : closes)
    EXPECT_EQ(CommandsUnder(panelId).count(closer), 1u) << panelId << " has no button running " << closer;

  // The main screen opens every top-level panel and both hubs; the hubs open what they lead to.
  // The first-steps chips repeat a few of them until the first month has passed.
  const auto main = CommandsUnder("MainScreen");
  const auto starter = CommandsUnder("Starter");
  for (const char* op :
       {"IncomePanelOn", "ExpensesPanelOn", "AssetsPanelOn", "LiabilitiesPanelOn", "JobsPanelOn",
        "EducationPanelOn", "HomePanelOn", "StatsPanelOn", "BankPanelOn", "MarketPanelOn", "StocksPanelOn",
        "HistoryPanelOn", "BusinessPanelOn", "ShopPanelOn", "MoveToNextMonth"}) {
    const std::string command = std::string("GamePlay.") + op;
    // The chips' commands are counted within the main screen too, so they are taken off: a command
    // on one main button and one chip gives 2 - 1 = 1, one without a chip 1 - 0 = 1. Should the
    // chips ever outnumber the main screen's count, the unsigned difference wraps to a huge value
    // and still fails.
    EXPECT_EQ(main.count(command) - starter.count(command), 1u) << op;
  }
  const auto business = CommandsUnder("BusinessPanel");
  for (const char* op : {"SocialMediaPanelOn", "TaxiCabPanelOn"})
    EXPECT_EQ(business.count(std::string("GamePlay.") + op), 1u) << op;
  const auto shop = CommandsUnder("ShopPanel");
  for (const char* op : {"FoodPanelOn", "ClothesPanelOn", "HealthPanelOn", "CharityPanelOn", "CarsPanelOn",
                         "BikesPanelOn", "BoatsPanelOn", "PlanesPanelOn", "PetsPanelOn", "CamerasPanelOn",
                         "RareitemsPanelOn", "GetCashPanelOn"})
    EXPECT_EQ(shop.count(std::string("GamePlay.") + op), 1u) << op;

  // The Bank's number pad: one key per digit, each typing its own digit, and a delete key.
  std::multiset<int> digits;
  // This looks through the whole scene, not just the Bank, so a second pad elsewhere would show up
  // as repeated digits.
  for (const Component& c : scene().Components())
    if (c.className == "BankNumButtons") digits.insert(c.num);
  EXPECT_EQ(digits, (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The ten keys run the same command and differ by `num`, which is why the digits are checked
  // apart from this count.
  EXPECT_EQ(CommandsUnder("BankPanel").count("BankNumButtons.AddInputText"), 10u);
  EXPECT_EQ(CommandsUnder("BankPanel").count("BankNumButtons.DeleteInputText"), 1u);
  // The Bank's amount is a label filled through the pad, unlike the typed amount fields further
  // down.
  EXPECT_EQ(E("BankBalance.textField").kind, ElementKind::Label);

  // The stock chart: twelve dots, eleven segments, five scale labels; five presets and two tabs.
  EXPECT_EQ(ChildrenOf("StockDetailsPanel.Dots").size(), 12u);
  // Each segment joins two neighbouring dots, so there is one fewer than the dots; changing one
  // count means changing the other.
  EXPECT_EQ(ChildrenOf("StockDetailsPanel.Lines").size(), 11u);
  EXPECT_EQ(ChildrenOf("StockDetailsPanel.Graph_Values").size(), 5u);
  // Mind the spelling: the panel's id begins with "Stocks", while its commands and parts begin
  // with "Stock".
  for (const char* op : {"Button100", "Button1000", "Button10000", "Button100000", "ButtonMax", "BuyStock",
                         "SellStock", "TransactionButton"})
    EXPECT_EQ(CommandsUnder("StocksDetailsPanel").count(std::string("StockDetailsPanel.") + op), 1u) << op;

  // Amount fields that keep digits only.
  for (const char* id : {"HomeMortgage.field", "LiabilityDebtPanel.field"}) {
    EXPECT_EQ(E(id).kind, ElementKind::InputField) << id;
    EXPECT_TRUE(E(id).digitsOnly) << id;
  }
  // The taxi details panel that the taxi controller shows is the one the back key hides.
  EXPECT_EQ(scene().panels[panel::kTaxiCabDetails], scene().Find("TaxiCabDetailsPanel"));
}

}  // namespace
}  // namespace vantorel::testing
