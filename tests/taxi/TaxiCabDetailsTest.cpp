// The taxi cab details panel: one garage or cab bought or sold per press within the limits, the sale of a
// city's whole business, and what each mode shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NumberFormat.h"
#include "taxi/TaxiFixture.h"

namespace vantorel {
namespace {

using testing::TaxiTest;

// The trade decides which button opens the details panel and whether the sell tab is pressed
// before the action.
enum class Trade { BuyGarage, SellGarage, BuyCab, SellCab, SellBusiness };

class TaxiTrades : public TaxiTest {
 protected:
  // Opens the details panel on city kCity in the mode of the trade, then presses the action button once.
  void Press(Trade t) {
    const bool garages = t == Trade::BuyGarage || t == Trade::SellGarage;
    // The business has its own opener. The other four trades share two, one for garages and one
    // for cabs.
    const char* opener = t == Trade::SellBusiness ? "SellButton" : garages ? "GaragesButton" : "CabsButton";
    ASSERT_EQ(Run(std::string("press TaxiCabPanel.") + opener), "ok");
    // Garages and cabs open in the buy view, so their sales need the tab first. The business view
    // is already a sale and has no tabs.
    if (t == Trade::SellGarage || t == Trade::SellCab) {
      ASSERT_EQ(Run("press TaxiCabDetails.b1"), "ok");
    }
    ASSERT_EQ(Run("press TaxiCabDetailsPanel.ActionButton"), "ok");
  }
  static constexpr int kCity =
      4;  // office $300,000: garage $15,000 (sells $7,500), cab $7,500 (sells $3,750)
};

TEST_F(TaxiTrades, OneTableOverGaragesAndCabs) {
  const std::string in = " in " + CityName(kCity) + " for $";
  // Refusals come in a fixed order: limit, then space, then cash, which is why the rows at 250
  // cabs and at 15 cabs have no money and still expect the earlier reason. A garage can be sold
  // only if the rest hold the cabs: 10 fit in 2 garages, 11 do not. The last row pays 150,000 for
  // the office, 3 x 7,500 = 22,500 for garages and 11 x 3,750 = 41,250 for cabs, 213,750 in all.
  struct Case {
    const char* name;
    Trade trade;
    int32_t garages, cabs;
    int64_t cash;
    std::string notice;
    int32_t garagesAfter, cabsAfter;
    int64_t cashAfter;
  };
  const int64_t rich = 1'000'000'000;
  const Case cases[] = {
      {"50 garages refuse a garage even with the cash", Trade::BuyGarage, 50, 0, rich,
       "Cannot purchase more than 50 garages.", 50, 0, rich},
      {"a garage with a dollar short", Trade::BuyGarage, 2, 0, 14999,
       "Not enough Cash to purchase this garage.", 2, 0, 14999},
      {"a garage with exactly its price", Trade::BuyGarage, 49, 0, 15000, "Purchased garage" + in + "15,000",
       50, 0, 0},
      {"250 cabs refuse for the limit before space and cash", Trade::BuyCab, 50, 250, 0,
       "Cannot purchase more than 250 cabs in this city.", 50, 250, 0},
      {"3 garages with 15 cabs refuse a cab for space before cash", Trade::BuyCab, 3, 15, 0,
       "Not enough space to store this cab.\nPurchase a new garage.", 3, 15, 0},
      {"no garages refuse the first cab", Trade::BuyCab, 0, 0, rich,
       "Not enough space to store this cab.\nPurchase a new garage.", 0, 0, rich},
      {"a cab with a dollar short", Trade::BuyCab, 1, 0, 7499, "Not enough Cash to purchase this cab.", 1, 0,
       7499},
      {"a cab with exactly its price", Trade::BuyCab, 3, 14, 7500, "Purchased cab" + in + "7,500", 3, 15, 0},
      {"3 garages with 10 cabs can sell a garage", Trade::SellGarage, 3, 10, 100,
       "Sold garage" + in + "7,500", 2, 10, 7600},
      {"3 garages with 11 cabs cannot", Trade::SellGarage, 3, 11, 100,
       "Cannot sell garage when cabs are stored.\nSell cabs to empty garage.", 3, 11, 100},
      {"no garage to sell", Trade::SellGarage, 0, 0, 100, "Do not own any garage in this city.", 0, 0, 100},
      {"no cab to sell", Trade::SellCab, 4, 0, 100, "Do not own any cabs in this city.", 4, 0, 100},
      {"the last cab", Trade::SellCab, 1, 1, 100, "Sold cab" + in + "3,750", 1, 0, 3850},
      {"a business with nothing in it pays half the office", Trade::SellBusiness, 0, 0, 100,
       "Sold taxi business" + in + "150,000", 0, 0, 150100},
      {"a business with garages and cabs", Trade::SellBusiness, 3, 11, 100,
       "Sold taxi business" + in + "213,750", 0, 0, 213850},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s().Cash_in_Hand = c.cash;
    OwnCity(kCity, c.garages, c.cabs);
    // Copied after the setup and before the panel opens, so a refused trade shows that neither
    // opening the panel nor pressing the button altered the saved state.
    const SavedState before = s();
    Press(c.trade);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(s().Taxi_Cab_Garages[kCity], c.garagesAfter);
    EXPECT_EQ(s().Taxi_Cab_Cars[kCity], c.cabsAfter);
    EXPECT_EQ(s().Cash_in_Hand, c.cashAfter);
    // Cash tells the two outcomes apart because each successful row moves money and each refused
    // row leaves it alone. A new row has to keep to that, or it takes the wrong branch.
    const bool success = c.cash != c.cashAfter;
    if (!success) {
      EXPECT_EQ(testing::ChangedFields(before, s()), "");
      continue;
    }
    // The newest history entry is at the front and repeats the notice after its month.
    EXPECT_EQ(History().front(), "Month 0: " + c.notice);
    // Only the sale of the business gives up the office; the permit checked next outlasts even
    // that.
    EXPECT_EQ(s().Taxi_Cab_Office_Owned[kCity], c.trade != Trade::SellBusiness);
    EXPECT_TRUE(s().Taxi_Cab_Permit);
  }
}

TEST_F(TaxiTrades, ATradeKeepsThePanelOpenWithTheNewCounts) {
  s().Cash_in_Hand = 1'000'000;
  OwnCity(kCity, 1, 0);
  Press(Trade::BuyCab);
  // Panel 42 is the details panel, open over the taxi cab panel, 41: closing it below takes 42 off
  // the list.
  EXPECT_EQ(Run("panels"), "[10,41,42]");
  // Pressed again without reopening, to show that the panel is still ready for the next purchase.
  EXPECT_EQ(Run("press TaxiCabDetailsPanel.ActionButton"), "ok");
  EXPECT_EQ(s().Taxi_Cab_Cars[kCity], 2);
  EXPECT_NE(TextOf("TaxiCabDetails.text").find("Owned:  2 / 250"), std::string::npos);
  ASSERT_EQ(Run("press TaxiCabDetailsPanel.CloseButton"), "ok");
  EXPECT_EQ(Run("panels"), "[10,41]");
  // Closing has to refresh the panel beneath, which was filled before the two cabs were bought.
  EXPECT_EQ(TextOf("TaxiCab.CarsOwned"), "2 / 250");
}

// The sale closes the details panel as its close button does: the taxi cab panel filled afresh on the city,
// now offering its office.
TEST_F(TaxiTrades, SellingTheBusinessReturnsToTheCityOfferingItsOffice) {
  OwnCity(kCity, 2, 3);
  Press(Trade::SellBusiness);
  EXPECT_EQ(Run("panels"), "[10,41]");
  EXPECT_EQ(play().LastPanelOn, last_panel::kFromBusiness);
  EXPECT_EQ(City(), kCity);
  EXPECT_FALSE(Shown("TaxiCab.UnLocked"));
  EXPECT_TRUE(Shown("TaxiCabPanel.OfficeButton"));
  EXPECT_FALSE(Shown("TaxiCab.Permit"));
  // Panels and texts are joined into one string, so a single comparison shows that closing the
  // details panel again, when it is already closed, changes nothing.
  const std::string afterSale = Run("panels") + TextOf("TaxiCab.CityName") + TextOf("TaxiCab.OfficePrice");
  ASSERT_EQ(Run("call GamePlay.TaxiCabDetailsPanelOff"), "ok");
  EXPECT_EQ(Run("panels") + TextOf("TaxiCab.CityName") + TextOf("TaxiCab.OfficePrice"), afterSale);
  EXPECT_EQ(play().LastPanelOn, last_panel::kFromBusiness);
}

// Small prices make the rounding visible. The office is $1,000, so a garage costs 50 and sells for
// 25, while a cab costs 25 and sells for 12, its half of 12.5 cut down.
TEST_F(TaxiTest, AnOfficeOfOneThousandPricesEachSaleAtTheTruncatedHalf) {
  cat().City_Office_Amount[2] = 1;  // office $1,000
  OwnCity(2, 3, 10);
  ASSERT_EQ(Run("press TaxiCabPanel.GaragesButton"), "ok");
  EXPECT_EQ(Run("get TaxiCabDetails.GaragePrice"), "50");
  EXPECT_EQ(Run("get TaxiCabDetails.CarPrice"), "25");
  EXPECT_EQ(TextOf("TaxiCabDetails.text"),
            "Purchase garages to store cabs.\nEach garage can store 5 cabs.\n\nOwned:  3 / 50\n\n"
            "Purchase Price:  $50\nSale Price:  $25");
  ASSERT_EQ(Run("press TaxiCabDetails.b1"), "ok");
  EXPECT_EQ(TextOf("TaxiCabDetails.text"), "Sell garage for cash.\n\nOwned:  3 / 50\n\nSale Price:  $25");
  ASSERT_EQ(Run("press TaxiCabDetailsPanel.CloseButton"), "ok");

  ASSERT_EQ(Run("press TaxiCabPanel.CabsButton"), "ok");
  EXPECT_EQ(TextOf("TaxiCabDetails.text"),
            "Purchase cabs to generate taxi fares income.\nYou will have to pay driver's salaries and fuel "
            "expenses.\n\nOwned:  10 / 250\n\nPurchase Price:  $25\nSale Price:  $12");
  ASSERT_EQ(Run("press TaxiCabDetails.b1"), "ok");
  EXPECT_EQ(TextOf("TaxiCabDetails.text"), "Sell cabs for cash.\n\nOwned:  10 / 250\n\nSale Price:  $12");
  // Sells one of the ten cabs, so the business view below counts nine.
  ASSERT_EQ(Run("press TaxiCabDetailsPanel.ActionButton"), "ok");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Sold cab in " + CityName(2) + " for $12"});
  ASSERT_EQ(Run("press TaxiCabDetailsPanel.CloseButton"), "ok");

  // Each unit's price is halved and truncated before it is multiplied: 3 x 25 = 75 for garages and
  // 9 x 12 = 108 for cabs, where halving the cabs' total of 225 would give 112. With 500 for the
  // office the sum is 683.
  ASSERT_EQ(Run("press TaxiCabPanel.SellButton"), "ok");
  EXPECT_EQ(TextOf("TaxiCabDetails.text"),
            "Sell taxi business for cash.\n\nOffice Value:  $500\nGarages Value:  $75\nCabs Value:  $108\n\n"
            "Get Cash:  $683");
}

// The sale of a city's business is a 32-bit sum of its three parts; the Assets panel adds the same parts in
// 64 bits. An office of $500,000,000 with every garage and cab keeps each part within 32 bits ($250,000,000,
// 50 x $12,500,000 and 250 x $6,250,000) while their sum, $2,437,500,000, is past it.
TEST_F(TaxiTest, ABusinessPastThirtyTwoBitsSellsForTheWrappedSumAndCountsInFullAmongTheAssets) {
  // The amount is in thousands of dollars, so 500000 makes an office of $500,000,000.
  cat().City_Office_Amount[2] = 500000;
  OwnCity(2, 50, 250);
  ASSERT_EQ(Run("press TaxiCabPanel.SellButton"), "ok");
  const std::string text = TextOf("TaxiCabDetails.text");
  EXPECT_NE(
      text.find("Office Value:  $250,000,000\nGarages Value:  $625,000,000\nCabs Value:  $1,562,500,000"),
      std::string::npos)
      << text;
  // 2,437,500,000 - 4,294,967,296 = -1,857,467,296, so this sale lowers the player's cash.
  const int64_t wrapped = 2437500000LL - (int64_t{1} << 32);
  // The total comes last in the text, so the last dollar sign marks where it begins.
  EXPECT_EQ(Dollars(text.substr(text.rfind('$'))), wrapped) << text;

  // Read before the sale, while the business is still among the assets.
  ASSERT_EQ(Run("call GamePlay.AssetsPanelOn"), "ok");
  EXPECT_EQ(TextOf("AssetsPanel.Taxi.Value"), "$2,437,500,000");

  const int64_t cash = s().Cash_in_Hand;
  // The Assets panel was opened in between, so the taxi cab panel is opened again and set to city
  // 2 before the sale.
  ASSERT_EQ(Run("call GamePlay.TaxiCabPanelOn"), "ok");
  ShowCity(2);
  ASSERT_EQ(Run("press TaxiCabPanel.SellButton"), "ok");
  ASSERT_EQ(Run("press TaxiCabDetailsPanel.ActionButton"), "ok");
  EXPECT_EQ(s().Cash_in_Hand, cash + wrapped);
}

TEST_F(TaxiTest, TheTabsShowWhichViewIsChosen) {
  OwnCity(0, 1, 1);
  // The expected colours are read from the scene's own two colour objects, so the test holds no
  // colour values of its own.
  const Colour normal = scene().Get(Id("TaxiCabDetails.color0")).colour;
  const Colour highlighted = scene().Get(Id("TaxiCabDetails.color1")).colour;
  // If the two were equal, the tab checks below would pass whichever view was chosen.
  ASSERT_NE(normal, highlighted);
  // Holds the button to press and what should show afterwards: the buy or the sell view, and
  // whether the tabs are there. For the close buttons the two flags are not checked.
  struct Step {
    const char* press;
    bool buy;
    bool tabs;
  };
  // The order matters, since each press starts from the panels the last one left. The final row
  // comes after the sell view of the business, so it shows that the choice is reset.
  const Step steps[] = {{"TaxiCabPanel.GaragesButton", true, true},
                        {"TaxiCabDetails.b1", false, true},
                        {"TaxiCabDetails.b0", true, true},
                        {"TaxiCabDetailsPanel.CloseButton", true, true},
                        {"TaxiCabPanel.SellButton", false, false},
                        {"TaxiCabDetailsPanel.CloseButton", false, false},
                        // Garages and cabs open on buying whatever was chosen before.
                        {"TaxiCabPanel.CabsButton", true, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.press);
    ASSERT_EQ(Run(std::string("press ") + step.press), "ok");
    // After a close button there is no details panel to look at, so only the press itself is
    // checked.
    if (!PanelShown(panel::kTaxiCabDetails)) continue;
    EXPECT_EQ(TextOf("TaxiCabDetails.Accept"), step.buy ? "Buy" : "Sell");
    EXPECT_EQ(scene().Get(Id("TaxiCabDetails.b0")).colour, step.buy ? highlighted : normal);
    EXPECT_EQ(scene().Get(Id("TaxiCabDetails.b1")).colour, step.buy ? normal : highlighted);
    EXPECT_EQ(Shown("TaxiCabDetails.OptionButtons"), step.tabs);
    // The description sits under the tabs, and takes their room when they are hidden.
    const Rect tabs = scene().Get(Id("TaxiCabDetails.OptionButtons")).rect;
    // The tabs' rectangle is used even while they are hidden: the text then starts at their top
    // edge, and otherwise at or below their bottom edge, y plus h.
    const Rect text = scene().Get(Id("TaxiCabDetails.text")).rect;
    if (step.tabs) {
      EXPECT_GE(text.y, tabs.y + tabs.h);
    } else {
      EXPECT_EQ(text.y, tabs.y);
    }
  }
}

}  // namespace
}  // namespace vantorel
