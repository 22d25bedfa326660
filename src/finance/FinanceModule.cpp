/*
 * Builds the bank and asset halves of finance, registers both, and hooks a per-frame callback that
 * keeps button marks and the loan warning current. The callback reads the state afresh on each
 * frame, so code that changes the percentage or CanSell need not update the marks itself. It holds
 * a reference into the module, which therefore has to live as long as the engine may call it.
 */
#include "finance/FinanceModule.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
#include "finance/AssetsAndAuction.h"
#include "finance/BankAndStocks.h"
#include "platform/Scene.h"

namespace vantorel {

namespace {

class FinanceModule : public Module {
 public:
  explicit FinanceModule(const ModuleServices& services)
      : bankAndStocks(services), assetsAndAuction(services) {}
  BankAndStocks bankAndStocks;
  AssetsAndAuction assetsAndAuction;
};

// The screen's marks: the direct-deposit share in force, and on the details of an asset whose loan is unpaid
// the tabs and the action that the sale rule will refuse (the press still tells why).
void MarkFinance(GamePlay& play, const AssetDetailsPanel& details) {
  Scene& scene = play.GetScene();
  if (scene.IsShownInHierarchy(scene.panels.at(panel::kBank))) {
    for (int share : {0, 10, 25, 50}) {
      const Scene::Handle b = scene.Find("BankPanel.DirectDeposit" + std::to_string(share) + "Button");
      // Every button is written, so the previous choice loses its mark. A stored share of 30 is
      // valid but matches none of the four, leaving all unmarked.
      scene.SetMark(b, play.DirectDepositPercent == share ? "current" : "");
    }
  }
  if (scene.IsShownInHierarchy(scene.panels.at(panel::kAssetDetails))) {
    const char* mark = details.CanSell ? "" : "blocked";
    for (const char* id : {"AssetDetailsPanel.b0", "AssetDetailsPanel.b1", "AssetDetailsPanel.ActionButton"})
      scene.SetMark(scene.Find(id), mark);
    const Scene::Handle status = scene.Find("AssetDetailsPanel.Status");
    if (status != Scene::kNone) {
      scene.SetText(status, details.CanSell ? "" : "Its loan is not paid: pay it on the Liabilities panel first");
      scene.SetMark(status, details.CanSell ? "" : "warning");
    }
  }
}

}  // namespace

std::unique_ptr<Module> CreateFinanceModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("finance");
  auto module = std::make_unique<FinanceModule>(services);
  module->bankAndStocks.Register(registrar);
  module->assetsAndAuction.Register(registrar);
  // The module is on the heap, so this reference stays valid when the unique_ptr is moved out to
  // the caller.
  const AssetDetailsPanel& details = module->assetsAndAuction.assetDetails;
  services.engine.OnFrame([&play = services.engine, &details](float) { MarkFinance(play, details); });
  return module;
}

}  // namespace vantorel
