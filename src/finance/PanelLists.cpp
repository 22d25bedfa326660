/*
 * Sizes and stacks the lists of the finance panels. EntryRows grows a list by copying its first
 * row and then has FitList set the height, which StackSections later reads to place the sections,
 * so lists must be filled before the body is stacked.
 */
#include "finance/PanelLists.h"

#include "platform/Errors.h"
#include "platform/ListLayout.h"

namespace vantorel {

namespace {
constexpr float kListWidth = 750;
constexpr float kRowGap = 20;
}  // namespace

int FitList(Scene& scene, Scene::Handle list, float pitch) {
  const int shown = StackShownRows(scene, list, pitch);
  Element& e = scene.Get(list);
  e.shown = shown > 0;
  if (shown > 0) {
    e.contentWidth = kListWidth;
    // The gap under the last row is not counted: three rows at a pitch of 180 give 520.
    e.contentHeight = pitch * static_cast<float>(shown) - kRowGap;
    e.rect.h = e.contentHeight;
  }
  return shown;
}

void StackSections(Scene& scene, Scene::Handle body, float gap) {
  float y = 0;
  for (Scene::Handle child : scene.Get(body).children) {
    Element& e = scene.Get(child);
    // A hidden section takes up neither height nor gap, so the next one moves up.
    if (!e.shown) continue;
    e.rect.y = y;
    y += e.rect.h + gap;
  }
}

EntryRows::EntryRows(Scene& scene, std::string_view firstRowId)
    : scene_(scene), firstRowId_(firstRowId), list_(scene.Get(scene.Require(firstRowId, ElementKind::Button)).parent) {
  if (list_ == Scene::kNone || scene.Get(list_).kind != ElementKind::List)
    throw ContentError("layout: the row \"" + firstRowId_ + "\" must be the first row of a list");
}

void EntryRows::Show(size_t count, float pitch) {
  // Rows are added but never removed: a shorter list hides the surplus, and a later longer one
  // shows it again.
  while (scene_.Get(list_).children.size() < count) {
    const size_t index = scene_.Get(list_).children.size();
    const Scene::Handle row = scene_.CopyFirstRow(list_);
    // A negative index means that the row has no component to number.
    if (const int c = scene_.Get(row).component; c >= 0)
      scene_.Components()[static_cast<size_t>(c)].num = static_cast<int>(index);
  }
  const std::vector<Scene::Handle>& rows = scene_.Get(list_).children;
  for (size_t k = 0; k < rows.size(); ++k) scene_.SetShown(rows[k], k < count);
  FitList(scene_, list_, pitch);
}

std::string EntryRows::PartId(size_t row, std::string_view part) const {
  std::string id = firstRowId_;
  id += '.';
  id += part;
  if (row > 0) id += "#" + std::to_string(row);
  return id;
}

}  // namespace vantorel
