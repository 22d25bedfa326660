#include "engine/NoticeKinds.h"

#include <array>

namespace vantorel {

namespace {

enum class Match { Whole, Start, Contains, End };

struct RefusalRow {
  Match match;
  std::string_view text;
};

// Every refusal the game shows. Texts that carry a name or a figure are matched by their fixed part.
constexpr std::array kRefusals{
    // The month advance.
    RefusalRow{Match::Whole, "Find a job to earn money!"},
    RefusalRow{Match::Whole, "Find somewhere to stay!"},
    RefusalRow{Match::Whole, "Get Food and Clothes from Shop."},
    RefusalRow{Match::Whole, "Job requires health insurance!\nBuy health insurance from shop."},
    RefusalRow{Match::Whole, "Do not own any camera!\nBuy a camera or get another job."},
    RefusalRow{Match::Whole, "Not enough social media followers!"},
    RefusalRow{Match::Whole, "Need more gym training!"},
    RefusalRow{Match::Whole, "Your expenses are greater than your income!"},
    RefusalRow{Match::Whole, "Write a valid name!"},
    // Jobs and courses.
    RefusalRow{Match::Whole, "Not doing any job currently."},
    RefusalRow{Match::Start, "Already working as "},
    RefusalRow{Match::Start, "Already attending "},
    RefusalRow{Match::Whole, "Already in education.\nCan attend only 1 course at a time"},
    RefusalRow{Match::End, " course already completed"},
    RefusalRow{Match::Whole, "No Course currently enrolled."},
    // Course requirements of shops, homes, shares, the auction and the taxi business.
    RefusalRow{Match::Start, "Requires "},
    RefusalRow{Match::End, " required to buy/sell/mortgage rental properties"},
    // Social media.
    RefusalRow{Match::Whole, "Do not own any camera.\nBuy a camera for pics and videos!"},
    // Money.
    RefusalRow{Match::Whole, "Amount not valid"},
    RefusalRow{Match::Whole, "Not enough Cash!"},
    RefusalRow{Match::Whole, "Not enough cash!"},
    RefusalRow{Match::Start, "Not enough cash to buy "},
    RefusalRow{Match::Start, "Not enough cash! You need $"},
    RefusalRow{Match::Start, "Not enough cash!\nYou need $"},
    RefusalRow{Match::Start, "Bank rejected your offer."},
    // Homes.
    RefusalRow{Match::Contains, " is mortgaged!\nCannot sell mortgaged property"},
    RefusalRow{Match::Whole, "Can only mortgage one rental property!"},
    // Shares, the auction and assets.
    RefusalRow{Match::Whole, "Select amount of shares to buy!"},
    RefusalRow{Match::Start, "Can only purchase 10,000,000 shares of "},
    RefusalRow{Match::Start, "Do not own any shares of "},
    RefusalRow{Match::Start, "Can only purchase in month "},
    RefusalRow{Match::Whole, "Loan not paid. Cannot Sell Asset!"},
    // Garages and cabs.
    RefusalRow{Match::Whole, "Cannot purchase more than 50 garages."},
    RefusalRow{Match::Whole, "Not enough Cash to purchase this garage."},
    RefusalRow{Match::Whole, "Cannot purchase more than 250 cabs in this city."},
    RefusalRow{Match::Whole, "Not enough space to store this cab.\nPurchase a new garage."},
    RefusalRow{Match::Whole, "Not enough Cash to purchase this cab."},
    RefusalRow{Match::Whole, "Do not own any garage in this city."},
    RefusalRow{Match::Whole, "Cannot sell garage when cabs are stored.\nSell cabs to empty garage."},
    RefusalRow{Match::Whole, "Do not own any cabs in this city."},
    // Ads.
    RefusalRow{Match::Whole, "No Ad Available. Check your internet connection or Try again later"},
    // Faults of the save and settings files: not refusals, but the player should read them as warnings.
    RefusalRow{Match::Start, "Your settings could not be "},
    RefusalRow{Match::Start, "Your game could not be saved"},
    RefusalRow{Match::Start, "Your saved game cannot be read"},
    RefusalRow{Match::Start, "Your saved game could not be read"},
};

bool Matches(const RefusalRow& row, std::string_view text) {
  switch (row.match) {
    case Match::Whole: return text == row.text;
    case Match::Start: return text.starts_with(row.text);
    case Match::Contains: return text.find(row.text) != std::string_view::npos;
    case Match::End: return text.ends_with(row.text);
  }
  return false;
}

}  // namespace

NoticeKind NoticeKindOf(std::string_view text) {
  for (const RefusalRow& row : kRefusals)
    if (Matches(row, text)) return NoticeKind::Refusal;
  return NoticeKind::Success;
}

}  // namespace vantorel
