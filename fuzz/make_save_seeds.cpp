// Writes the save decoder's seed corpus into the directory given.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "state/SaveSeeds.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state that the write doesn't clear, so a missing
  // directory also returns false here.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantorel_fuzz_seeds DIR\n");
    return 64;
  }
  const std::string dir = argv[1];
  for (const auto& [name, bytes] : vantorel::testing::SaveSeeds()) {
    // The first failure ends the run with exit code 1, and the seeds already written stay in the
    // directory.
    if (!Write(dir + "/" + name + ".dat", bytes)) {
      std::fprintf(stderr, "vantorel_fuzz_seeds: cannot write %s/%s.dat\n", dir.c_str(), name.c_str());
      return 1;
    }
  }
  return 0;
}
