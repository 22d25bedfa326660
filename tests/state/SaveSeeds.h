#pragma once
// The save decoder's seed corpus (fuzz/make_save_seeds.cpp writes it): valid files from our encoder, one in
// another writer's layout, and the inputs the fuzzer once found faults with.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "helpers/SaveStates.h"
#include "state/NrbfTestFiles.h"
#include "state/PlayerData.h"

namespace vantorel::testing {

inline std::vector<std::pair<std::string, std::vector<uint8_t>>> SaveSeeds() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
      {"blank", EncodePlayerData(MakeBlankState())},
      {"small-other-layout", SmallPlayerFile().bytes},
      {"empty-class-name", EmptyClassNameFile()},
  };
  for (int v = 0; v < 3; ++v) seeds.push_back({"rich-" + std::to_string(v), EncodePlayerData(RichState(v))});
  SavedState odd = RichState(1);
  odd.Cars_Owned.resize(15);
  odd.History_Items.assign(300, std::nullopt);
  seeds.push_back({"odd-lengths", EncodePlayerData(odd)});
  return seeds;
}

}  // namespace vantorel::testing
