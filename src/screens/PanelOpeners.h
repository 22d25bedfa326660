#pragma once
// The panel table's openers and closers as data: each row names its command, its panel and how it moves
// GamePlay.LastPanelOn. The refresh an opener runs first is the one the panel's module installed in the
// engine.

#include <span>
#include <string_view>

namespace vantorel {

enum class OpenMode {
  TopLevel,      // refresh, hide every panel, show; LastPanelOn 1
  Shop,          // the same, then LastPanelOn 3 before the panel shows
  OverShop,      // refresh, show over what is showing, then LastPanelOn 3
  OverBusiness,  // LastPanelOn 2, refresh, show over what is showing
  Close,         // hide this one panel; LastPanelOn stays
};

struct PanelCommand {
  std::string_view command;  // "GamePlay.IncomePanelOn"
  int panel;
  OpenMode mode;
  int reopen = -1;  // a closer that brings back the panel under it: that panel's opener runs after the hide
};

std::span<const PanelCommand> PanelCommands();

class GamePlay;
// Runs one row of the table.
void RunPanelCommand(GamePlay& play, const PanelCommand& row);

}  // namespace vantorel
