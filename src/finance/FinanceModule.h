#pragma once
// The bank, the stock market, the asset auction, assets and liabilities.

#include <memory>

#include "engine/Module.h"

namespace vantorel {

std::unique_ptr<Module> CreateFinanceModule(const ModuleServices& services, Registrar& registrar);

}  // namespace vantorel
