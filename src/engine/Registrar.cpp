/*
 * Hands a module's commands, fields and panel refreshes to the registries and the engine, turning
 * a clash into a logic_error that names the module. Plain and row commands are wrapped into the
 * component form, so the duplicate check in ComponentCommand covers them too.
 */
#include <stdexcept>

#include "engine/GamePlay.h"
#include "engine/Module.h"

namespace vantorel {

void Registrar::Fail(const std::string& what) const {
  throw std::logic_error("module " + (module_.empty() ? std::string("(none)") : module_) + ": " + what);
}

void Registrar::ComponentCommand(std::string name, CommandRegistry::Handler handler) {
  if (commands_.Has(name)) Fail("command \"" + name + "\" is registered twice");
  try {
    commands_.Add(std::move(name), std::move(handler));
  } catch (const std::logic_error& e) {
    // The name has been moved from by now, so the text comes from the exception.
    Fail(e.what());
  }
}

void Registrar::Command(std::string name, std::function<void()> op) {
  ComponentCommand(std::move(name), [op = std::move(op)](const Component*) { op(); });
}

void Registrar::RowCommand(std::string name, std::function<void(int32_t)> op) {
  ComponentCommand(std::move(name), [op = std::move(op)](const Component* c) {
    // Without a component there is no row number, and the call does nothing.
    if (c) op(c->num);
  });
}

void Registrar::Field(std::string name, FieldRegistry::Field field) {
  if (fields_.Find(name)) Fail("field \"" + name + "\" is registered twice");
  fields_.Add(std::move(name), std::move(field));
}

void Registrar::PanelRefresh(int index, std::function<void()> refresh) {
  try {
    engine_.SetPanelRefresh(index, std::move(refresh));
  } catch (const std::logic_error& e) {
    Fail(e.what());
  }
}

void Registrar::PanelRefresh(int index, std::string name, std::function<void()> refresh) {
  // Copied here and moved below; the other order could register an emptied function.
  Command(std::move(name), refresh);
  PanelRefresh(index, std::move(refresh));
}

}  // namespace vantorel
