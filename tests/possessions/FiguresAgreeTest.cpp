// What a shop's buy panel says an item costs or earns a month, the followers it brings and what it sells for
// are what the month then counts and what the Assets panel adds, for every family: the three read one rule.
#include <cstdint>
#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "platform/NumberFormat.h"

namespace vantorel::testing {
namespace {

// The whole number after `label` in `text` ("Sale Value:  $1,250" gives 1250); -1 when the label is missing.
int64_t NumberAfter(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos) return -1;
  std::string digits;
  for (size_t i = at + label.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c != ',' && c != '$' && c != '+')
      break;
  }
  return digits.empty() ? -1 : std::stoll(digits);
}

struct Family {
  std::string key;          // "Cars"
  int course;               // the course the shop asks for, or -1
  int row;                  // the item bought
  int32_t amount;           // its catalogue amount in this case; 0 keeps the content's
  std::string monthLabel;   // where the buy panel says what a month costs or earns
  std::string monthField;   // the month's figure of the family
  std::string assetsValue;  // the Assets panel's label of the family's value
  std::string assetsPrefix;
  bool bringsFollowers;  // a camera shows a growth in per cent instead
};

std::vector<Family> Families() {
  return {
      {"Cars", 0, 3, 0, "Costs  ", "CarsExpenses", "AssetsPanel.Cars.Value", "$", true},
      {"Bikes", 0, 2, 0, "Costs  ", "BikesExpenses", "AssetsPanel.Bikes.Value", "$", true},
      {"Boats", 16, 1, 0, "Costs  ", "BoatsExpenses", "AssetsPanel.Boats.Value", "$", true},
      // A plane of $2,000,000,000, near the largest price a plane may have.
      {"Planes", 4, 5, 200000, "Costs  ", "PlanesExpenses", "AssetsPanel.Planes.Value", "$", true},
      {"Pets", 17, 0, 0, "Costs  ", "PetsExpenses", "AssetsPanel.Pets.Value", "$", true},
      {"Cameras", -1, 4, 0, "Costs  ", "CamerasExpenses", "AssetsPanel.Cameras.Value", "$", false},
      // A rare item of $2.5 billion: its price and income pass 32 bits.
      {"Rareitems", -1, 13, 2500, "Income  ", "RareItemsIncome", "AssetsPanel.RareItems.Value", "Value: $",
       true},
  };
}

class FiguresAgree : public CareerTest {};

TEST_F(FiguresAgree, TheBuyPanelsFiguresAreTheMonthsAndTheAssetsPanels) {
  for (const Family& f : Families()) {
    SCOPED_TRACE(f.key);
    if (f.amount != 0) {
      std::vector<int32_t>* amounts = f.key == "Planes" ? &cat().Planes_Amount : &cat().RareItems_Amount;
      (*amounts)[static_cast<size_t>(f.row)] = f.amount;
    }
    if (f.course >= 0) s().Course_Completed[static_cast<size_t>(f.course)] = true;
    Call("GamePlay.CalculateTotalFollowers");
    const int64_t followersBefore = play().month.TotalFollowers;

    Call("GamePlay.ShopPanelOn");
    Call("GamePlay." + f.key + "PanelOn");
    ASSERT_EQ(Run("press " + f.key + "Panel.Row" + std::to_string(f.row)), "ok");
    const std::string text = TextOf(f.key + "BuyPanel.Description");
    const int64_t monthly = NumberAfter(text, f.monthLabel);
    const int64_t followers = NumberAfter(text, "Followers  ");
    const int64_t price = NumberAfter(text, "Purchase Value:  ");
    const int64_t sale = NumberAfter(text, "Sale Value:  ");
    ASSERT_GT(monthly, 0) << text;
    ASSERT_GE(followers, 0) << text;
    ASSERT_EQ(sale, price / 2) << text;
    EXPECT_EQ(text.find('%') != std::string::npos, !f.bringsFollowers) << text;

    s().Cash_in_Hand = price;
    ASSERT_EQ(Run("press " + f.key + "BuyPanel.TransactionButton"), "ok");
    ASSERT_EQ(s().Cash_in_Hand, 0) << "not bought";

    // The family's figure as the purchase left it, and as the month computes it afresh.
    EXPECT_EQ(Run("get GamePlay." + f.monthField), std::to_string(monthly));
    Call("GamePlay.CalculateExpenses");
    Call("GamePlay.CalculateIncomes");
    EXPECT_EQ(Run("get GamePlay." + f.monthField), std::to_string(monthly));
    Call("GamePlay.CalculateTotalFollowers");
    EXPECT_EQ(play().month.TotalFollowers - followersBefore, f.bringsFollowers ? followers : 0);

    Call("GamePlay.AssetsPanelOn");
    EXPECT_EQ(TextOf(f.assetsValue), f.assetsPrefix + fmt::N0(sale));

    // Sold again, so that the next family's Assets row stands alone.
    Call("GamePlay.ShopPanelOn");
    Call("GamePlay." + f.key + "PanelOn");
    ASSERT_EQ(Run("press " + f.key + "Panel.Row" + std::to_string(f.row)), "ok");
    ASSERT_EQ(Run("press " + f.key + "BuyPanel.TransactionButton"), "ok");
    EXPECT_EQ(s().Cash_in_Hand, sale);
    s().Cash_in_Hand = 0;
  }
}

}  // namespace
}  // namespace vantorel::testing
