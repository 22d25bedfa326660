#include "taxi/TaxiModule.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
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
  TaxiCabDetails details;
  TaxiCab cab;
};

// A city field of the console: only the 21 cities.
FieldRegistry::Field CityField(int32_t& city) {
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

}  // namespace

std::unique_ptr<Module> CreateTaxiModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("taxi");
  auto module = std::make_unique<TaxiModule>(services);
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
  registrar.Field("TaxiCab.Price", FieldRegistry::BindReadOnly(cab.Price));
  registrar.Field("TaxiCabDetails.num", CityField(details.num));
  registrar.Field("TaxiCabDetails.heading", FieldRegistry::BindReadOnly(details.heading));
  registrar.Field("TaxiCabDetails.type", FieldRegistry::BindReadOnly(details.type));
  registrar.Field("TaxiCabDetails.buy", FieldRegistry::BindReadOnly(details.buy));
  registrar.Field("TaxiCabDetails.Price", FieldRegistry::BindReadOnly(details.Price));
  registrar.Field("TaxiCabDetails.GaragePrice", FieldRegistry::BindReadOnly(details.GaragePrice));
  registrar.Field("TaxiCabDetails.CarPrice", FieldRegistry::BindReadOnly(details.CarPrice));
  return module;
}

}  // namespace vantorel
