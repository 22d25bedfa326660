#pragma once
// The lists of the Assets and Liabilities panels. Their rows are laid out one under another with 20 units
// between them, and a list is as tall as its shown rows (pitch × rows − 20) so that the panel's body, not the
// list, scrolls. The body stacks whatever of its sections is shown.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Scene.h"

namespace vantorel {

// Stacks the shown rows of `list` `pitch` apart and gives the list a width of 750 and a height of
// pitch × shown − 20; shows the list exactly when a row is shown. Returns the number of shown rows.
int FitList(Scene& scene, Scene::Handle list, float pitch);

// Places the shown children of `body` one under another, `gap` units apart, starting at the top.
void StackSections(Scene& scene, Scene::Handle body, float gap);

// A list with one row per entry, made from its first row: the rows of the auction assets and of the loans.
// Copies of the first row carry their index as their component's num and "#k" after each id.
class EntryRows {
 public:
  // `firstRowId` names the layout's row; its parent is the list.
  EntryRows(Scene& scene, std::string_view firstRowId);

  // Holds at least `count` rows, rows 0 to count − 1 shown with nums 0 to count − 1 and the rest hidden;
  // then fits the list (hidden when count is 0).
  void Show(size_t count, float pitch);
  // The id of a part of row k: "AssetsPanel.Auction.Row.Value", "AssetsPanel.Auction.Row.Value#2".
  std::string PartId(size_t row, std::string_view part) const;
  Scene::Handle List() const { return list_; }

 private:
  Scene& scene_;
  std::string firstRowId_;
  Scene::Handle list_;
};

}  // namespace vantorel
