#pragma once
// The three rewards of the Get cash panel: their sizes from the month's result, the panel's tiles and the
// payment when a video was watched to the end (GamePlay.CashAds, GiveCashforAds, GetCashPanelUI).

#include <cstdint>

#include "platform/Scene.h"

namespace vantorel {

class GamePlay;

class AdRewards {
 public:
  // Binds the three amount labels; a layout without one is a ContentError.
  explicit AdRewards(GamePlay& play);

  void CashAds();
  // 1 high, 2 medium, 3 low; any other num pays nothing.
  void GiveCashforAds(int32_t num);
  void GetCashPanelUI();
  // The Get cash panel's line on the hour's cap: when the next video will be ready, or nothing.
  void ShowRewardedWait(double seconds);

 private:
  GamePlay& play_;
  Scene::Handle low_, medium_, high_, nextVideo_;
};

}  // namespace vantorel
