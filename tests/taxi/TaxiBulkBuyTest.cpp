// "Buy 10" and "Buy max" on the taxi cab details panel: the single purchase again and again, stopping at the
// first refusal with its notice, or after ten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taxi/TaxiFixture.h"

namespace vantorel {
namespace {

using testing::TaxiTest;

// Drives the panels through script commands and compares the saved state and the notices
// afterwards.
class TaxiBulkBuy : public TaxiTest {
 protected:
  // A garage costs a twentieth of the office and a cab half of a garage: 300,000 / 20 = 15,000,
  // and 15,000 / 2 = 7,500.
  static constexpr int kCity = 4;  // office $300,000: garage $15,000, cab $7,500
  // Sets the counts and cash before the panel opens, so that it opens on them. The closing Notices
  // call discards what has gathered so far, leaving only the purchases for the test to read. A
  // failed ASSERT here leaves this helper, not the calling test.
  void Open(const char* opener, int32_t garages, int32_t cabs, int64_t cash) {
    OwnCity(kCity, garages, cabs);
    s().Cash_in_Hand = cash;
    ASSERT_EQ(Run(std::string("press TaxiCabPanel.") + opener), "ok");
    Notices();
  }
};

TEST_F(TaxiBulkBuy, StopsAtTheFirstRefusalWithItsNoticeOrAfterTen) {
  const std::string garage = "Purchased garage in " + CityName(kCity) + " for $15,000";
  const std::string cab = "Purchased cab in " + CityName(kCity) + " for $7,500";
  // Cash rows: 59,999 pays for three garages and leaves 14,999, a dollar short of a fourth;
  // 100,000 pays for six and leaves 10,000. Space row: 3 garages hold 15 cabs, so 4 grow by 11.
  // With 50 garages the space and the city's limit both end at 250 cabs, and the limit's notice is
  // the one shown.
  const struct Case {
    const char* name;
    const char* opener;
    const char* button;
    int32_t garages, cabs;
    int64_t cash;
    int32_t garagesAfter, cabsAfter;
    size_t bought;
    std::string refusal;  // "" when none
  } cases[] = {
      {"ten garages with cash to spare", "GaragesButton", "BuyTenButton", 0, 0, 1'000'000, 10, 0, 10, ""},
      {"cash for three garages", "GaragesButton", "BuyTenButton", 0, 0, 45'000 + 14'999, 3, 0, 3,
       "Not enough Cash to purchase this garage."},
      {"Buy 10 near the garage limit", "GaragesButton", "BuyTenButton", 46, 0, 1'000'000, 50, 0, 4,
       "Cannot purchase more than 50 garages."},
      {"Buy max to the garage limit", "GaragesButton", "BuyMaxButton", 7, 0, 10'000'000, 50, 0, 43,
       "Cannot purchase more than 50 garages."},
      {"Buy max stops at the cash", "GaragesButton", "BuyMaxButton", 0, 0, 100'000, 6, 0, 6,
       "Not enough Cash to purchase this garage."},
      {"Buy max of cabs fills the garages", "CabsButton", "BuyMaxButton", 3, 4, 10'000'000, 3, 15, 11,
       "Not enough space to store this cab.\nPurchase a new garage."},
      {"Buy max of cabs to the city's limit", "CabsButton", "BuyMaxButton", 50, 245, 10'000'000, 50, 250, 5,
       "Cannot purchase more than 250 cabs in this city."},
      {"no garage: the first cab is refused", "CabsButton", "BuyTenButton", 0, 0, 10'000'000, 0, 0, 0,
       "Not enough space to store this cab.\nPurchase a new garage."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.opener, c.garages, c.cabs, c.cash);
    ASSERT_EQ(Run(std::string("press TaxiCabDetails.") + c.button), "ok");
    EXPECT_EQ(s().Taxi_Cab_Garages[kCity], c.garagesAfter);
    EXPECT_EQ(s().Taxi_Cab_Cars[kCity], c.cabsAfter);
    const bool garages = std::string(c.opener) == "GaragesButton";
    // The cast keeps the product signed and 64 bits wide, to match the cash it is taken from.
    const int64_t spent = int64_t(c.bought) * (garages ? 15'000 : 7'500);
    EXPECT_EQ(s().Cash_in_Hand, c.cash - spent);
    // One notice for each unit bought, then the refusal if there is one. With nothing bought, the
    // refusal stands alone.
    std::vector<std::string> expected(c.bought, garages ? garage : cab);
    if (!c.refusal.empty()) expected.push_back(c.refusal);
    EXPECT_EQ(Notices(), expected);
    // The panel stays open on the new counts, as after a single purchase.
    EXPECT_EQ(Run("shown TaxiCabDetailsPanel"), "true");
    EXPECT_NE(Run("text TaxiCabDetails.text").find("Owned:  " + std::to_string(garages ? c.garagesAfter
                                                                                       : c.cabsAfter)),
              std::string::npos);
    // The next case presses a button of the taxi cab panel, so the details panel has to be closed
    // first.
    ASSERT_EQ(Run("call GamePlay.TaxiCabDetailsPanelOff"), "ok");
  }
}

TEST_F(TaxiBulkBuy, OnlyTheBuyViewOfGaragesAndCabsOffersIt) {
  Open("GaragesButton", 5, 5, 1'000'000);
  EXPECT_EQ(Run("shown TaxiCabDetails.BuyTenButton"), "true");
  // b1 is the sell tab; the bulk buttons go with the buy view.
  ASSERT_EQ(Run("press TaxiCabDetails.b1"), "ok");
  EXPECT_EQ(Run("shown TaxiCabDetails.BuyMaxButton"), "false");
  // Called anyway in the sell view, it sells nothing and buys nothing.
  ASSERT_EQ(Run("call TaxiCabDetails.BuyMax"), "ok");
  EXPECT_EQ(s().Taxi_Cab_Garages[kCity], 5);
  ASSERT_EQ(Run("call GamePlay.TaxiCabDetailsPanelOff"), "ok");
  // This view sells the whole business, so a bulk call that acted as the action button would lose
  // the office.
  ASSERT_EQ(Run("press TaxiCabPanel.SellButton"), "ok");
  EXPECT_EQ(Run("shown TaxiCabDetails.BuyTenButton"), "false");
  ASSERT_EQ(Run("call TaxiCabDetails.BuyTen"), "ok");
  EXPECT_TRUE(s().Taxi_Cab_Office_Owned[kCity]) << "the business is not sold";
  // Open was the last to empty the notices, so this covers both forced calls.
  EXPECT_EQ(Notices(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantorel
