#pragma once
// Steps 2 to 5 of the load: a decoded record into the process-wide state and the mirror, arrays repaired.

#include <string>
#include <vector>

#include "state/Entries.h"
#include "state/GameSystems.h"
#include "state/PlayerData.h"

namespace vantorel {

struct RepairReport {
  struct Item {
    std::string field;   // state name ("" for a member of the file the game does not know)
    std::string member;  // the save member it came from
    std::string what;    // "absent" or "length 15, expected 17"
  };
  std::vector<Item> repaired;
  // What was put right, in the player's words, one sentence each in the order found. Every repair that changes
  // the game has one; several faults of one kind share a sentence.
  std::vector<std::string> told;
  // Stocks_Owned_Price was absent or repaired, or one of its texts is not twelve numbers: the caller draws
  // fresh price histories as for a new game. The texts of a month-0 record are not checked: the game start
  // draws them for a new game anyway.
  bool needFreshStockPrices = false;
  // When RepairEntries ran: the figures of every entry of the repaired Assets and Liabilities, in order (all of
  // them parse). Not part of the report's text; the month's cache takes them instead of parsing the texts again.
  std::vector<EntryFigures> assetFigures, loanFigures;

  // The start notice: a heading and the first few sentences, or empty when nothing was put right.
  std::string Notice() const;
  // One line per item, "member: what", for standard error and the save tool.
  std::vector<std::string> Lines() const;
};

// Applies the record as the load sequence says: lists, the seventeen arrays, the single values, the six taxi
// arrays. An absent array other than the taxi arrays is treated like one of the wrong length (a blank array of
// the expected length in the state). The mirror takes what the record holds where the sequence says so.
// Then puts back in range what the game could not have written (see RepairRanges, RepairEntries, the taxi
// business and the home mortgages), in the state, with one report item per fault. `catalogue` names cities,
// homes and assets in the player's words and bounds the selectors of its tables; without one (the save tool
// on its own) rows are named by number and only the selectors of fixed-length tables are checked.
RepairReport ApplyLoadedRecord(const PlayerData& record, SavedState& state, SavedState& mirror,
                               const GameSystems* catalogue = nullptr);
// The same, the record's values moved into the mirror rather than copied (the record is left valid but
// unspecified): the game's own load, which has no use for the record after.
RepairReport ApplyLoadedRecord(PlayerData&& record, SavedState& state, SavedState& mirror,
                               const GameSystems* catalogue = nullptr);
// The same but for the two lists (Assets, Liabilities), which are moved into the state and left in the mirror
// as they were: a caller that can give the mirror the record's lists later (GameSaveLoad, from the file it
// read) saves a copy of every entry's text at the start.
RepairReport ApplyLoadedRecordListsToState(PlayerData&& record, SavedState& state, SavedState& mirror,
                                           const GameSystems* catalogue = nullptr);

// Asset and loan entries the game cannot read are dropped; every loan keeps an asset entry marked "yes" (by the
// linking rule), and an asset marked "yes" that no loan belongs to is free again. A loan with no asset entry is
// kept: it is still owed, and paying it frees nothing. Each change is reported. The load runs it when the record
// holds either list (an absent one is empty). Linear in the number of entries.
void RepairEntries(SavedState& state, RepairReport& report, const GameSystems* catalogue = nullptr);

// True if the text is twelve numbers joined by "|".
bool IsPriceHistory(const Text& text);

}  // namespace vantorel
