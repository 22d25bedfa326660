#pragma once
// Commands by name, as buttons bind them: "GamePlay.MoveToNextMonth", "JobSelect.ChangeJob".
// A handler receives the component it was invoked on (a row's JobSelect with its num), or nullptr.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"

namespace vantorel {

class CommandRegistry {
 public:
  using Handler = std::function<void(const Component*)>;

  void Add(std::string name, Handler handler);
  const Handler* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> Names() const;

  // Work to run around every command invoked from outside a command (a button, a console line), with the
  // command's name: before it, and after it. A command that runs another runs no hooks for the inner one.
  using Hook = std::function<void(std::string_view name)>;
  void BeforeEach(Hook hook) { hooks_->before.push_back(std::move(hook)); }
  void AfterEach(Hook hook) { hooks_->after.push_back(std::move(hook)); }

 private:
  struct Hooks {
    std::vector<Hook> before, after;
    int depth = 0;
  };
  std::map<std::string, Handler, std::less<>> handlers_;
  // Shared with the handlers it wraps, so the registry may move.
  std::shared_ptr<Hooks> hooks_ = std::make_shared<Hooks>();
};

}  // namespace vantorel
