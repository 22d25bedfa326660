#pragma once
// Assets, liabilities and the asset auction: net worth, loans, mortgages of assets.

#include "engine/Module.h"

namespace vantorel {

class AssetsAndAuction {
 public:
  explicit AssetsAndAuction(const ModuleServices& services);
  void Register(Registrar& registrar);
};

}  // namespace vantorel
