/*
 * Wraps each handler at registration so that the hooks run around it, and stores it by name. Find
 * hands out the wrapped form; a depth count shared by the wrappers tells an outer command from one
 * run inside it.
 */
#include "platform/CommandRegistry.h"

#include <stdexcept>

namespace vantorel {

void CommandRegistry::Add(std::string name, Handler handler) {
  // Two handlers for one button name is a wiring fault, not something to resolve quietly.
  if (name.empty()) throw std::logic_error("CommandRegistry::Add: empty command name");
  if (!handler) throw std::logic_error("CommandRegistry::Add: no handler for \"" + name + "\"");
  if (handlers_.count(name) != 0) {
    throw std::logic_error("CommandRegistry::Add: command \"" + name + "\" is already registered");
  }
  // The hooks are read when the command runs, so one added after this registration still applies.
  Handler wrapped = [hooks = hooks_, name, handler = std::move(handler)](const Component* c) {
    // If A runs B, A finds depth 0 and B finds 1.
    const bool outer = hooks->depth == 0;
    ++hooks->depth;
    if (outer)
      for (const Hook& h : hooks->before) h(name);
    handler(c);
    if (outer)
      for (const Hook& h : hooks->after) h(name);
    --hooks->depth;
  };
  handlers_.emplace(std::move(name), std::move(wrapped));
}

const CommandRegistry::Handler* CommandRegistry::Find(std::string_view name) const {
  const auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(handlers_.size());
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

}  // namespace vantorel
