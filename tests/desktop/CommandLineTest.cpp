// The desktop game's command line: what it accepts, and a clear message for what it does not.
#include <gtest/gtest.h>

#include <variant>

#include "CommandLine.h"

namespace vantorel::desktop {
namespace {

// Hands ParseCommandLine lists of arguments, without a program name, and looks at which of its two
// results comes back. An accepted list gives a CommandLine whose fields are then compared; a
// refused one gives a std::string with the complaint. The refusals compare the whole message, so a
// change of wording in the parser needs the same change in the table at the end.
TEST(CommandLine, TheGameOptions) {
  const auto r = ParseCommandLine({"--data-dir", "/d", "--config-dir", "/c", "--content", "/x", "--seed", "42"});
  // The streamed std::get runs only when the assertion fails, where the text is present; on
  // success it would throw, as the variant then holds a CommandLine.
  ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
  const CommandLine& cl = std::get<CommandLine>(r);
  EXPECT_EQ(cl.game.dataDir, std::filesystem::path("/d"));
  EXPECT_EQ(cl.game.configDir, std::filesystem::path("/c"));
  EXPECT_EQ(cl.game.contentDir, std::filesystem::path("/x"));
  EXPECT_EQ(cl.game.seed, 42u);
  EXPECT_FALSE(cl.headless);
  EXPECT_TRUE(cl.contentGiven);
}

// Without --content the program looks for its own; --version answers before anything else is checked.
TEST(CommandLine, ContentUnsaidAndVersion) {
  const auto plain = ParseCommandLine({"--seed", "1"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(plain));
  EXPECT_FALSE(std::get<CommandLine>(plain).contentGiven);
  // An unknown option is refused on its own, as --fullscreen is below; here it follows --version
  // and the parse still succeeds.
  const auto version = ParseCommandLine({"--version", "--frobnicate"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(version));
  EXPECT_TRUE(std::get<CommandLine>(version).version);
}

TEST(CommandLine, Headless) {
  const auto r = ParseCommandLine({"--headless", "--script", "s.txt", "--screenshot", "o.png", "--size", "450x800"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
  const CommandLine& cl = std::get<CommandLine>(r);
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.script, std::filesystem::path("s.txt"));
  EXPECT_EQ(cl.screenshot, std::filesystem::path("o.png"));
  EXPECT_EQ(cl.width, 450);
  EXPECT_EQ(cl.height, 800);
}

// One refused list of arguments with the exact text expected for it.
struct Refusal {
  std::vector<std::string> args;
  const char* message;
};

class CommandLineRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CommandLineRefusal, SaysWhatIsWrong) {
  const auto r = ParseCommandLine(GetParam().args);
  // Stops here if the list was accepted, since std::get in the next line would throw.
  ASSERT_TRUE(std::holds_alternative<std::string>(r));
  EXPECT_EQ(std::get<std::string>(r), GetParam().message);
}

// No name generator is given, so cases are numbered by position and one added in the middle
// renumbers those after it. The three bad sizes share a message for different reasons: 800 has no
// x, 0 is under 16 and 99999 is over 8192.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineRefusal,
    ::testing::Values(Refusal{{"--fullscreen"}, "unknown option --fullscreen"},
                      Refusal{{"--seed"}, "--seed needs a value"},
                      Refusal{{"--seed", "-1"}, "--seed needs a whole number of 0 or more, not \"-1\""},
                      Refusal{{"--seed", "7x"}, "--seed needs a whole number of 0 or more, not \"7x\""},
                      Refusal{{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
                      Refusal{{"--screenshot", "o.png"}, "--script, --screenshot and --size belong to --headless"},
                      Refusal{{"--headless", "--script", "s.txt"}, "--headless needs --screenshot OUT.png"},
                      Refusal{{"--headless", "--screenshot", "o.png", "--size", "800"},
                              "--size needs WIDTHxHEIGHT in pixels, each from 16 to 8192, not \"800\""},
                      Refusal{{"--headless", "--screenshot", "o.png", "--size", "0x800"},
                              "--size needs WIDTHxHEIGHT in pixels, each from 16 to 8192, not \"0x800\""},
                      Refusal{{"--headless", "--screenshot", "o.png", "--size", "99999x800"},
                              "--size needs WIDTHxHEIGHT in pixels, each from 16 to 8192, not \"99999x800\""}));

}  // namespace
}  // namespace vantorel::desktop
