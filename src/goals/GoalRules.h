#pragma once
// The goals of content/goals.json: each a measure over the game state and a target. A goal is reached when its
// measure comes to the target; its progress is how far the measure has come, from 0 to 1.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ContentCache.h"
#include "state/GameSystems.h"
#include "state/SavedState.h"

namespace vantorel::goals {

enum class Measure {
  HasJob,            // 1 while the player holds a job
  Salary,            // the current job's monthly salary
  CoursesCompleted,  // courses completed
  HomesOwned,        // homes owned
  HomeMortgageCleared,  // 1 once a home mortgage held earlier has been paid off (needs the goal's memory)
  LoanCleared,          // 1 once an auction loan held earlier has been paid off (likewise)
  NetWorth,          // everything owned at its value, less every debt
  Followers,         // the follower total
  ShopFamilies,      // how many of the seven shops the player owns something from
  CarsOwned, BikesOwned, BoatsOwned, PlanesOwned, PetsOwned, CamerasOwned, RareItemsOwned,
  TaxiOffices,       // city offices owned
  TaxiCabs,          // cabs in every city together
  AuctionAssets,     // auction assets owned
  CompaniesHeld,     // companies with at least one share held
  BankBalance,       // dollars in the bank
  Charity,           // dollars given
  Months,            // months played
};

// What a measure reads besides the state: figures the engine keeps.
struct Figures {
  int32_t totalFollowers = 0;
};

struct Goal {
  std::string id;     // stable: the side file keeps reached goals by it
  std::string title;  // shown to the player
  Measure measure = Measure::Months;
  int64_t target = 1;  // at least 1
};

// The measure named in content ("netWorth", "coursesCompleted", ...); false for an unknown name.
bool MeasureByName(std::string_view name, Measure* out);

// Reads content/goals.json: {"goals": [{"id", "title", "measure", "target"}, ...]}. A fault is a ContentError
// naming the file, the goal and what is wrong; ids are unique, targets 1 or more.
// With `read`, the file's bytes are recorded there (for the start's content cache).
std::vector<Goal> LoadGoals(const std::filesystem::path& file, CacheSources* read = nullptr);
// The goals as the content cache keeps them; nullopt for bytes that are not whole goals.
std::string EncodeGoals(const std::vector<Goal>& goals);
std::optional<std::vector<Goal>> DecodeGoals(std::string_view bytes);

// The measure's value now. The "cleared" measures give the debt still owed instead (see Debt); the goal book
// turns that into 0 or 1 with its memory.
int64_t MeasureValue(Measure m, const SavedState& s, const GameSystems& cat, const Figures& f);
// The debt a "cleared" measure watches: dollars owed on the home mortgage, or on auction loans.
int64_t Debt(Measure m, const SavedState& s);
bool IsClearedMeasure(Measure m);

// Progress of a value towards a target, 0 to 1 (1 at or past the target; 0 for a negative value).
double Progress(int64_t value, int64_t target);

// The player's net worth: cash, the bank, homes owned (500 months of rent), possessions at their asset values,
// shares at the current price, auction assets at cost and taxi businesses at their sale price, less the home
// mortgage and every auction loan. Saturating 64-bit sums.
int64_t NetWorth(const SavedState& s, const GameSystems& cat);

}  // namespace vantorel::goals
