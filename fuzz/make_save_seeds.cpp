// Writes the save decoder's seed corpus into the directory given.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/SaveStates.h"
#include "state/NrbfTestFiles.h"
#include "state/PlayerData.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantorel_fuzz_seeds DIR\n");
    return 64;
  }
  const std::string dir = argv[1];
  std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
      {"blank", vantorel::EncodePlayerData(vantorel::MakeBlankState())},
      {"small-other-layout", vantorel::testing::SmallPlayerFile().bytes},
  };
  for (int v = 0; v < 3; ++v)
    seeds.push_back(
        {"rich-" + std::to_string(v), vantorel::EncodePlayerData(vantorel::testing::RichState(v))});
  vantorel::SavedState odd = vantorel::testing::RichState(1);
  odd.Cars_Owned.resize(15);
  odd.History_Items.assign(300, std::nullopt);
  seeds.push_back({"odd-lengths", vantorel::EncodePlayerData(odd)});
  for (const auto& [name, bytes] : seeds) {
    if (!Write(dir + "/" + name + ".dat", bytes)) {
      std::fprintf(stderr, "vantorel_fuzz_seeds: cannot write %s/%s.dat\n", dir.c_str(), name.c_str());
      return 1;
    }
  }
  return 0;
}
