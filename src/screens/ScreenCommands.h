#pragma once
// The panel openers, closers and refreshes as commands ("GamePlay.IncomePanelOn", ...).

namespace vantorel {

class Game;

void RegisterScreenCommands(Game& game);

}  // namespace vantorel
