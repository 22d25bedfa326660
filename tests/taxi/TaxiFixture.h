#pragma once
// A whole game on the real content with the taxi cab panel open, and short ways to set up a city's business.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "career/CareerFixture.h"
#include "engine/PanelTable.h"

namespace vantorel::testing {

class TaxiTest : public CareerTest {
 protected:
  // Both courses done; the taxi cab panel open from the Business panel, as a player reaches it.
  void OpenTaxiPanel() {
    ASSERT_EQ(Run("call GamePlay.BusinessPanelOn"), "ok");
    ASSERT_EQ(Run("call GamePlay.TaxiCabPanelOn"), "ok");
  }
  void CompleteCourses() {
    s().Course_Completed[8] = true;
    s().Course_Completed[12] = true;
  }
  // The panel on city c, stepped to with the next button.
  void ShowCity(int c) {
    while (City() != c) ASSERT_EQ(Run("press TaxiCabPanel.NextButton"), "ok");
  }
  int City() { return std::stoi(Run("get TaxiCab.num")); }

  // An owned office in city c holding garages and cabs, with drawn divisors; the panel open on it.
  void OwnCity(int c, int32_t garages, int32_t cabs) {
    s().Taxi_Cab_Permit = true;
    s().Taxi_Cab_Office_Owned[c] = true;
    s().Taxi_Cab_Garages[c] = garages;
    s().Taxi_Cab_Cars[c] = cabs;
    OpenTaxiPanel();
    ShowCity(c);
  }

  int32_t OfficePrice(int c) { return cat().City_Office_Amount[c] * 1000; }
  std::string CityName(int c) { return cat().Names_Cities[c]; }

  // "$1,234" as 1234.
  static int64_t Dollars(std::string text) {
    std::string digits;
    for (char ch : text)
      if (ch == '-' || (ch >= '0' && ch <= '9')) digits += ch;
    return std::stoll(digits);
  }
};

}  // namespace vantorel::testing
