#pragma once
// Loads and checks the content files. A fault stops the load with a ContentError naming file, table, row and fault.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ContentCache.h"
#include "platform/Errors.h"
#include "state/GameSystems.h"
#include "state/SavedState.h"

namespace vantorel {

// content/catalogue.json: one JSON array per table, keyed by table name. `read`, when given, gets the bytes read
// (as with every loader of the content: the content cache checks them at the next start).
GameSystems LoadCatalogue(const std::filesystem::path& file, CacheSources* read = nullptr);
GameSystems ParseCatalogue(std::string_view jsonText, const std::string& fileNameForMessages);

// content/new_game.json: the mirror's values for a new game, keyed by state name ("Cash_in_Hand").
// Every one of the 53 fields must be present; arrays must have their expected lengths.
SavedState LoadNewGameState(const std::filesystem::path& file, CacheSources* read = nullptr);
SavedState ParseNewGameState(std::string_view jsonText, const std::string& fileNameForMessages);

// The catalogue (with its parsed records and pictures) and a new game's state as the content cache keeps them,
// and back; nullopt for bytes that are not a whole one of the right shape.
std::string EncodeCatalogue(const GameSystems& catalogue);
std::optional<GameSystems> DecodeCatalogue(std::string_view bytes);
std::string EncodeSavedState(const SavedState& state);
std::optional<SavedState> DecodeSavedState(std::string_view bytes);

}  // namespace vantorel
