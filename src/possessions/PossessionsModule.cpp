/*
 * Joins the shops to the engine: one set of controllers for each shop family, reached through the
 * panel refreshes, commands and fields registered here. The layout is checked against the families
 * first, so the controllers are built only on a scene that has the rows, labels and components
 * they are tied to. A row command goes to the family's select controller, the transaction to its
 * buy and sell controller, and a frame callback reads that controller's buy and price to keep the
 * open card's status and button mark up to date.
 */
#include "possessions/PossessionsModule.h"

#include <deque>
#include <string>

#include "engine/ComponentFields.h"
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "platform/ElementIds.h"
#include "platform/NumberFormat.h"
#include "platform/Errors.h"
#include "platform/Scene.h"
#include "possessions/ShopBuySell.h"
#include "possessions/ShopFamilies.h"
#include "possessions/ShopPanel.h"
#include "possessions/ShopSelect.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

// One family's controllers; they refer to each other, so they stay where they are built.
struct Shop {
  // Members are built in the order they are declared, not as listed here: list must stay before
  // buySell, and buySell before select, since each is handed to the next.
  Shop(GamePlay& play, const ShopFamily& f)
      : family(f), list(play, f), buySell(play, f, list), select(play, f, buySell) {}
  const ShopFamily& family;
  ShopPanel list;
  ShopBuySell buySell;
  ShopSelect select;
};

class PossessionsModule : public Module {
 public:
  explicit PossessionsModule(const ModuleServices& services) {
    // Runs before any shop is built, so a layout fault throws while no controller exists yet.
    CheckShopLayout(services.scene);
    for (const ShopFamily& family : ShopFamilies()) shops.emplace_back(services.engine, family);
  }
  std::deque<Shop> shops;  // a deque keeps each shop in place as the next is added
};

void CheckRow(const Scene& scene, const ShopFamily& family, int row) {
  const std::string id = RowId(RowPrefix(family), row);
  const Element& button = scene.Get(scene.Require(id, ElementKind::Button));
  scene.Require(RowId(RowPrefix(family), row, "Price"), ElementKind::Label);
  // A component of -1 means the button has none; it becomes nullptr and ends in the same error as
  // a wrong class or num.
  const Component* c =
      button.component >= 0 ? &scene.Components().at(static_cast<size_t>(button.component)) : nullptr;
  if (!c || c->className != family.selectClass || c->num != row)
    throw ContentError("layout: " + id + " must carry the component " + std::string(family.selectClass) +
                       " with num " + std::to_string(row));
}

}  // namespace

void CheckShopLayout(const Scene& scene) {
  for (const ShopFamily& family : ShopFamilies()) {
    const int items = SavedLength(family.ownedField);
    for (int row = 0; row < items; ++row) CheckRow(scene, family, row);
    // The saved field's length sets the number of rows. With 5 items, rows 0 to 4 must exist and a
    // row 5 is an error, since no saved item would stand behind it.
    if (scene.Find(RowId(RowPrefix(family), items)) != Scene::kNone)
      throw ContentError("layout: " + std::string(family.key) + "Panel has more rows than the " +
                         std::to_string(items) + " items of its shop");
    for (const char* part : {"BuyPanel.Name", "BuyPanel.Description"})
      scene.Require(ElementId(family, part), ElementKind::Label);
    scene.Require(std::string(family.buySellClass) + ".ButtonText", ElementKind::Label);
    if (!scene.FindComponent(family.buySellClass))
      throw ContentError("layout: the component " + std::string(family.buySellClass) + " is missing");
  }
}

namespace {

// What the buy card tells before the press: the course it needs and the cash the player has. A purchase the
// shop will refuse shows its button as not possible; the press still gives the shop's own refusal.
void MarkBuyCard(GamePlay& play, const ShopFamily& family, const ShopBuySell& card) {
  Scene& scene = play.GetScene();
  // This is called for each shop on every frame, so a hidden card costs no more than this test.
  if (!scene.IsShownInHierarchy(scene.panels.at(static_cast<size_t>(family.buyPanel)))) return;
  // The status label is optional, as CheckShopLayout does not ask for it; without it the button
  // gets no mark either.
  const Scene::Handle status = scene.Find(ElementId(family, "BuyPanel.Status"));
  if (status == Scene::kNone) return;
  const SavedState& s = play.Store().state;
  const GameSystems& cat = play.Catalogue();
  // The kNoCourse test comes first, so Flag is never asked about a course that is not one.
  const bool courseMissing = family.requiredCourse != kNoCourse && !Flag(s.Course_Completed, family.requiredCourse);
  // Cash matters only when buying, and cash equal to the price is enough. With a price of 500 and
  // 300 in hand, the text names the 200 that are short.
  const bool short_ = card.buy && s.Cash_in_Hand < card.price;
  std::string text;
  if (family.requiredCourse != kNoCourse) {
    text = (courseMissing ? "Needs the course " : "Course done: ") + RowOr(cat.Names_Courses, family.requiredCourse);
    text += "\n";
  }
  if (card.buy) {
    text += "You have $" + fmt::N0(s.Cash_in_Hand);
    if (short_) text += ", $" + fmt::N0(Sub64(card.price, s.Cash_in_Hand)) + " short";
  } else {
    text += "You own it: selling pays half its price";
  }
  scene.SetText(status, std::move(text));
  scene.SetMark(status, courseMissing || short_ ? "warning" : "");
  // The empty mark clears what an earlier frame set once the purchase becomes possible. SetMark
  // passes over a button that is not found.
  scene.SetMark(scene.Find(ElementId(family, "BuyPanel.TransactionButton")), courseMissing || short_ ? "blocked" : "");
}

}  // namespace

std::unique_ptr<Module> CreatePossessionsModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("possessions");
  auto module = std::make_unique<PossessionsModule>(services);
  for (Shop& shop : module->shops) {
    const ShopFamily& f = shop.family;
    // The loop variable is a reference, so each callback holds the shop in the deque itself; the
    // module must live as long as these callbacks can be called.
    registrar.PanelRefresh(f.listPanel, std::string(f.listRefresh), [&shop] { shop.list.PanelUI(); });
    registrar.RowCommand(std::string(f.rowCommand), [&shop](int32_t num) { shop.select.Purchase(num); });
    registrar.Command(std::string(f.buySellClass) + ".ChangeUI", [&shop] { shop.buySell.ChangeUI(); });
    registrar.Command(std::string(f.transaction), [&shop] { shop.buySell.Transaction(); });
    const std::string component(f.buySellClass);
    registrar.Field(component + ".num", ComponentNum(services.scene, component));
    registrar.Field(component + ".buy", FieldRegistry::Bind(shop.buySell.buy));
    registrar.Field(component + ".price", FieldRegistry::Bind(shop.buySell.price));
  }
  PossessionsModule& m = *module;
  // Both captures refer to the objects themselves, the module on the heap and the engine, not to
  // the local pointer or to services, so they outlast this call.
  services.engine.OnFrame([&m, &play = services.engine](float) {
    for (const Shop& shop : m.shops) MarkBuyCard(play, shop.family, shop.buySell);
  });
  return module;
}

}  // namespace vantorel
