/*
 * Runs goals, trends and the month undo around the engine's commands. Ahead of a month advance the
 * state, book and trends are copied; afterwards, if the month moved, the copy goes onto the undo
 * ring and the trends gain a row. The goals are checked after every command, and the side files
 * are written when their contents change. The hooks, the frame and the console calls all pass
 * through EnsureStarted, so the files are read before the book or trends are used.
 */
#include "goals/GoalsModule.h"

#include <cmath>
#include <optional>

#include "engine/GamePlay.h"
#include "goals/GoalBook.h"
#include "goals/GoalRules.h"
#include "goals/GoalsScreens.h"
#include "goals/SideFile.h"
#include "goals/Trends.h"
#include "goals/UndoRing.h"
#include "platform/NumberFormat.h"
#include "state/GameSaveLoad.h"

namespace vantorel {

namespace goals {
namespace {

using nlohmann::json;

// Compared with the name given to the command hooks; if the two stop matching, no undo copy is
// taken and no trends row is added.
constexpr std::string_view kMonthAdvance = "GamePlay.MoveToNextMonth";

bool IsMoney(Measure m) {
  return m == Measure::NetWorth || m == Measure::Salary || m == Measure::BankBalance || m == Measure::Charity;
}

std::string Amount(Measure m, int64_t v) { return IsMoney(m) ? "$" + fmt::N0(v) : fmt::N0(v); }

// The start's content read them, from its cache or the file; a game built without them reads the file here.
std::vector<Goal> TakeGoals(const ModuleServices& s) {
  if (!s.startGoals) return LoadGoals(s.contentDir / "goals.json");
  std::vector<Goal> goals = std::move(*s.startGoals);
  // Emptied after the move, so a second call would read the file and not take a moved-from list.
  s.startGoals.reset();
  return goals;
}

class GoalsModule : public Module, public GoalsConsole {
 public:
  GoalsModule(const ModuleServices& s)
      : play_(s.engine),
        store_(s.store),
        cat_(s.catalogue),
        scene_(s.scene),
        goals_(TakeGoals(s)),
        dataDir_(s.store.Saves().FilePath().parent_path()),
        ring_(dataDir_),
        screens_(s, goals_.size()) {}

  // The side files are read at the first command or frame, once the save is loaded.
  void EnsureStarted() {
    if (started_) return;
    // Set before the work, so a call that came back in here meanwhile would return at once and not
    // read the files twice.
    started_ = true;
    const SideRead g = ReadSideFile(GoalsFile(), GoalBook::Validate, "Your goals");
    if (g.verdict.status == SideVerdict::Status::Ok) book_ = GoalBook::FromJson(g.verdict.value);
    // A file that could not be read leaves the book empty, and this flag makes WriteGoals return
    // early, so the empty book does not replace what is on disk. The trends file has its own flag,
    // so one blocked file does not stop the other.
    goalsBlocked_ = g.verdict.status == SideVerdict::Status::Unreadable;
    const SideRead t = ReadSideFile(TrendsFile(), Trends::Validate, "Your trends");
    if (t.verdict.status == SideVerdict::Status::Ok) trends_ = Trends::FromJson(t.verdict.value);
    trendsBlocked_ = t.verdict.status == SideVerdict::Status::Unreadable;
    for (const SideRead* r : {&g, &t})
      if (!r->notice.empty()) play_.ShowNotice(r->notice);
    // A damaged file is rebuilt at once; a missing one when there is something to keep.
    if (!g.setAside.empty()) WriteGoals();
    if (!t.setAside.empty()) WriteTrends();
    // Finds goals the loaded state already meets without waiting for the first command to finish.
    CheckGoals();
  }

  void BeforeCommand(std::string_view name) {
    EnsureStarted();
    if (name != kMonthAdvance) return;
    // The book and trends are copied with the state, so an undo also takes back the goals the
    // month reached and the row it added.
    pending_ = UndoCopy{store_.state, book_, trends_};
  }

  void AfterCommand(std::string_view name) {
    EnsureStarted();
    if (name == kMonthAdvance && pending_) {
      // An advance that left the month as it was closes nothing: the copy is dropped and neither
      // the ring nor the trends change.
      if (store_.state.Month != pending_->state.Month) MonthClosed();
      pending_.reset();
    }
    CheckGoals();
  }

  double SecondsUntilChange() const { return screens_.SecondsUntilToastGoes(); }
  void Frame(float seconds) {
    EnsureStarted();
    screens_.Frame(seconds);
    // The back key hid every panel and left the main screen (LastPanelOn 0): ours go too.
    if (play_.LastPanelOn == 0 && screens_.AnyShown()) screens_.CloseAll();
  }

  // Console.
  nlohmann::ordered_json GoalsJson() override {
    EnsureStarted();
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const Goal& g : goals_) {
      const int32_t month = book_.ReachedMonth(g.id);
      const double p = book_.ProgressOf(g, store_.state, cat_, CurrentFigures());
      nlohmann::ordered_json row;
      row["id"] = g.id;
      row["title"] = g.title;
      // Kept to four decimals: 1 of 3 gives 0.3333.
      row["progress"] = std::round(p * 10000) / 10000;
      row["done"] = month >= 0;
      row["month"] = month >= 0 ? nlohmann::ordered_json(month) : nlohmann::ordered_json(nullptr);
      a.push_back(std::move(row));
    }
    return a;
  }

  nlohmann::ordered_json TrendsJson() override {
    EnsureStarted();
    return trends_.ToJson();
  }

  std::string Undo() override {
    EnsureStarted();
    std::string error;
    std::optional<UndoCopy> copy = ring_.Pop(&error);
    // Without a copy the ring's reason is returned before the game, the book or the trends are
    // touched.
    if (!copy) return error;
    store_.state = std::move(copy->state);
    store_.MirrorState();
    store_.SaveNow = false;
    store_.SaveData();
    // Both are replaced before either is written, so the side files go back along with the save.
    book_ = std::move(copy->goals);
    trends_ = std::move(copy->trends);
    WriteGoals();
    WriteTrends();
    // A copy still waiting belongs to the game just replaced; pushed later, it would make undo
    // lead back there.
    pending_.reset();
    // On screen as at a start: every panel hidden, the month's money and the main screen afresh.
    screens_.CloseAll();
    // The restored game may date from before the player had a name; then the name panel is shown
    // and the text is left alone.
    const bool named = store_.state.Player_Name && !store_.state.Player_Name->empty();
    if (named) scene_.SetText(play_.P_Name, *store_.state.Player_Name);
    scene_.SetShown(play_.PlayerNamePanel, !named);
    play_.AllPanelsOff();
    play_.CashAds();
    screens_.Toast("Back at month " + std::to_string(store_.state.Month) + ".");
    return {};
  }

  // Commands.
  void OpenGoals() {
    screens_.OpenGoals();
    FillGoals();
  }
  void OpenTrends() {
    screens_.FillTrends(trends_);
    screens_.OpenTrends();
  }
  void AskUndo() {
    const size_t kept = ring_.Count();
    // The month offered is worked out from the current one, 7 giving 6, and stops at 0. The last
    // argument tells the screen whether there is a copy to go back to.
    screens_.AskUndo(store_.state.Month > 0 ? store_.state.Month - 1 : 0, kept > 0);
  }
  void ConfirmUndo() {
    const std::string error = Undo();
    if (!error.empty()) play_.ShowNotice("Cannot undo: " + error + ".");
  }
  GoalsScreens& Screens() { return screens_; }

 private:
  std::filesystem::path GoalsFile() const { return dataDir_ / "goals.json"; }
  std::filesystem::path TrendsFile() const { return dataDir_ / "trends.json"; }

  Figures CurrentFigures() const { return Figures{play_.month.TotalFollowers}; }

  // Needs pending_ to be set, as it is used here without a test; AfterCommand checks it before
  // calling. The figures are read after the advance, so the row carries the new month's number.
  void MonthClosed() {
    std::string error;
    // The copy is the game as it was before the advance: what undo goes back to.
    ring_.Push(*pending_, &error);
    const SavedState& s = store_.state;
    trends_.Append(
        {s.Month, s.Cash_in_Hand, NetWorth(s, cat_), play_.month.TotalIncome, play_.month.TotalExpenses});
    WriteTrends();
  }

  void CheckGoals() {
    bool changed = false;
    const std::vector<size_t> now = book_.Check(goals_, store_.state, cat_, CurrentFigures(), &changed);
    // A debt first seen also counts as a change, so the book can be written when there is no goal
    // to announce.
    if (changed) WriteGoals();
    if (!now.empty()) {
      // One toast for the lot; the Goals panel lists them all.
      std::string text = now.size() == 1 ? "Goal reached!\n" + goals_[now[0]].title
                                         : std::to_string(now.size()) + " goals reached!\n" + goals_[now[0]].title +
                                               " and " + std::to_string(now.size() - 1) + " more";
      // Three goals at once read "3 goals reached!", the first title in goal order, then "and 2
      // more".
      screens_.Toast(text);
    }
    if (screens_.GoalsShown()) FillGoals();
    if (screens_.TrendsShown() && !now.empty()) screens_.FillTrends(trends_);
  }

  void FillGoals() {
    std::vector<GoalsScreens::GoalRow> rows;
    const Figures f = CurrentFigures();
    for (const Goal& g : goals_) {
      GoalsScreens::GoalRow r;
      r.title = g.title;
      r.done = book_.Reached(g.id);
      r.progress = book_.ProgressOf(g, store_.state, cat_, f);
      if (r.done) {
        r.detail = "Reached in month " + std::to_string(book_.ReachedMonth(g.id));
      } else if (IsClearedMeasure(g.measure)) {
        // A goal of this kind that is not done has a progress of 0 or 0.5, so anything above 0
        // means its debt was seen.
        r.detail = r.progress > 0 ? "Still owing $" + fmt::N0(Debt(g.measure, store_.state)) : "No debt taken yet";
      } else {
        // Shown as 0 when negative, in line with Progress: a net worth of -500 appears as $0 of
        // the target.
        const int64_t v = std::max<int64_t>(0, MeasureValue(g.measure, store_.state, cat_, f));
        r.detail = Amount(g.measure, v) + " of " + Amount(g.measure, g.target);
      }
      rows.push_back(std::move(r));
    }
    screens_.FillGoals(rows);
  }

  void WriteGoals() {
    if (goalsBlocked_) return;
    std::string error;
    WriteSideFile(GoalsFile(), book_.ToJson(), &error);
  }
  void WriteTrends() {
    if (trendsBlocked_) return;
    std::string error;
    WriteSideFile(TrendsFile(), trends_.ToJson(), &error);
  }

  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  // Members are initialised in the order declared here: ring_ takes dataDir_ and screens_ takes
  // the size of goals_, so both must stay below what they use.
  std::vector<Goal> goals_;
  std::filesystem::path dataDir_;
  UndoRing ring_;
  GoalsScreens screens_;
  GoalBook book_;
  Trends trends_;
  std::optional<UndoCopy> pending_;
  bool started_ = false;
  bool goalsBlocked_ = false, trendsBlocked_ = false;
};

}  // namespace
}  // namespace goals

std::unique_ptr<Module> CreateGoalsModule(const ModuleServices& services, Registrar& registrar) {
  auto module = std::make_unique<goals::GoalsModule>(services);
  // The callbacks hold this reference, which stays good when the unique_ptr is handed over because
  // the object itself does not move. The module must outlive each registrar and engine call that
  // can still run them.
  goals::GoalsModule& m = *module;
  registrar.BeforeEachCommand([&m](std::string_view name) { m.BeforeCommand(name); });
  registrar.AfterEachCommand([&m](std::string_view name) { m.AfterCommand(name); });
  services.engine.OnFrame([&m](float seconds) { m.Frame(seconds); }, [&m] { return m.SecondsUntilChange(); });

  using goals::Series;
  registrar.Command("Goals.GoalsPanelOn", [&m] { m.OpenGoals(); });
  registrar.Command("Goals.TrendsPanelOn", [&m] { m.OpenTrends(); });
  registrar.Command("Goals.MenuOn", [&m] { m.Screens().OpenMenu(); });
  registrar.Command("Goals.PanelOff", [&m] { m.Screens().CloseAll(); });
  registrar.Command("Goals.UndoAsk", [&m] { m.AskUndo(); });
  registrar.Command("Goals.UndoConfirmed", [&m] { m.ConfirmUndo(); });
  registrar.Command("Trends.ShowCash", [&m] { m.Screens().SelectSeries(Series::Cash); });
  registrar.Command("Trends.ShowNetWorth", [&m] { m.Screens().SelectSeries(Series::NetWorth); });
  registrar.Command("Trends.ShowIncome", [&m] { m.Screens().SelectSeries(Series::Income); });
  registrar.Command("Trends.ShowExpenses", [&m] { m.Screens().SelectSeries(Series::Expenses); });
  return module;
}

}  // namespace vantorel
