/*
 * Takes the typed name from the input field into the saved state, shows it on screen, greets the
 * player and closes the panel.
 */
#include "engine/PlayerNamePanel.h"

#include "engine/GamePlay.h"

namespace vantorel {

PlayerNamePanel::PlayerNamePanel(GamePlay& play, GameSaveLoad& store, Scene& scene)
    : textField(scene.Require("PlayerNamePanel.textField", ElementKind::InputField)),
      play_(play),
      store_(store),
      scene_(scene) {}

void PlayerNamePanel::ChangeName() {
  const std::string name = scene_.Get(textField).text;
  // An empty entry changes nothing and leaves the panel open for another try.
  if (name.empty()) {
    play_.ShowNotice("Write a valid name!");
    return;
  }
  store_.state.Player_Name = name;  // as typed: a name of spaces is a name
  // Raised once the name is in the state; the save itself is not made here.
  store_.SaveNow = true;
  scene_.SetText(play_.P_Name, name);
  const std::string welcome = "Welcome to Vantorel " + name + "!";
  play_.ShowNotice(welcome);
  play_.RecordHistoryItem(welcome);
  scene_.SetShown(play_.PlayerNamePanel, false);
}

std::span<const CommandOf<PlayerNamePanel>> PlayerNamePanel::Commands() {
  static constexpr CommandOf<PlayerNamePanel> kCommands[] = {
      {"PlayerNamePanel.ChangeName", &PlayerNamePanel::ChangeName}};
  return kCommands;
}

}  // namespace vantorel
