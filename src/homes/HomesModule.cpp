/*
 * Assembles the home panels into one module and connects them to the engine. The scene layout is
 * checked before any panel is built; then row commands, button commands, the panel refresh and
 * bound fields are registered under their names. The registered callbacks hold references into the
 * module, so it must outlive them. A frame callback also marks the current home and the choices
 * that would be refused, reading the buy panel's fields and the saved state without changing
 * either.
 */
#include "homes/HomesModule.h"

#include <algorithm>
#include <string>

#include "engine/CourseRoles.h"
#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
#include "homes/HomeBuyedSell.h"
#include "homes/HomeIds.h"
#include "homes/HomeMortgage.h"
#include "homes/HomePanel.h"
#include "homes/HomeSelect.h"
#include "platform/Arith.h"
#include "platform/ElementIds.h"
#include "platform/NumberFormat.h"
#include "platform/Scene.h"
#include "state/FieldRegistry.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace home_ids;

// Lets the layout check run inside the initialiser list, ahead of the first panel's construction.
GamePlay& CheckedPlay(const ModuleServices& services) {
  CheckHomeLayout(services.scene, services.catalogue);
  return services.engine;
}

class HomesModule : public Module {
 public:
  explicit HomesModule(const ModuleServices& services)
      : panel(CheckedPlay(services)),
        buyPanel(services.engine),
        mortgage(services.engine),
        select(services.engine, buyPanel) {}
  // Members are built in the order declared here, not in the order of the initialiser list. Keep
  // panel first, as its initialiser runs the layout check, and buyPanel before select, which keeps
  // a reference to it.
  HomePanel panel;
  HomeBuyedSell buyPanel;
  HomeMortgage mortgage;
  HomeSelect select;
};

// The screen's marks on the home panels: the home lived in, and the trade buttons the bank or the mortgage
// rule will refuse (a mortgaged home can be neither sold nor mortgaged again; only one home takes a
// mortgage). The buttons keep their presses: the refusal names the reason.
void MarkHomes(GamePlay& play, const HomeBuyedSell& buy) {
  Scene& scene = play.GetScene();
  const SavedState& s = play.Store().state;
  if (scene.IsShownInHierarchy(scene.panels.at(panel::kHome))) {
    for (size_t h = 0; h < s.Home_Owned.size(); ++h) {
      const int row = static_cast<int>(h);
      // The empty mark is written too, so the home just left loses its "current" on the next
      // frame.
      scene.SetMark(scene.Find(RowId(kHomeRowPrefix, row)), s.Current_Home == row + 1 ? "current" : "");
    }
  }
  if (!scene.IsShownInHierarchy(scene.panels.at(panel::kHomeBuy))) return;
  const bool anyMortgage = std::any_of(s.Home_Mortgage.begin(), s.Home_Mortgage.end(), [](bool b) { return b; });
  // The range test is needed because num can be set from outside through its bound field.
  const bool thisMortgaged = buy.num >= 0 && static_cast<size_t>(buy.num) < s.Home_Mortgage.size() &&
                             s.Home_Mortgage[static_cast<size_t>(buy.num)];
  // Also covers taking a second mortgage on the same home, since buy is false for any owned home.
  const bool sellingMortgaged = !buy.buy && thisMortgaged;
  scene.SetMark(scene.Find("HomeBuyedSell.b0"), sellingMortgaged ? "blocked" : "");
  // With another home mortgaged, only the mortgage choice is blocked and the cash choice stays
  // open.
  scene.SetMark(scene.Find("HomeBuyedSell.b1"), sellingMortgaged || anyMortgage ? "blocked" : "");
  const GameSystems& cat = play.Catalogue();
  const bool noCourse = !Flag(s.Course_Completed, course_role::kRealEstate);
  // Widened before multiplying, so the product cannot overflow.
  const int64_t value = static_cast<int64_t>(RowOr(cat.Home_Rent_Amount, buy.num)) * 500;
  // At rent 1,200, cash needs 600,000 and a mortgage 60,000, the same amounts the purchases test.
  const int64_t needed = buy.CashType ? value : value / 10;
  // A sale or a mortgage on an owned home brings money in, so it is never short.
  const bool short_ = buy.buy && s.Cash_in_Hand < needed;
  // The bank's net worth tests are not included, so an unmarked purchase by mortgage can still be
  // refused when pressed.
  const bool refused = noCourse || sellingMortgaged || (!buy.CashType && anyMortgage) || short_;
  scene.SetMark(scene.Find("HomeBuyPanel.AcceptButton"), refused ? "blocked" : "");
  const Scene::Handle status = scene.Find("HomeBuyPanel.Status");
  // The status line is optional in a layout; the marks above are already set by then.
  if (status == Scene::kNone) return;
  std::string text;
  // Ends in a line break because a second reason or the cash line may follow.
  if (noCourse) text = "Needs the course " + RowOr(cat.Names_Courses, course_role::kRealEstate) + "\n";
  // The mortgage reasons take precedence over the cash line. Selling an unmortgaged home matches
  // no branch, which leaves the text empty and clears an older message.
  if (sellingMortgaged) {
    text += "This home is mortgaged: pay the mortgage off first";
  } else if (!buy.CashType && anyMortgage) {
    text += "Only one home can be mortgaged at a time";
  } else if (buy.buy) {
    text += "You have $" + fmt::N0(s.Cash_in_Hand) + (buy.CashType ? "" : " for the down payment");
    // With 45,000 in hand and 60,000 needed, this adds ", $15,000 short".
    if (short_) text += ", $" + fmt::N0(Sub64(needed, s.Cash_in_Hand)) + " short";
  }
  scene.SetText(status, std::move(text));
  scene.SetMark(status, refused ? "warning" : "");
}

}  // namespace

// Requires the labels and row elements that HomePanelUI writes only if present, so a gap in the
// layout shows up at start rather than as a missing text. Rows are counted by the names list here,
// while the refresh counts by the rent list.
void CheckHomeLayout(const Scene& scene, const GameSystems& cat) {
  scene.Require(kHomeLabel, ElementKind::Label);
  scene.Require(kHomeRent, ElementKind::Label);
  for (size_t h = 0; h < cat.Names_Home.size(); ++h) {
    const int row = static_cast<int>(h);
    scene.Require(RowId(kHomeRowPrefix, row, "Line1"), ElementKind::Label);
    scene.Require(RowId(kHomeRowPrefix, row, "Line2"), ElementKind::Label);
    scene.Require(RowId(kHomeRowPrefix, row, "LiveButton"), ElementKind::Button);
    scene.Require(RowId(kHomeRowPrefix, row, "TradeButton"), ElementKind::Button);
  }
}

std::unique_ptr<Module> CreateHomesModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("homes");
  auto module = std::make_unique<HomesModule>(services);
  // Refers to the object on the heap, so it stays valid when the owning pointer is returned.
  HomesModule& m = *module;
  registrar.RowCommand("HomeSelect.HomeRentLive", [&m](int num) { m.select.HomeRentLive(num); });
  registrar.RowCommand("HomeSelect.HomeBuySell", [&m](int num) { m.select.HomeBuySell(num); });
  registrar.PanelRefresh(panel::kHome, "GamePlay.HomePanelUI", [&m] { m.panel.HomePanelUI(); });

  HomeBuyedSell& buy = m.buyPanel;
  registrar.Command("HomeBuyedSell.ChangeUI", [&buy] { buy.ChangeUI(); });
  registrar.Command("HomeBuyedSell.CashPayment", [&buy] { buy.CashPayment(); });
  registrar.Command("HomeBuyedSell.MortgagePayment", [&buy] { buy.MortgagePayment(); });
  registrar.Command("HomeBuyedSell.HomeBuySellTransaction", [&buy] { buy.HomeBuySellTransaction(); });
  // Binding exposes the panel's own members, so a write from outside takes effect at the next
  // preview or transaction without passing through BuySellHome.
  registrar.Field("HomeBuyedSell.num", FieldRegistry::Bind(buy.num));
  registrar.Field("HomeBuyedSell.buy", FieldRegistry::Bind(buy.buy));
  registrar.Field("HomeBuyedSell.CashType", FieldRegistry::Bind(buy.CashType));
  registrar.Field("HomeBuyedSell.rent", FieldRegistry::Bind(buy.rent));

  HomeMortgage& mortgage = m.mortgage;
  registrar.Command("GamePlay.HomeMortgageCredit", [&mortgage] { mortgage.HomeMortgageCredit(); });
  registrar.Command("HomeMortgage.PanelValues", [&mortgage] { mortgage.PanelValues(); });
  registrar.Command("HomeMortgage.Fifty", [&mortgage] { mortgage.Fifty(); });
  registrar.Command("HomeMortgage.TwentyFive", [&mortgage] { mortgage.TwentyFive(); });
  registrar.Command("HomeMortgage.Minimum", [&mortgage] { mortgage.Minimum(); });
  registrar.Command("HomeMortgage.Maximum", [&mortgage] { mortgage.Maximum(); });
  registrar.Command("HomeMortgage.PayHomeDebt", [&mortgage] { mortgage.PayHomeDebt(); });
  registrar.Field("HomeMortgage.num", FieldRegistry::Bind(mortgage.num));
  registrar.Field("HomeMortgage.Credit", FieldRegistry::Bind(mortgage.Credit));
  // The capture named services refers to the engine itself, not to the ModuleServices parameter.
  // The frame time is ignored, as the marks depend only on current state.
  services.engine.OnFrame([&m, &services = services.engine](float) { MarkHomes(services, m.buyPanel); });
  return module;
}

}  // namespace vantorel
