#include "taxi/TaxiModule.h"

namespace vantorel {

std::unique_ptr<Module> CreateTaxiModule(const ModuleServices&, Registrar& registrar) {
  registrar.BeginModule("taxi");
  registrar.Coming({"TaxiCab.NextOffice", "TaxiCab.PrevOffice", "TaxiCab.PurchasePermit",
                    "TaxiCab.PurchaseOffice", "TaxiCab.OpenGaragesDetails", "TaxiCab.OpenCabsDetails",
                    "TaxiCab.SellBusiness", "TaxiCabDetails.SelectBuy", "TaxiCabDetails.SelectSell",
                    "TaxiCabDetails.TransactionButton"});
  return std::make_unique<Module>();
}

}  // namespace vantorel
