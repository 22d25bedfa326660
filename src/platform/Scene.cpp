/*
 * Stores a tree of elements in one flat vector, where an element's handle is its index and parent
 * and children are linked by handle. Beside it runs an open-addressed hash table from id to
 * handle, which Add and Rename keep in step with the ids and IndexAllIds rebuilds from scratch. An
 * id changed in elements_ by another route leaves the table stale. Components sit in their own
 * vector, linked both ways with their elements, so that copying a list row can bring them along.
 * Fired triggers queue up until they are taken.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Errors.h"
#include "platform/TextHash.h"

namespace vantorel {

std::string_view KindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::Panel:
      return "panel";
    case ElementKind::Label:
      return "label";
    case ElementKind::Button:
      return "button";
    case ElementKind::Image:
      return "image";
    case ElementKind::InputField:
      return "input";
    case ElementKind::List:
      return "list";
  }
  return "unknown";
}

// Both checks come before the first change, so a throw leaves the scene as it was. The parent and
// children passed in with the element are overwritten; its component index is kept.
Scene::Handle Scene::Add(Element element, Handle parent) {
  if (parent != kNone && (parent < 0 || static_cast<size_t>(parent) >= elements_.size())) {
    throw std::out_of_range("Scene::Add: no parent element " + std::to_string(parent));
  }
  const auto h = static_cast<Handle>(elements_.size());
  if (Find(element.id) != kNone) throw ContentError("duplicate element id \"" + element.id + "\"");
  element.parent = parent;
  element.children.clear();
  elements_.push_back(std::move(element));
  // IndexId reads the id back from elements_, so the element must be stored first. Elements
  // without an id stay out of the table, and any number of them may exist.
  if (!elements_.back().id.empty()) IndexId(h);
  if (parent == kNone) {
    roots_.push_back(h);
  } else {
    elements_[static_cast<size_t>(parent)].children.push_back(h);
  }
  return h;
}

Scene::Handle Scene::Find(std::string_view id) const {
  if (id.empty() || idSlots_.empty()) return kNone;
  return idSlots_[SlotOf(id, HashId(id))].handle;
}

// The old id must leave the table while the element still holds it, because UnindexId looks the
// slot up by that text. Renaming to an empty id just drops the entry.
bool Scene::Rename(Handle h, std::string id) {
  Element& e = Get(h);
  if (id == e.id) return true;
  if (Find(id) != kNone) return false;
  if (!e.id.empty()) UnindexId(h);
  e.id = std::move(id);
  if (!e.id.empty()) IndexId(h);
  return true;
}

uint32_t Scene::HashId(std::string_view id) { return HashText(id); }

// Gives the slot holding the id, or the free slot where it belongs. The mask needs a power-of-two
// size, and the loop ends only because some slot is free.
size_t Scene::SlotOf(std::string_view id, uint32_t hash) const {
  const size_t mask = idSlots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const IdSlot& slot = idSlots_[at];
    if (slot.handle == kNone || (slot.hash == hash && elements_[static_cast<size_t>(slot.handle)].id == id)) return at;
  }
}

void Scene::IndexId(Handle h) {
  // Keeps the table at most half full: 64 slots take 32 ids, and the 33rd (66 > 64) doubles them
  // to 128. Stored hashes spare rehashing the texts.
  if ((idCount_ + 1) * 2 > idSlots_.size()) {
    std::vector<IdSlot> old(std::max<size_t>(64, idSlots_.size() * 2));
    old.swap(idSlots_);
    const size_t mask = idSlots_.size() - 1;
    for (const IdSlot& slot : old) {
      if (slot.handle == kNone) continue;
      size_t at = slot.hash & mask;
      while (idSlots_[at].handle != kNone) at = (at + 1) & mask;
      idSlots_[at] = slot;
    }
  }
  const std::string& id = elements_[static_cast<size_t>(h)].id;
  const uint32_t hash = HashId(id);
  idSlots_[SlotOf(id, hash)] = {h, hash};
  ++idCount_;
}

void Scene::UnindexId(Handle h) {
  const std::string& id = elements_[static_cast<size_t>(h)].id;
  size_t hole = SlotOf(id, HashId(id));
  const size_t mask = idSlots_.size() - 1;
  // Linear probing without markers: each later slot of the run moves back into the hole unless that would put
  // it before the slot its hash starts at.
  for (size_t at = (hole + 1) & mask; idSlots_[at].handle != kNone; at = (at + 1) & mask) {
    const size_t home = idSlots_[at].hash & mask;
    // With the hole at 6, an entry at 7 whose home is 5 moves (2 >= 1), while one whose home is 7
    // stays (0 >= 1 fails). The mask keeps these distances right across the table's end.
    if (((at - home) & mask) >= ((at - hole) & mask)) {
      idSlots_[hole] = idSlots_[at];
      hole = at;
    }
  }
  idSlots_[hole] = IdSlot{};
  --idCount_;
}

// Returns false at the first duplicate id, with the table only partly filled.
bool Scene::IndexAllIds() {
  size_t ids = 0;
  for (const Element& e : elements_) ids += e.id.empty() ? 0 : 1;
  size_t slots = 64;
  while (slots < 2 * ids) slots *= 2;
  idSlots_.assign(slots, IdSlot{});
  idCount_ = 0;
  for (size_t h = 0; h < elements_.size(); ++h) {
    const std::string& id = elements_[h].id;
    if (id.empty()) continue;
    const uint32_t hash = HashId(id);
    IdSlot& slot = idSlots_[SlotOf(id, hash)];
    if (slot.handle != kNone) return false;
    slot = {static_cast<Handle>(h), hash};
    ++idCount_;
  }
  return true;
}

Scene::Handle Scene::Require(std::string_view id, ElementKind kind) const {
  const Handle h = Find(id);
  if (h == kNone) {
    throw ContentError("the layout has no element \"" + std::string(id) + "\" (wanted a " +
                       std::string(KindName(kind)) + ")");
  }
  const ElementKind found = Get(h).kind;
  if (found != kind) {
    throw ContentError("element \"" + std::string(id) + "\" is a " + std::string(KindName(found)) +
                       ", wanted a " + std::string(KindName(kind)));
  }
  return h;
}

bool Scene::IsShownInHierarchy(Handle h) const {
  for (Handle at = h; at != kNone; at = Get(at).parent) {
    if (!Get(at).shown) return false;
  }
  return true;
}

// The suffix is the child count before the copy: with one row present, "name" becomes "name#1",
// then "name#2". It is built before copying, since growth of elements_ would leave l dangling.
Scene::Handle Scene::CopyFirstRow(Handle list) {
  const Element& l = Get(list);
  if (l.children.empty()) {
    throw ContentError("list \"" + l.id + "\" has no first row to copy");
  }
  const Handle first = l.children.front();
  const std::string suffix = "#" + std::to_string(l.children.size());
  return CopySubtree(first, list, suffix);
}

Scene::Handle Scene::CopySubtree(Handle source, Handle parent, const std::string& suffix) {
  // Copy by value: Add may grow elements_ and move the source.
  Element copy = Get(source);
  const std::vector<Handle> sourceChildren = copy.children;
  const int sourceComponent = copy.component;
  if (!copy.id.empty()) copy.id += suffix;
  copy.component = -1;
  const Handle h = Add(std::move(copy), parent);
  if (sourceComponent >= 0) {
    Component c = components_.at(static_cast<size_t>(sourceComponent));
    c.element = h;
    AddComponent(std::move(c));
  }
  for (Handle child : sourceChildren) CopySubtree(child, h, suffix);
  return h;
}

// Trimming at twice the limit spares an erase on each call. Were the limit 4, a ninth trigger
// would drop the oldest 5 of 8 and bring the queue back to 4.
void Scene::FireTrigger(Handle target, std::string name) {
  // Only the newest are kept, which are all a renderer plays.
  if (triggers_.size() >= 2 * kTriggersKept)
    triggers_.erase(triggers_.begin(), triggers_.begin() + static_cast<std::ptrdiff_t>(triggers_.size() - kTriggersKept + 1));
  triggers_.emplace_back(target, std::move(name));
}

std::vector<std::pair<Scene::Handle, std::string>> Scene::TakeTriggers() {
  if (triggers_.size() > kTriggersKept)
    triggers_.erase(triggers_.begin(), triggers_.begin() + static_cast<std::ptrdiff_t>(triggers_.size() - kTriggersKept));
  std::vector<std::pair<Handle, std::string>> taken;
  taken.swap(triggers_);
  return taken;
}

int Scene::AddComponent(Component c) {
  const auto index = static_cast<int>(components_.size());
  // The element points back at its component, so that a copied row brings its component along.
  if (c.element >= 0 && static_cast<size_t>(c.element) < elements_.size()) {
    elements_[static_cast<size_t>(c.element)].component = index;
  }
  components_.push_back(std::move(c));
  return index;
}

// The pointer leads into components_, so a later AddComponent may invalidate it.
const Component* Scene::FindComponent(std::string_view className, int num) const {
  for (const Component& c : components_) {
    if (c.className == className && c.num == num) return &c;
  }
  return nullptr;
}

const Component* Scene::FindComponent(std::string_view className) const {
  for (const Component& c : components_) {
    if (c.className == className) return &c;
  }
  return nullptr;
}

}  // namespace vantorel
