// A layout without an element the bank or the stock panels write fails the game's start with a message naming
// the element, rather than a blank label at the first press.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ScratchDir.h"
#include "game/Game.h"
#include "platform/Errors.h"

namespace vantorel {
namespace {

TEST(FinanceLayout, AMissingElementIsAContentErrorNamingIt) {
  const struct {
    std::string id;     // as the panel file has it
    std::string named;  // as the message names it
  } cases[] = {{"BankBalance.directdeposit", "BankBalance.directdeposit"},
               {"BankPanel.Balance", "BankPanel.Balance"},
               {"StocksPanel.Row{i}.Arrow", "StocksPanel.Row0.Arrow"},  // a row template
               {"StockDetailsPanel.Lines.10", "StockDetailsPanel.Lines.10"},
               {"StockDetailsPanel.Graph_Values.4", "StockDetailsPanel.Graph_Values.4"},
               {"StockDetailsPanel.color1", "StockDetailsPanel.color1"},
               {"StockDetailsPanel.MaxButton", "StockDetailsPanel.MaxButton"}};
  for (const auto& [id, named] : cases) {
    testing::ScratchDir dir;
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(VANTOREL_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / "panels" / "finance.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string json = text.str();
    const std::string needle = "\"id\": \"" + id + "\"";
    const size_t at = json.find(needle);
    ASSERT_NE(at, std::string::npos) << id;
    json.replace(at, needle.size(), "\"id\": \"" + id + "Gone\"");
    std::ofstream(file) << json;

    GameOptions options;
    options.contentDir = content;
    options.dataDir = dir / "data";
    options.configDir = dir / "config";
    options.seed = 1;
    try {
      Game game(options);
      ADD_FAILURE() << id << ": no error";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vantorel
