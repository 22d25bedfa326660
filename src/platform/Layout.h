#pragma once
// Builds the scene from content/layout.json. Faults stop the load with a ContentError naming the file,
// the element id (or its path in the tree) and the fault.
//
// Rows that repeat per table entry are written once: an element with "each": {"table": "Names_Jobs"} stands for
// one element per entry of that table, in place among its siblings; "{i}", "{name}" and "{Table}" in its ids and
// texts become the row's number, the entry and another table's entry of the same row (see README, Content).

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ContentCache.h"
#include "platform/Scene.h"

namespace vantorel {

// Named tables of texts a row template may draw on, row by row (numbers as decimal text).
using LayoutTables = std::map<std::string, std::vector<std::string>, std::less<>>;

// Each file a load read, with the bytes it read, in order: what the content cache checks.
using LayoutFilesRead = CacheSources;

struct LayoutInputs {
  // The panel table the caller expects, in order; the layout's "panels" must list exactly these. Empty: no check.
  std::span<const std::string_view> panelNames;
  // The tables for row templates. Null: those of the file the layout names under "tables", if any (tools and
  // tests read the catalogue that way; the game passes the catalogue it has already loaded and checked).
  const LayoutTables* tables = nullptr;
  // When set, every file the load reads is added here (the layout's cache checks them all the next time).
  LayoutFilesRead* filesRead = nullptr;
};

Scene LoadLayout(const std::filesystem::path& file, const LayoutInputs& inputs = {});
// Elements may be {"include": "panels/x.json"}, read from includeDir (LoadLayout: the layout's folder); so is
// the "tables" file.
Scene ParseLayout(std::string_view jsonText, const std::string& fileNameForMessages,
                  const std::filesystem::path& includeDir = {}, const LayoutInputs& inputs = {});

// Reads a JSON object's members that are arrays of texts or whole numbers as tables; other members are skipped.
LayoutTables ReadLayoutTables(const std::filesystem::path& file, LayoutFilesRead* filesRead = nullptr);

}  // namespace vantorel
