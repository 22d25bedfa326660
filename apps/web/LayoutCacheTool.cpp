// Builds the content cache the page starts from: a game is made once on the content the web build packs (at
// /content, embedded), with its cache folder in memory, and the cache file is printed as hex on standard
// output. The page puts it where the game looks, so that its first start reads the catalogue, the layout, the
// atlas index, the ads and the new game back instead of parsing their JSON (the cache checks every file it was
// built from: a stale one is simply rebuilt).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "game/Game.h"
#include "game/StartContent.h"
#include "platform/Files.h"

int main() {
  using namespace vantorel;
  setenv("XDG_CACHE_HOME", "/cache", 1);
  GameOptions options;
  options.contentDir = "/content";
  options.dataDir = "/tmp/data";
  options.configDir = "/tmp/config";
  options.seed = 1;
  options.layoutCache = true;
  try {
    Game game(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vantorel-layout-cache: the game cannot be built: %s\n", e.what());
    return 1;
  }
  std::string error;
  const auto bytes = ReadWholeFile(std::string("/cache/vantorel/") + kContentCacheName, &error);
  if (!bytes) {
    std::fprintf(stderr, "vantorel-layout-cache: no cache was written: %s\n", error.c_str());
    return 1;
  }
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes->size() * 2 + 1);
  for (const unsigned char b : *bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
