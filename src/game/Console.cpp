/*
 * Runs text commands against a live Game and turns what comes back into a reply: a JSON value,
 * "ok", or a message that starts with "error: ". Execute takes the first word of the line as the
 * command and hands the rest to the method for it, which parses its own arguments and works on the
 * Game's public parts. The Console keeps no state of its own between lines, so what one command
 * changes is seen by the next only through the Game. The two free functions at the top of the
 * public part stand apart: they read what the Game's start recorded, so they belong after Start().
 */
#include "game/Console.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/Game.h"
#include "platform/NumberFormat.h"
#include "platform/Utf8Text.h"
#include "screens/ScreenCommands.h"

namespace vantorel {

namespace {

constexpr float kMaxFrameSeconds = 86400.0f;

using nlohmann::json;

// With indent -1 the JSON stays on one line and line breaks inside strings are escaped. Bytes that
// are not valid UTF-8 become the replacement character; the library's default would throw.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }
// Keeps the keys in insertion order; converted to a plain json they would come out sorted.
std::string Dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The first word of `text` and the rest after the single space that ends it.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  // Only a space splits, and only the first one: "a  b" gives "a" and " b". Callers that don't
  // want the extra space trim the rest themselves.
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return {text, {}};
  return {text.substr(0, space), text.substr(space + 1)};
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Needs a non-empty word, since it looks at the first character. The sign test also refuses "+3"
// and "-0", whose values alone would pass.
std::optional<size_t> ParseIndex(std::string_view s) {
  const auto v = fmt::ParseInt64(s);
  if (!v || *v < 0 || s.front() == '+' || s.front() == '-') return std::nullopt;
  return static_cast<size_t>(*v);
}

// What was wrong, with any input bytes it quotes made safe for a terminal.
std::string Error(std::string_view why) { return "error: " + EscapeForTerminal(why); }

}  // namespace

Console::Reply Console::Execute(std::string_view line) {
  // Input with CRLF line ends leaves a carriage return here, which Trim does not remove.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (Trim(line).empty() || Trim(line).front() == '#') return {};
  // Splits the untrimmed line so that Type gets its text with the spaces intact. A line that
  // starts with a space therefore has an empty command and is answered as unknown.
  const auto [command, args] = SplitWord(line);
  Reply reply;
  if (command == "quit") {
    // Leaves `line` unset, so there is nothing to print; words after "quit" are ignored.
    reply.quit = true;
    return reply;
  }
  if (command == "call") {
    reply.line = Call(args);
  } else if (command == "press") {
    reply.line = Press(args);
  } else if (command == "frame") {
    reply.line = Frame(args);
  } else if (command == "back") {
    // The back key is seen only by a frame, so this also moves game time on by a sixtieth of a
    // second.
    game_.Frame(1.0f / 60.0f, true);
    reply.line = "ok";
  } else if (command == "type") {
    reply.line = Type(args);
  } else if (command == "get") {
    reply.line = Get(args);
  } else if (command == "set") {
    reply.line = Set(args);
  } else if (command == "text" || command == "shown" || command == "interactable") {
    reply.line = ElementQuery(command, args);
  } else if (command == "notices") {
    reply.line = Notices();
  } else if (command == "panels") {
    reply.line = Panels();
  } else if (command == "random") {
    reply.line = Random(args);
  } else if (command == "ad") {
    reply.line = Ad(args);
  } else if (command == "goals" || command == "trends" || command == "undo") {
    reply.line = Goals(command, args);
  } else {
    reply.line = Error("unknown console command: " + std::string(command));
  }
  return reply;
}

bool Console::Finish() { return game_.store.SavePending(); }

// Settings come first, then the load problem, then the repairs. The last two are filled by
// Game::Start; before it only the settings can have anything to tell.
std::string StartProblemsText(const Game& game, std::string_view program) {
  std::string out;
  const auto line = [&](std::string_view what, std::string_view text) {
    out.append(program).append(": ").append(what).append(text).append("\n");
  };
  if (!game.settings.LastError().empty()) line("", game.settings.LastError());
  if (!game.loadOutcome.problem.empty()) line("", game.loadOutcome.problem);
  for (const std::string& repaired : game.loadOutcome.repairs.Lines()) line("the save was repaired: ", repaired);
  return out;
}

void ReportStartProblems(const Game& game, std::string_view program, std::ostream& out) {
  out << StartProblemsText(game, program);
}

// Runs the handler directly, without the checks Game::Press makes for a shown and interactable
// button.
std::string Console::Call(std::string_view args) {
  const auto [name, rest] = SplitWord(Trim(args));
  if (name.empty()) return Error("usage: call NAME [NUM]");
  const CommandRegistry::Handler* handler = game_.commands.Find(name);
  if (!handler) return Error("unknown command: " + std::string(name));
  // The part before the dot picks the component: "StocksButtons.OpenStockDetailPanel 2" looks for
  // a StocksButtons whose num is 2. A name without a dot is used whole.
  const std::string className(name.substr(0, name.find('.')));
  const Component* component = nullptr;
  if (!Trim(rest).empty()) {
    const auto num = fmt::ParseInt32(Trim(rest));
    if (!num) return Error("NUM must be an integer: " + std::string(Trim(rest)));
    component = game_.scene.FindComponent(className, *num);
    if (!component) return Error("no such component: " + className + " with num " + std::to_string(*num));
  } else {
    // Without NUM a null result is not an error here; Game::Press also passes null for a button
    // that has no component.
    component = game_.scene.FindComponent(className);
  }
  (*handler)(component);
  return "ok";
}

std::string Console::Press(std::string_view args) {
  const std::string id(Trim(args));
  const Scene::Handle h = game_.scene.Find(id);
  if (h == Scene::kNone) return Error("no such element: " + id);
  const PressResult result = game_.Press(h);
  if (result == PressResult::Pressed) return "ok";
  // A command not registered is named, not the button.
  if (result == PressResult::UnknownCommand) return Error("unknown command: " + game_.scene.Get(h).command);
  return Error(std::string(PressResultText(result)) + ": " + id);
}

// Both arguments are optional: "frame" alone is one frame of 1/60 second, and "frame 0.5 10" is
// ten frames of half a second, not one of five seconds.
std::string Console::Frame(std::string_view args) {
  const auto [secondsText, countText] = SplitWord(Trim(args));
  float seconds = 1.0f / 60.0f;
  int64_t count = 1;
  if (!secondsText.empty()) {
    // The range test below is written as a negation so that NaN, which fails both comparisons, is
    // refused too.
    const auto s = fmt::ParseFloat(secondsText);
    // A frame of more than a day is no frame a player has: the clocks it feeds stay in range.
    if (!s || !(*s >= 0 && *s <= kMaxFrameSeconds))
      return Error("SECONDS must be a number from 0 to 86400 (a day): " + std::string(secondsText));
    seconds = *s;
  }
  if (!Trim(countText).empty()) {
    const auto c = fmt::ParseInt64(Trim(countText));
    if (!c || *c < 0 || *c > 100000000) return Error("COUNT must be a whole number from 0 to 100000000");
    count = *c;
  }
  // A COUNT of 0 runs nothing and still answers "ok".
  for (int64_t i = 0; i < count; ++i) game_.Frame(seconds, false);
  return "ok";
}

std::string Console::Type(std::string_view args) {
  // The arguments are not trimmed: spaces after the one that ends the id belong to the typed text.
  // With no text the field is emptied.
  const auto [id, text] = SplitWord(args);
  const Scene::Handle h = game_.scene.Find(id);
  if (h == Scene::kNone) return Error("no such element: " + std::string(id));
  Element& e = game_.scene.Get(h);
  if (e.kind != ElementKind::InputField) return Error("not an input field: " + std::string(id));
  std::string typed;
  // The cut comes before the digit filter, so dropped characters count towards the limit. In a
  // digits-only field "a1b2" becomes "12"; testing single bytes works because no byte of a
  // multi-byte UTF-8 character is an ASCII digit.
  for (char c : CutToCodePoints(text, kMaxInputFieldCodePoints))
    if (!e.digitsOnly || (c >= '0' && c <= '9')) typed += c;
  e.text = typed;
  return "ok";
}

std::string Console::Get(std::string_view args) {
  const auto [name, indexText] = SplitWord(Trim(args));
  const FieldRegistry::Field* field = game_.fields.Find(name);
  if (!field) return Error("unknown field: " + std::string(name));
  if (Trim(indexText).empty()) return Dump(field->get());
  if (!field->getAt) return Error(std::string(name) + " has no elements");
  const auto index = ParseIndex(Trim(indexText));
  if (!index) return Error("INDEX must be a whole number: " + std::string(Trim(indexText)));
  // getAt is reached only with an index below the current size; an empty field refuses every
  // index.
  if (*index >= field->size())
    return Error("index " + std::to_string(*index) + " out of range 0.." + std::to_string(field->size()) + " of " +
                 std::string(name));
  return Dump(field->getAt(*index));
}

std::string Console::Set(std::string_view args) {
  const auto [name, rest] = SplitWord(Trim(args));
  const FieldRegistry::Field* field = game_.fields.Find(name);
  if (!field) return Error("unknown field: " + std::string(name));
  if (!field->set) return Error(std::string(name) + " is read-only");
  // "set NAME INDEX VALUE" when the field has elements and the first word is an index followed by a value.
  const auto [first, afterFirst] = SplitWord(Trim(rest));
  std::optional<size_t> index;
  // "set X 3 5" writes 5 to element 3, while "set X 3" has nothing after the 3 and sets the whole
  // field to 3. "set X [1, 2]" also sets the whole field, as "[1," is no index.
  if (field->setAt && !Trim(afterFirst).empty()) index = ParseIndex(first);
  const std::string_view valueText = index ? Trim(afterFirst) : Trim(rest);
  if (valueText.empty()) return Error("usage: set NAME [INDEX] VALUE");
  // With exceptions turned off, bad JSON gives a discarded value, tested next.
  const json value = json::parse(valueText, nullptr, false);
  if (value.is_discarded()) return Error("VALUE is not JSON: " + std::string(valueText));
  std::string err;
  if (index) {
    if (*index >= field->size())
      return Error("index " + std::to_string(*index) + " out of range 0.." + std::to_string(field->size()) +
                   " of " + std::string(name));
    err = field->setAt(*index, value);
  } else {
    err = field->set(value);
  }
  // Setters report a refusal as text; an empty string means the value was taken.
  return err.empty() ? "ok" : Error(std::string(name) + ": " + err);
}

// Execute passes only the three names, so what is neither "text" nor "shown" is "interactable".
// "shown" takes the parents into account, and text is answered as a quoted JSON string.
std::string Console::ElementQuery(std::string_view command, std::string_view args) {
  const std::string id(Trim(args));
  const Scene::Handle h = game_.scene.Find(id);
  if (h == Scene::kNone) return Error("no such element: " + id);
  const Element& e = game_.scene.Get(h);
  if (command == "text") return Dump(json(e.text));
  if (command == "shown") return Dump(json(game_.scene.IsShownInHierarchy(h)));
  return Dump(json(e.interactable));
}

std::string Console::Notices() {
  json a = json::array();
  for (std::string& n : game_.play.TakeNotices()) a.push_back(std::move(n));
  return Dump(a);
}

// Answers with positions in scene.panels, not element handles: [0,2] means the first and third are
// shown. Only the panel's own flag is read, not its parents'.
std::string Console::Panels() {
  json a = json::array();
  for (size_t i = 0; i < game_.scene.panels.size(); ++i)
    if (game_.scene.Get(game_.scene.panels[i]).shown) a.push_back(i);
  return Dump(a);
}

// Parses every word before queuing the first, so "random 0.5 x" fails and queues nothing.
std::string Console::Random(std::string_view args) {
  std::vector<double> values;
  std::string_view rest = Trim(args);
  while (!rest.empty()) {
    auto [word, after] = SplitWord(rest);
    double v = 0;
    const auto res = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be used up, so "0.5x" is refused. from_chars accepts "inf" and "nan",
    // which is why isfinite is needed.
    if (res.ec != std::errc() || res.ptr != word.data() + word.size() || !std::isfinite(v))
      return Error("not a number: " + std::string(word));
    // A float draw takes it as a float: beyond that range it would be infinite.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
      return Error("out of the draws' range (a float, at most 3.4028235e38 either way): " + std::string(word));
    values.push_back(v);
    // Trimming here skips repeated spaces, which would otherwise give an empty word and an error.
    rest = Trim(after);
  }
  for (double v : values) game_.random.Queue(v);
  return "ok";
}

// The game's own ad service, driven without waiting: a placement made ready or failed, a showing ended.
std::string Console::Ad(std::string_view args) {
  const auto [verb, rest] = SplitWord(Trim(args));
  // Everything after the verb, inner spaces included; for "end" it holds the outcome word instead
  // of a placement.
  const std::string placement(Trim(rest));
  HouseAdService& ads = game_.adService;
  if (verb == "ready" || verb == "fail") {
    if (placement.empty()) return Error("usage: ad " + std::string(verb) + " PLACEMENT");
    const bool known = verb == "ready" ? ads.ForceReady(placement) : ads.ForceFailed(placement);
    return known ? "ok" : Error("no such placement: " + placement);
  }
  if (verb == "end") {
    static constexpr std::pair<std::string_view, AdResult> kResults[] = {
        {"completed", AdResult::Completed}, {"skipped", AdResult::Skipped}, {"failed", AdResult::Failed}};
    // Tested before the outcome word, so with no ad up even a misspelt outcome gets this answer.
    if (!ads.CurrentShowing()) return Error("no ad is showing");
    for (const auto& [name, result] : kResults) {
      if (placement != name) continue;
      ads.EndShowing(result);
      return "ok";
    }
    return Error("usage: ad end completed|skipped|failed");
  }
  // Extra words after "showing" fall through to the usage message.
  if (verb == "showing" && placement.empty()) {
    const AdShowing* showing = ads.CurrentShowing();
    return showing ? nlohmann::json(showing->placement).dump() : "null";
  }
  return Error("usage: ad ready|fail PLACEMENT, ad end completed|skipped|failed, ad showing");
}

// Goals, trends and undo: beside the game's rules, in the data folder's side files.
std::string Console::Goals(std::string_view command, std::string_view args) {
  if (!Trim(args).empty()) return Error("usage: " + std::string(command) + " (no arguments)");
  if (!game_.goals) return Error("this game has no goals module");
  if (command == "goals") return Dump(game_.goals->GoalsJson());
  if (command == "trends") return Dump(game_.goals->TrendsJson());
  // Undo answers with the reason it could not be done, or an empty string on success.
  const std::string why = game_.goals->Undo();
  return why.empty() ? "ok" : Error(why);
}

}  // namespace vantorel
