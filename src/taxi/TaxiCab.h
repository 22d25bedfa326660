#pragma once
// The taxi cab panel: one city at a time, stepped through with next and previous; the permit, the city's CEO
// office, and for an owned office the garages, cabs and the city's month, with the doors to the details
// panel.

#include <cstdint>
#include <span>
#include <string>

#include "engine/Commands.h"
#include "engine/Services.h"
#include "platform/Scene.h"

namespace vantorel {

class GameSystems;

class GameSaveLoad;

class GamePlay;
class TaxiCabDetails;

class TaxiCab {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<TaxiCab>> Commands();

  TaxiCab(const ModuleServices& services, TaxiCabDetails& details);

  void NextOffice();
  void PrevOffice();
  void ChangeUI();
  void PurchasePermit();
  void PurchaseOffice();
  void OpenGaragesDetails();
  void OpenCabsDetails();
  void SellBusiness();
  void OpenDetailPanelNow();

  // The city shown. Not saved: a new game object starts on city 0 and keeps the city while it runs.
  int32_t num = 0;
  int32_t Price = 0;

 private:
  // The refusal of a missing course, or "" when both are done; `first` is tested before `second`.
  std::string MissingCourse(int first, int second) const;
  void FillOfficeOffer();
  void FillOwnedCity();
  void SetLabel(Scene::Handle label, std::string text) { scene_.SetText(label, std::move(text)); }

  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  TaxiCabDetails& details_;
  Scene& scene_;
  Scene::Handle cityName_, permit_, locked_, unlocked_, office_;
  Scene::Handle officePrice_, managerSalary_, billsExpenses_, employeesSalary_, otherExpenses_;
  Scene::Handle garageOwned_, carsOwned_, income_, officeExpenses_, garageExpenses_, driverSalary_,
      fuelExpenses_;
  // The layout's places: the permit card, and the office offer below it with its buy button at its foot.
  float permitTop_, lockedTop_, lockedHeight_, officeTop_;
  void PlaceOfficeOffer(bool permitHeld);
};

}  // namespace vantorel
