#pragma once
// Loads and checks the content files. A fault stops the load with a ContentError naming file, table, row and fault.

#include <filesystem>

#include "platform/Errors.h"
#include "state/GameSystems.h"
#include "state/SavedState.h"

namespace vantorel {

// content/catalogue.json: one JSON array per table, keyed by table name.
GameSystems LoadCatalogue(const std::filesystem::path& file);
GameSystems ParseCatalogue(std::string_view jsonText, const std::string& fileNameForMessages);

// content/new_game.json: the mirror's values for a new game, keyed by state name ("Cash_in_Hand").
// Every one of the 53 fields must be present; arrays must have their expected lengths.
SavedState LoadNewGameState(const std::filesystem::path& file);
SavedState ParseNewGameState(std::string_view jsonText, const std::string& fileNameForMessages);

}  // namespace vantorel
