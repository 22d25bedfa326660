#pragma once
// Commands by name, as buttons bind them: "GamePlay.MoveToNextMonth", "JobSelect.ChangeJob".
// A handler receives the component it was invoked on (a row's JobSelect with its num), or nullptr.

#include <functional>
#include <map>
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

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace vantorel
