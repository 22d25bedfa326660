#include "possessions/PossessionsModule.h"

namespace vantorel {

std::unique_ptr<Module> CreatePossessionsModule(const ModuleServices&, Registrar& registrar) {
  registrar.BeginModule("possessions");
  registrar.Coming({"CarsSelect.PurchaseCar", "CarsBuySell.CarsBuySellTransaction",
                    "BikesSelect.PurchaseBike", "BikesBuySell.BikesBuySellTransaction",
                    "BoatsSelect.PurchaseBoat", "BoatsBuySell.BoatsBuySellTransaction",
                    "PlanesSelect.PurchasePlane", "PlanesBuySell.PlanesBuySellTransaction",
                    "PetsSelect.PurchasePet", "PetsBuySell.PetsBuySellTransaction",
                    "CamerasSelect.PurchaseCamera", "CamerasBuySell.CamBuySellTransaction",
                    "RareitemsSelect.PurchaseRareitem", "RareitemsBuySell.ItemBuySellTransaction"});
  return std::make_unique<Module>();
}

}  // namespace vantorel
