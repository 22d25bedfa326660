// The file layer's writes in the page's memory file system (MEMFS), where the web build replaces a file's
// content in one call into the page rather than by system calls: run under node, it prints one line per failed
// check and "N passed, M failed". What it holds to is what the page's copy into its lasting storage relies on:
// a write that returns true left exactly the new bytes, one that returns false left the old file whole, and no
// temporary stays behind either way.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "state/PlayerData.h"
#include "state/SaveSystem.h"

namespace {

namespace fs = std::filesystem;
using vantorel::WriteFileAtomic;

int passed = 0, failed = 0;

void Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s\n", what.c_str());
  }
}

std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7);
  return v;
}

std::vector<uint8_t> Read(const fs::path& p) {
  std::string error;
  return vantorel::ReadWholeFile(p, &error).value_or(std::vector<uint8_t>{0xEE});
}

bool Write(const fs::path& p, const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
  std::string ignored;
  return WriteFileAtomic(p, bytes, error ? error : &ignored);
}

// Nothing but `names` in the folder: no temporary left behind.
bool Holds(const fs::path& dir, std::vector<std::string> names) {
  std::vector<std::string> got;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) got.push_back(e.path().filename().string());
  std::sort(got.begin(), got.end());
  std::sort(names.begin(), names.end());
  return !ec && got == names;
}

// The folder is in memory, as the page's /persist is (the fast path is taken, not the system calls).
bool InMemory(const fs::path& dir) {
  return EM_ASM_INT({ return FS.lookupPath(UTF8ToString($0)).node.mount.type === MEMFS ? 1 : 0; }, dir.c_str()) == 1;
}

void Case(const char* name, const std::function<void(const fs::path&)>& body) {
  static int n = 0;
  const fs::path dir = fs::path("/check") / (std::to_string(++n) + "-" + name);
  fs::create_directories(dir);
  body(dir);
}

}  // namespace

int main() {
  Case("in memory", [](const fs::path& dir) { Check(InMemory(dir), "the check's folder is in MEMFS"); });

  // A new file, then longer and shorter contents over it: each time exactly the bytes written.
  Case("sizes", [](const fs::path& dir) {
    const fs::path f = dir / "p_d.dat";
    for (const size_t n : {size_t{10}, size_t{70000}, size_t{3}, size_t{0}, size_t{4400}}) {
      const auto bytes = Bytes(n, static_cast<uint8_t>(n));
      Check(Write(f, bytes), "a write of " + std::to_string(n) + " bytes succeeds");
      Check(Read(f) == bytes, "a write of " + std::to_string(n) + " bytes reads back exactly");
      Check(Holds(dir, {"p_d.dat"}), "no temporary beside the file after " + std::to_string(n) + " bytes");
    }
    // The writes above took the in-memory path (the file's node kept), not the system calls' rename.
    struct stat before {}, after {};
    ::stat(f.c_str(), &before);
    Write(f, Bytes(8, 8));
    ::stat(f.c_str(), &after);
    Check(before.st_ino == after.st_ino, "an existing file's content is replaced in memory");
    // A later change of the caller's buffer is not the file's: the bytes were copied out of the heap.
    std::vector<uint8_t> bytes = Bytes(100, 1);
    Write(f, bytes);
    bytes[0] ^= 0xFF;
    Check(Read(f)[0] != bytes[0], "the file does not share the caller's buffer");
  });

  // Refusals: false with a reason naming the file, and the old file whole.
  Case("refusals", [](const fs::path& dir) {
    std::string error;
    Check(!Write(dir / "missing" / "p_d.dat", Bytes(5, 1), &error), "a write into a missing folder fails");
    Check(error.find("/missing") != std::string::npos, "its reason names the folder: " + error);
    Check(!fs::exists(dir / "missing"), "and makes no folder");

    fs::create_directories(dir / "sub" / "inner");
    error.clear();
    Check(!Write(dir / "sub", Bytes(5, 1), &error), "a write over a folder fails");
    Check(!error.empty(), "with a reason");
    Check(fs::is_directory(dir / "sub" / "inner"), "the folder is left as it was");
    Check(Holds(dir, {"sub"}), "no temporary left after the failed write over a folder");

    const fs::path f = dir / "p_d.dat";
    const auto old = Bytes(50, 9);
    Check(Write(f, old), "the first write succeeds");
    EM_ASM({ FS.ignorePermissions = false; });
    ::chmod(dir.c_str(), 0555);
    error.clear();
    Check(!Write(f, Bytes(60, 3), &error), "a write in a read-only folder fails");
    Check(error.find("p_d.dat") != std::string::npos, "its reason names the file: " + error);
    ::chmod(dir.c_str(), 0755);
    EM_ASM({ FS.ignorePermissions = true; });
    Check(Read(f) == old, "the old file is whole after the refused write");
    Check(Holds(dir, {"p_d.dat", "sub"}), "no temporary left after the refused write");
  });

  // A link in the file's place is replaced by the file, as a rename does; what it pointed at is untouched.
  Case("link", [](const fs::path& dir) {
    const auto target = Bytes(20, 4);
    Check(Write(dir / "elsewhere", target), "the link's target is written");
    fs::create_symlink(dir / "elsewhere", dir / "p_d.dat");
    const auto bytes = Bytes(30, 5);
    Check(Write(dir / "p_d.dat", bytes), "a write over a link succeeds");
    Check(!fs::is_symlink(dir / "p_d.dat") && Read(dir / "p_d.dat") == bytes, "the link became the file");
    Check(Read(dir / "elsewhere") == target, "the link's target is untouched");
  });

  // A temporary an interrupted write left is no obstacle, and the next claim of the folder removes it.
  Case("stale temporary", [](const fs::path& dir) {
    const fs::path f = dir / "p_d.dat";
    Check(Write(dir / ".p_d.dat.tmp-web", Bytes(9, 9)), "a stale temporary is planted");
    Check(Write(f, Bytes(40, 2)) && Read(f) == Bytes(40, 2), "a new file is written beside it");
    vantorel::RemoveStaleTemporaries(f);
    Check(Holds(dir, {"p_d.dat"}), "the stale temporary is removed");
  });

  // The save itself, through the save system: what it writes, its load reads back.
  Case("save", [](const fs::path& dir) {
    vantorel::SaveSystem saves(dir);
    vantorel::SavedState state = vantorel::MakeBlankState();
    for (int month : {1, 2, 300}) {
      state.Month = month;
      std::string error;
      Check(saves.SavePlayer(state, &error), "the save of month " + std::to_string(month) + " is written: " + error);
      const auto read = saves.LoadPlayer();
      Check(read.status == vantorel::SaveSystem::LoadResult::Status::Loaded && read.data.values.Month == month &&
                vantorel::EncodePlayerData(read.data.values) == vantorel::EncodePlayerData(state),
            "the save of month " + std::to_string(month) + " loads back as written");
    }
    Check(Read(dir / "p_d.dat") == vantorel::EncodePlayerData(state), "the file holds exactly the encoded save");
  });

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
