/*
 * Builds the two taxi controllers and connects them to the game: button commands, the panel
 * refresh, console fields and a check on each frame. The commands call straight into the
 * controllers, which keep the rules of each trade. The frame check only reads the state and marks
 * buttons whose press would be refused, so its conditions have to follow those of the details
 * panel.
 */
#include "taxi/TaxiModule.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
#include "platform/Scene.h"
#include "state/GameSaveLoad.h"
#include "state/Rows.h"
#include "state/FieldRegistryImpl.h"
#include "taxi/TaxiCab.h"
#include "taxi/TaxiCabDetails.h"
#include "taxi/TaxiPrices.h"

namespace vantorel {

namespace {

class TaxiModule : public Module {
 public:
  explicit TaxiModule(const ModuleServices& services)
      : details(services.engine), cab(services.engine, details) {}
  // Declared before cab, because members are built in this order and cab's constructor takes a
  // reference to details.
  TaxiCabDetails details;
  TaxiCab cab;
};

// A city field of the console: only the 21 cities.
FieldRegistry::Field CityField(int32_t& city) {
  // Keeps the ordinary binding and replaces only its setter. The city is written after both tests
  // have passed, so a refused value leaves the old one in place.
  FieldRegistry::Field f = FieldRegistry::Bind(city);
  f.set = [&city](const nlohmann::json& j) -> std::string {
    int32_t v = 0;
    if (std::string err = json_value::FromJson(j, v); !err.empty()) return err;
    if (v < 0 || v >= taxi::kCities) return "a city is 0 to " + std::to_string(taxi::kCities - 1);
    city = v;
    return {};
  };
  return f;
}

// The details panel's action when the game will refuse it: buying past the 50 garages or 250 cabs, a cab with
// no room for it, selling what is not there. The press still gives the refusal.
void MarkTaxiDetails(GamePlay& play, const TaxiCabDetails& d) {
  Scene& scene = play.GetScene();
  // While the panel is hidden its marks stay as they are; the first frame that shows it sets them
  // anew.
  if (!scene.IsShownInHierarchy(scene.panels.at(panel::kTaxiCabDetails))) return;
  const SavedState& s = play.Store().state;
  // In 64 bits: the counts come from the state, and the screen must not overflow on any of them.
  const int64_t garages = RowOr(s.Taxi_Cab_Garages, d.num), cabs = RowOr(s.Taxi_Cab_Cars, d.num);
  bool refused = false;
  if (d.type == TaxiCabDetails::kGarages) {
    // Mirrors the tests of BuyGarage and SellGarage. With 3 garages and 11 cabs, (3 - 1) * 5 = 10
    // is less than 11, so selling is marked as refused.
    refused = d.buy ? garages >= 50 || s.Cash_in_Hand < d.GaragePrice : garages < 1 || (garages - 1) * 5 < cabs;
  } else if (d.type == TaxiCabDetails::kCabs) {
    // The conditional binds more loosely than ||, so the first three tests belong to buying and
    // only the last to selling. The business type reaches neither branch and is not marked.
    refused = d.buy ? cabs >= 250 || cabs >= garages * 5 || s.Cash_in_Hand < d.CarPrice : cabs < 1;
  }
  scene.SetMark(scene.Find("TaxiCabDetailsPanel.ActionButton"), refused ? "blocked" : "");
  // The buy tab cannot apply while both limits are reached.
  const bool full = d.type == TaxiCabDetails::kGarages ? garages >= 50 : cabs >= 250;
  // The test leaves out d.buy, so the buy tab is marked in the sell view too.
  scene.SetMark(scene.Find("TaxiCabDetails.b0"), d.type != TaxiCabDetails::kBusiness && full ? "blocked" : "");
}

}  // namespace

std::unique_ptr<Module> CreateTaxiModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("taxi");
  auto module = std::make_unique<TaxiModule>(services);
  // These references stay valid after the return: moving the unique_ptr hands over the pointer,
  // while the module itself stays where it is. The callbacks below rely on the module outliving
  // them.
  TaxiCab& cab = module->cab;
  TaxiCabDetails& details = module->details;

  registrar.Command("TaxiCab.NextOffice", [&cab] { cab.NextOffice(); });
  registrar.Command("TaxiCab.PrevOffice", [&cab] { cab.PrevOffice(); });
  registrar.Command("TaxiCab.PurchasePermit", [&cab] { cab.PurchasePermit(); });
  registrar.Command("TaxiCab.PurchaseOffice", [&cab] { cab.PurchaseOffice(); });
  registrar.Command("TaxiCab.OpenGaragesDetails", [&cab] { cab.OpenGaragesDetails(); });
  registrar.Command("TaxiCab.OpenCabsDetails", [&cab] { cab.OpenCabsDetails(); });
  registrar.Command("TaxiCab.SellBusiness", [&cab] { cab.SellBusiness(); });
  registrar.Command("TaxiCabDetails.SelectBuy", [&details] { details.SelectBuy(); });
  registrar.Command("TaxiCabDetails.SelectSell", [&details] { details.SelectSell(); });
  registrar.Command("TaxiCabDetails.TransactionButton", [&details] { details.TransactionButton(); });
  registrar.Command("TaxiCabDetails.BuyTen", [&details] { details.BuyTen(); });
  registrar.Command("TaxiCabDetails.BuyMax", [&details] { details.BuyMax(); });
  registrar.PanelRefresh(panel::kTaxiCab, "GamePlay.TaxiCabPanelUI", [&cab] { cab.ChangeUI(); });

  registrar.Field("TaxiCab.num", CityField(cab.num));
  // Read-only, because ChangeUI works the price out again from num and would overwrite a value set
  // by hand.
  registrar.Field("TaxiCab.Price", FieldRegistry::BindReadOnly(cab.Price));
  registrar.Field("TaxiCabDetails.num", CityField(details.num));
  registrar.Field("TaxiCabDetails.heading", FieldRegistry::BindReadOnly(details.heading));
  registrar.Field("TaxiCabDetails.type", FieldRegistry::BindReadOnly(details.type));
  registrar.Field("TaxiCabDetails.buy", FieldRegistry::BindReadOnly(details.buy));
  registrar.Field("TaxiCabDetails.Price", FieldRegistry::BindReadOnly(details.Price));
  registrar.Field("TaxiCabDetails.GaragePrice", FieldRegistry::BindReadOnly(details.GaragePrice));
  registrar.Field("TaxiCabDetails.CarPrice", FieldRegistry::BindReadOnly(details.CarPrice));
  // Captures the engine itself rather than services, so the callback does not depend on how long
  // the services object lives.
  services.engine.OnFrame([&play = services.engine, &details](float) { MarkTaxiDetails(play, details); });
  return module;
}

}  // namespace vantorel
