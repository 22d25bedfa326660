#include "Headless.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <ostream>
#include <string>

#include "Offscreen.h"
#include "SceneRenderer.h"
#include "Session.h"
#include "platform/AppDirs.h"
#include "platform/ArtIndex.h"
#include "platform/Files.h"

namespace vantorel::desktop {

namespace {
// Far above any script of console lines (the regression ledger is a few hundred kilobytes).
constexpr size_t kMaxScriptBytes = 64u * 1024 * 1024;

// Ends the process at once: the game's objects are only memory by now (the save and the picture are written,
// closed and checked), and taking them apart and freeing them cost about as much as drawing the frame. What
// the streams hold is written first, and a reply that could not be written fails the run.
[[noreturn]] void EndNow(int status, std::ostream& out, std::ostream& err) {
  out.flush();
  if (!out || std::fflush(stdout) != 0) {
    err << "vantorel: cannot write the script's replies\n";
    if (status == 0) status = 1;
  }
  err.flush();
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace

int RunHeadless(const CommandLine& commandLine, std::ostream& out, std::ostream& err, bool endProcess) {
  const int status = RunHeadless(commandLine, out, err);
  if (endProcess) EndNow(status, out, err);
  return status;
}

int RunHeadless(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  try {
    // No SDL: the frame is drawn by our own rasteriser, so no video driver is started.
    // Read whole before the game starts, as the save is: a regular file only (a FIFO or /dev/zero would never
    // end), of a bounded size.
    std::istringstream script;
    if (commandLine.script) {
      std::string error;
      const auto bytes = ReadWholeFile(*commandLine.script, &error, kMaxScriptBytes);
      if (!bytes) {
        err << "vantorel: cannot read the script: " << error << "\n";
        return 66;
      }
      script.str(std::string(bytes->begin(), bytes->end()));
    }
    // The pictures decode while the game starts, the script runs and the frame is built: decoding is the
    // longest part of the start. The index names the picture, and it is read with the game's content; the
    // content keeps its picture beside the index under the same name, so that one starts first, and is
    // dropped for the one the index names if it names another.
    const std::filesystem::path usualPicture = (commandLine.game.contentDir / kAtlasIndex).replace_extension(".png");
    // The game's own cache folder, worked out as the game will: the decoded rows are kept there.
    const std::filesystem::path cache =
        ResolveAppDirs(commandLine.game.dataDir, commandLine.game.configDir, ProcessEnvironment()).cache;
    auto art = std::make_shared<ArtDecode>(usualPicture, cache);
    ui::Session session(commandLine.game);
    if (session.TheGame().art.imageFile != usualPicture) {
      art = std::make_shared<ArtDecode>(session.TheGame().art.imageFile, session.TheGame().dirs.cache);
    }
    err << session.StartProblems("vantorel");
    // The notice ages with the game time the script's frames run, as it would on screen.
    std::string line;
    while (commandLine.script && std::getline(script, line)) {
      const Console::Reply reply = session.Console(line);
      if (reply.quit) break;
      if (reply.line) out << *reply.line << '\n';
    }
    out << std::flush;
    // The end of the script ends the game: what it asked to save is saved, as the console does.
    if (!session.Finish()) err << "vantorel: the game could not be saved at the end\n";
    const int width = commandLine.width > 0 ? commandLine.width : kScreenshotWidth;
    const int height = commandLine.height > 0 ? commandLine.height : kScreenshotHeight;
    const std::string error = RenderScreenshot(session.TheGame().scene, *commandLine.screenshot, width, height,
                                               &session.Notice(), &session.TheGame().art, std::move(art),
                                               session.TheGame().dirs.cache);
    if (!error.empty()) {
      err << "vantorel: " << error << "\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    err << "vantorel: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace vantorel::desktop
