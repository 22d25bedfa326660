#pragma once
// The retained screen: a tree of panels and controls that the game changes and a renderer draws.
// The game never draws; it only sets what is shown, texts, states, colours, rects and animation triggers.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantorel {

enum class ElementKind { Panel, Label, Button, Image, InputField, List };

std::string_view KindName(ElementKind kind);  // "panel", "label", ...

struct Colour {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Colour&) const = default;
};

// Canvas units, relative to the parent's top-left corner; the canvas is 800 units wide.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The fields by size, the texts first and the flags last, which leaves no padding between them: a start fills
// some 2,000 of these.
struct Element {
  std::string id;    // fixed once the element is added to a scene: the scene finds elements by it
  std::string text;  // label text, button caption, input field text
  std::string align = "center";  // "left", "center", "right"
  std::string command;  // the command a button runs, by name ("GamePlay.MoveToNextMonth")
  std::string picture;  // image
  std::string style;    // a renderer hint from the layout ("title", "money", ...)
  // What the game's state makes of the element, for the screen only: "current" (the choice in force), "held",
  // "done", "next" (the thing to press next), "blocked" (pressing it will be refused). Empty for none.
  std::string mark;
  std::vector<int> children;
  ElementKind kind = ElementKind::Panel;
  int parent = -1;
  int component = -1;  // index into Scene::Components(), or -1
  Rect rect;
  float rotation = 0;  // degrees, counter-clockwise
  float fontSize = 28;
  Colour colour;  // text colour of labels, fill of panels, buttons and images
  float contentWidth = 0;  // list content size
  float contentHeight = 0;
  float progress = -1;  // a bar along the element's foot, 0 to 1; below 0 for none
  bool shown = true;
  bool interactable = true;
  bool digitsOnly = false;  // input field keeps digits only
};

// Every field of an element, in order, each with its name: the scene cache stores what this visits, so a new
// field is added here too (the size check below is there to make that impossible to forget on this machine).
template <class E, class F>
void VisitElementFields(E& e, F&& f) {
  f("id", e.id);
  f("kind", e.kind);
  f("parent", e.parent);
  f("children", e.children);
  f("shown", e.shown);
  f("rect", e.rect);
  f("rotation", e.rotation);
  f("text", e.text);
  f("fontSize", e.fontSize);
  f("align", e.align);
  f("colour", e.colour);
  f("interactable", e.interactable);
  f("command", e.command);
  f("component", e.component);
  f("picture", e.picture);
  f("digitsOnly", e.digitsOnly);
  f("contentWidth", e.contentWidth);
  f("contentHeight", e.contentHeight);
  f("style", e.style);
  f("mark", e.mark);
  f("progress", e.progress);
}
#if defined(__x86_64__) && defined(__GLIBCXX__)
static_assert(sizeof(Element) == 320, "an Element field was added or changed: add it to VisitElementFields");
#endif

// A small object on an element: a row's controller ("CarsSelect" with its num) or a singleton controller.
struct Component {
  std::string className;
  int num = 0;
  int element = -1;
};

class Scene {
 public:
  using Handle = int;
  static constexpr Handle kNone = -1;

  // Adds an element under `parent` (kNone for a root). Ids are unique; a duplicate throws ContentError.
  Handle Add(Element element, Handle parent = kNone);
  Handle Find(std::string_view id) const;  // kNone if absent
  // The element with that id and kind, or a ContentError naming the id, the kind wanted and the kind found.
  Handle Require(std::string_view id, ElementKind kind) const;

  Element& Get(Handle h) { return elements_.at(static_cast<size_t>(h)); }
  const Element& Get(Handle h) const { return elements_.at(static_cast<size_t>(h)); }
  size_t Size() const { return elements_.size(); }
  const std::vector<Handle>& Roots() const { return roots_; }

  // Gives an element another id (or none); false if the new id is taken.
  bool Rename(Handle h, std::string id);

  // Shown itself and every ancestor shown.
  bool IsShownInHierarchy(Handle h) const;

  void SetShown(Handle h, bool shown) { Get(h).shown = shown; }
  void SetText(Handle h, std::string text) { Get(h).text = std::move(text); }
  // The same copied into the text's own buffer, which keeps its room: texts set every month allocate nothing.
  void AssignText(Handle h, std::string_view text) { Get(h).text.assign(text); }
  void SetInteractable(Handle h, bool on) { Get(h).interactable = on; }
  void SetMark(Handle h, std::string_view mark) {
    if (h != kNone && Get(h).mark != mark) Get(h).mark = std::string(mark);
  }
  // The text of the element with that id, if the scene has one (test scenes hold only some panels).
  void SetTextIfPresent(std::string_view id, std::string text) {
    if (const Handle h = Find(id); h != kNone) SetText(h, std::move(text));
  }
  // The picture of the image with that id, if the scene has one.
  void SetPictureIfPresent(std::string_view id, std::string picture) {
    if (const Handle h = Find(id); h != kNone) Get(h).picture = std::move(picture);
  }

  // Copies the first row of a list (with its subtree and components) to the end of the list. The copy's ids
  // get the suffix "#k" (k = the new row's index); returns the new row.
  Handle CopyFirstRow(Handle list);

  // Animation triggers, kept in order until the renderer (or a test) takes them; only the newest 64 are kept.
  void FireTrigger(Handle target, std::string name);
  std::vector<std::pair<Handle, std::string>> TakeTriggers();
  std::span<const std::pair<Handle, std::string>> PendingTriggers() const {
    return std::span(triggers_).subspan(triggers_.size() > kTriggersKept ? triggers_.size() - kTriggersKept : 0);
  }

  int AddComponent(Component c);
  std::vector<Component>& Components() { return components_; }
  const std::vector<Component>& Components() const { return components_; }
  // The first component of that class with that num, or nullptr.
  const Component* FindComponent(std::string_view className, int num) const;
  // The first component of that class, or nullptr.
  const Component* FindComponent(std::string_view className) const;

  // GamePlay.Panels: the layout's panel table, by fixed index.
  std::vector<Handle> panels;
  float canvasWidth = 800;
  float canvasHeight = 1422;
  // What the banner strip under the canvas shows ("" for the placeholder).
  std::string bannerText;

 private:
  friend struct SceneCodec;  // the scene cache writes and rebuilds the whole tree at once
  Handle CopySubtree(Handle source, Handle parent, const std::string& suffix);

  // The id index: refreshes look elements up by id many times a press, and a start indexes some 2,000. Open
  // addressing over handles, each slot with its id's hash, the ids read in the elements themselves: a map of
  // copied ids was a node and often a text for every element, half of a cached start's allocations.
  struct IdSlot {
    Handle handle = kNone;
    uint32_t hash = 0;
  };
  static uint32_t HashId(std::string_view id);
  // The slot holding `id`, or the empty slot where it would go; the table is never full.
  size_t SlotOf(std::string_view id, uint32_t hash) const;
  // Indexes `h` under its id, which no other element has; makes room first.
  void IndexId(Handle h);
  void UnindexId(Handle h);
  // Builds the index of every element afresh; false if two share an id.
  bool IndexAllIds();

  std::vector<Element> elements_;
  std::vector<IdSlot> idSlots_;  // a power of two long, at most half full
  size_t idCount_ = 0;
  std::vector<Handle> roots_;
  std::vector<Component> components_;
  // Without a renderer (the console) nobody takes them: the older ones beyond the newest kTriggersKept are dropped
  // in one go once as many again have come, not one at a time.
  static constexpr size_t kTriggersKept = 64;
  std::vector<std::pair<Handle, std::string>> triggers_;
};

}  // namespace vantorel
