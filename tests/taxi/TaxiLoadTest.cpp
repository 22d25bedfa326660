// A save that holds a taxi business the game cannot make loads cut back to one it can, with a message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "taxi/TaxiFixture.h"

namespace vantorel {
namespace {

using testing::TaxiTest;

TEST_F(TaxiTest, ALoadCutsAnImpossibleBusinessBackAndTheCityShowsWhatIsLeft) {
  s().Taxi_Cab_Permit = true;
  s().Taxi_Cab_Office_Owned[2] = true;
  s().Taxi_Cab_Garages[2] = 2;
  s().Taxi_Cab_Cars[2] = 11;
  s().Taxi_Cab_Garages[5] = 3;  // no office in city 5
  game->store.SaveNow = true;
  game->Frame(0.1f, false);

  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 5;
  console.reset();
  game.reset();  // the old game lets go of its data folder first
  game = std::make_unique<Game>(options);
  game->Start();
  console = std::make_unique<Console>(*game);

  // The player is told, in the cities' own names.
  EXPECT_EQ(Notices(), std::vector<std::string>{"Your saved game was put right:\n"
                                                "1 cab in Valdane had no garage and was removed.\n"
                                                "Taxi garages and cabs in Lunaris had no office and were "
                                                "removed."});
  std::vector<std::pair<std::string, std::string>> items;
  for (const auto& item : game->loadOutcome.repairs.repaired) items.emplace_back(item.field, item.what);
  EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{
                       {"Taxi_Cab_Cars", "city 2: 11 cabs in 2 garages, kept 10"},
                       {"Taxi_Cab_Garages", "city 5: 3 garages and 0 cabs without an office, removed"}}));
  EXPECT_EQ(s().Taxi_Cab_Cars[2], 10);
  EXPECT_EQ(s().Taxi_Cab_Garages[5], 0);
  OpenTaxiPanel();
  ShowCity(2);
  EXPECT_EQ(TextOf("TaxiCab.CarsOwned"), "10 / 250");
  // Full garages: the next cab is refused for space, as for any business the game made itself.
  s().Cash_in_Hand = 1'000'000;
  ASSERT_EQ(Run("press TaxiCabPanel.CabsButton"), "ok");
  ASSERT_EQ(Run("press TaxiCabDetailsPanel.ActionButton"), "ok");
  EXPECT_EQ(Notices(),
            std::vector<std::string>{"Not enough space to store this cab.\nPurchase a new garage."});
}

}  // namespace
}  // namespace vantorel
