#include "finance/FinanceModule.h"

#include "finance/AssetsAndAuction.h"
#include "finance/BankAndStocks.h"

namespace vantorel {

namespace {

class FinanceModule : public Module {
 public:
  explicit FinanceModule(const ModuleServices& services)
      : bankAndStocks(services), assetsAndAuction(services) {}
  BankAndStocks bankAndStocks;
  AssetsAndAuction assetsAndAuction;
};

}  // namespace

std::unique_ptr<Module> CreateFinanceModule(const ModuleServices& services, Registrar& registrar) {
  auto module = std::make_unique<FinanceModule>(services);
  module->bankAndStocks.Register(registrar);
  module->assetsAndAuction.Register(registrar);
  return module;
}

}  // namespace vantorel
