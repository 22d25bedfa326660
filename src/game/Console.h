#pragma once
// The console protocol: one command a line in, exactly one line out. Tests, bots and the screenshot tool
// drive the game through it; keep it stable.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vantorel {

class Game;

class Console {
 public:
  explicit Console(Game& game) : game_(game) {}

  struct Reply {
    std::optional<std::string> line;  // nothing for blank lines, comments and quit
    bool quit = false;
  };
  Reply Execute(std::string_view line);
  // At the end (end of input, `quit`, a signal): carries out a save the last commands asked for and no frame
  // has made yet. False if that save failed.
  bool Finish();

 private:
  std::string Call(std::string_view args);
  std::string Press(std::string_view args);
  std::string Frame(std::string_view args);
  std::string Type(std::string_view args);
  std::string Get(std::string_view args);
  std::string Set(std::string_view args);
  std::string ElementQuery(std::string_view command, std::string_view args);
  std::string Notices();
  std::string Panels();
  std::string Random(std::string_view args);
  std::string Ad(std::string_view args);
  std::string Goals(std::string_view command, std::string_view args);

  Game& game_;
};

// What went wrong at the start with the settings or the save file, one line each on `out` (standard error),
// for a front end to show beside the game; nothing when all went well.
void ReportStartProblems(const Game& game, std::string_view program, std::ostream& out);
// The same lines as one text.
std::string StartProblemsText(const Game& game, std::string_view program);

}  // namespace vantorel
