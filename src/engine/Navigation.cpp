// Hiding every panel, the two hubs and the back key.
#include "engine/GamePlay.h"
#include "engine/PanelTable.h"

namespace vantorel {

// An index outside the panel list is ignored, here and in HidePanel.
void GamePlay::ShowPanel(int index) {
  if (index >= 0 && static_cast<size_t>(index) < scene_.panels.size())
    scene_.SetShown(scene_.panels[index], true);
}

void GamePlay::HidePanel(int index) {
  if (index >= 0 && static_cast<size_t>(index) < scene_.panels.size())
    scene_.SetShown(scene_.panels[index], false);
}

void GamePlay::AllPanelsOff() {
  for (Scene::Handle panel : scene_.panels) scene_.SetShown(panel, false);
  // Anything above 1 falls back to 1, so the next back key leads to the main screen.
  if (LastPanelOn == 0 || LastPanelOn > 1) LastPanelOn = 1;
  CalculateExpenses();
  CalculateIncomes();
  MainPanelUI();
}

void GamePlay::BusinessPanelOn() {
  // Must come before ShowPanel, or it would hide the hub again.
  AllPanelsOff();
  ShowPanel(panel::kBusiness);
}

void GamePlay::ShopPanelOn() {
  AllPanelsOff();
  ShowPanel(panel::kShop);
}

void GamePlay::ApplyBackKey() {
  switch (LastPanelOn) {
    case 0:
      return;
    case 1:
      AllPanelsOff();
      // Set after AllPanelsOff, which would turn the 0 back into 1.
      LastPanelOn = 0;
      return;
    case 2:
      BusinessPanelOn();
      return;
    case 3:
      ShopPanelOn();
      return;
    default:
      // From 4 up the value is itself a panel index; only that panel closes, and what lies behind
      // it stays.
      HidePanel(LastPanelOn);
      LastPanelOn = 1;
  }
}

}  // namespace vantorel
