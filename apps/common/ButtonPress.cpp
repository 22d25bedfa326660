/*
 * Presses a button by sending its id through the console when the id can serve there, and
 * otherwise makes the checks and calls the registered handler itself.
 */
#include "ButtonPress.h"

namespace vantorel::ui {

std::string PressButton(Game& game, Console& console, Scene::Handle button) {
  Scene& scene = game.scene;
  if (button < 0 || static_cast<size_t>(button) >= scene.Size()) return "error: no such element";
  const Element& e = scene.Get(button);
  // Find must lead back to this very element, since another may share its id and would be pressed
  // instead.
  if (!e.id.empty() && scene.Find(e.id) == button && e.id.find_first_of(" \t") == std::string::npos) {
    const Console::Reply reply = console.Execute("press " + e.id);
    return reply.line.value_or("");
  }
  // Same checks in the same order as the console's press.
  if (e.kind != ElementKind::Button) return "error: not a button";
  if (!scene.IsShownInHierarchy(button)) return "error: hidden";
  if (!e.interactable) return "error: not interactable";
  if (e.command.empty()) return "error: no command bound";
  const CommandRegistry::Handler* handler = game.commands.Find(e.command);
  if (!handler) return "error: unknown command: " + e.command;
  // A negative component index means none, and the handler then gets a null pointer.
  const Component* component =
      e.component >= 0 ? &scene.Components().at(static_cast<size_t>(e.component)) : nullptr;
  (*handler)(component);
  return "ok";
}

}  // namespace vantorel::ui
