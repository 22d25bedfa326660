#pragma once
// The web game's half that knows nothing of the browser: the draw list packed for the page's Canvas 2D painter,
// the import check and the month timing. The game, its frame and its input are the front-end session's
// (apps/common/Session.h), as on the desktop; WebMain.cpp binds the session to the page.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DrawList.h"
#include "Session.h"
#include "game/Game.h"

namespace vantorel::web {

// The draw list as the page reads it: a fixed record of floats per command and the texts in one UTF-8 block.
struct PackedDrawList {
  static constexpr int kFloatsPerCommand = 25;
  // [0] width, [1] height, [2..5] background, then the commands (an image's atlas rectangle in [19..22])
  std::vector<float> floats;
  std::string texts;
  uint64_t digest = 0;  // equal digests paint equal pictures
};
void Pack(const ui::DrawList& list, PackedDrawList& out);

// What the focused field wants from the page's keyboard.
enum class FocusState { None = 0, Text = 1, Digits = 2 };
FocusState FocusOf(const ui::Session& session);

// Whether a file would load as a save game, by the same decoder the game loads with: "" when it would, or why
// not, in words for the player.
std::string CheckImport(const std::vector<uint8_t>& bytes);

// For comparing builds: runs `months` month advances on a new game and returns the milliseconds they took.
// With `save`, each is followed by the frame that writes the save file, as a player's press is.
double TimeMonthAdvances(const GameOptions& options, int months, bool save, double (*nowMs)());

}  // namespace vantorel::web
