#pragma once
// The career, everyday-life and home-choice controllers of one game, and their commands.

namespace vantorel {

class Game;

class CareerControllers {
 public:
  explicit CareerControllers(Game& game);
  // Registers every command of these controllers ("JobSelect.ChangeJob", ...) with the game.
  void RegisterCommands();
  // Registers the controllers' fields for the console ("CharityPanel.X", ...).
  void RegisterFields();

 private:
  Game& game_;
};

}  // namespace vantorel
