// The four random moves of the world each month: share prices, the auction offer, the bank's rate and the
// taxi divisors.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "rules/Shares.h"
#include "state/Entries.h"
#include "state/Rows.h"
#include "state/SaveRepair.h"

namespace vantorel {

namespace {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// v + step or v - step (v + -step, the same sum to the bit), chosen without a branch on the drawn direction.
float MoveBy(float v, float step, bool up) {
  return v + std::bit_cast<float>(std::bit_cast<uint32_t>(step) ^ (up ? 0u : 0x80000000u));
}

}  // namespace

void GamePlay::StocksPrices() {
  if (S().Month == 0) {
    DrawNewStockHistories();
    return;
  }
  // Every history read, then every company's move drawn in company order, then every text written: the same
  // draws in the same order as company by company, while one company's arithmetic and text no longer wait on
  // the one before it.
  std::vector<Text>& histories = S().Stocks_Owned_Price;
  stockMoves_.resize(histories.size());
  for (size_t j = 0; j < histories.size(); ++j) {
    StockMove& move = stockMoves_[j];
    move.history = prices_.Read(j, histories[j], move.current);
  }
  for (size_t j = 0; j < histories.size(); ++j) {
    StockMove& move = stockMoves_[j];
    if (move.history) {
      move.next = NextStockPrice(j, move.current);
    } else {
      // Damaged by hand or by an old save: start this company afresh rather than stop the month.
      histories[j] = DrawStockHistory(j);
    }
  }
  for (size_t j = 0; j < histories.size(); ++j)
    if (stockMoves_[j].history) prices_.Append(j, *histories[j], stockMoves_[j].next);
}

void GamePlay::DrawNewStockHistories() {
  std::vector<Text>& histories = S().Stocks_Owned_Price;
  for (size_t j = 0; j < histories.size(); ++j) histories[j] = DrawStockHistory(j);
}

std::string GamePlay::DrawStockHistory(size_t row) {
  const StockRecord rec = row < cat_.StockRecords.size() ? cat_.StockRecords[row] : StockRecord{};
  const float low = static_cast<float>(rec.low);
  const float high = static_cast<float>(rec.high);
  float p = random_.Range(0.8f, 0.95f) * high;
  std::string text = fmt::F2(p);
  for (int step = 0; step < 11; ++step) {
    const int32_t down = random_.Range(0, 2);
    const float size = random_.Range(high * 0.001f, high * 0.07f);
    p = down == 0 ? p + size : p - size;
    p = Clamp(p, low, high);
    text += "|" + fmt::F2(p);
  }
  return text;
}

float GamePlay::NextStockPrice(size_t row, std::optional<float> read) {
  const bool listed = row < cat_.StockRecords.size();
  const float low = listed ? static_cast<float>(cat_.StockRecords[row].low) : 0.0f;
  const float high = listed ? static_cast<float>(cat_.StockRecords[row].high) : 0.0f;
  const float current = read.value_or(low);

  const int32_t band = rules::MoveBand(random_.Range(0, 1000));
  bool up;
  if (current <= low * 1.01f) {
    up = true;
  } else if (current >= high * 0.99999f) {
    up = false;
  } else {
    up = random_.Range(0, 2) == 0;
  }
  const float step = random_.Range(0.0f, static_cast<float>(band) * 0.01f * high);
  return Clamp(MoveBy(current, step, up), low, high);
}

void GamePlay::AuctionValuesChange() {
  SavedState& s = S();
  s.Auction_Month = Add32(s.Auction_Month, 3);
  const size_t rows = cat_.Num_Assets.size();
  int32_t row;
  if (s.Assets.empty()) {
    row = random_.Range(0, static_cast<int32_t>(rows));
  } else {
    std::vector<int32_t>& left = auctionLeft_;
    left.assign(cat_.Num_Assets.begin(), cat_.Num_Assets.end());
    for (const EntrySums::Row& e : entrySums_.Rows(EntrySums::kAssets, s.Assets)) {
      if (e.parsed && e.asset >= 0 && static_cast<size_t>(e.asset) < rows) left[static_cast<size_t>(e.asset)] -= 1;
    }
    std::vector<int32_t>& available = auctionAvailable_;
    available.clear();
    for (size_t i = 0; i < rows; ++i)
      if (left[i] > 0) available.push_back(static_cast<int32_t>(i));
    if (available.empty()) return;  // every unit is owned: this auction is cancelled
    row = available[static_cast<size_t>(std::clamp(random_.Range(0, static_cast<int32_t>(available.size())),
                                                   0, static_cast<int32_t>(available.size()) - 1))];
  }
  s.Auction_Asset_Num = row;
  s.Auction_Fees_Paid = false;
  s.Auction_Asset_Sold = false;
  const AssetRange range = RowOr(cat_.AssetRanges, row);
  s.Auction_Asset_Cost = random_.Range(Mul32(range.low, 100), Mul32(range.high, 100));
  s.Auction_Asset_DownPayment =
      TruncToInt32(random_.Range(0.1f, 0.4f) * static_cast<float>(s.Auction_Asset_Cost));
  const float yield = random_.Range(0.01f, 0.22f);
  const float loanRate = random_.Range(yield - 0.06f, yield + 0.05f);
  s.Auction_Asset_Income = yield / 12.0f;
  s.Auction_Asset_BankPayment = Clamp(loanRate / 12.0f, 0.005f, 0.025f);
}

void GamePlay::BankInterestRate() { S().Bank_Interest_Rate = random_.Range(0.0066666664f, 0.025f); }

void GamePlay::TaxiCabValuesChange() {
  SavedState& s = S();
  random_.FillRange(s.Taxi_Cab_Driver_Salary, 400, 2001);
  random_.FillRange(s.Taxi_Cab_Fuel, 400, 801);
  random_.FillRange(s.Taxi_Cab_Income, 200, 251);
}

}  // namespace vantorel
