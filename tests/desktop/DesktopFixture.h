#pragma once
// A started game on the real content in a scratch directory, with its console, for the desktop's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DrawList.h"
#include "NoticeAnimation.h"
#include "Offscreen.h"
#include "ScratchDir.h"
#include "View.h"
#include "game/Console.h"
#include "game/Game.h"

namespace vantorel::desktop::testing {

// The scene's frame fitted to a `width` x `height` target, with the view and notice it points at.
struct FittedFrame {
  FittedFrame(const vantorel::Scene& scene, float width, float height, const ArtIndex* art = nullptr)
      : notice(scene.Find(NoticeAnimation::kElementId)) {
    frame.scene = &scene;
    frame.view = &view;
    frame.notice = &notice;
    frame.art = art;
    frame.outputWidth = width;
    frame.outputHeight = height;
    frame.transform = FitView(scene.canvasWidth, scene.canvasHeight, kBannerHeight, width, height);
  }
  FittedFrame(const FittedFrame&) = delete;
  FittedFrame& operator=(const FittedFrame&) = delete;

  NoticeAnimation notice;
  ViewState view;
  FrameInput frame;
};

class DesktopGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(video_.Ok()) << video_.Error();
    GameOptions options;
    options.dataDir = dir_ / "data";
    options.configDir = dir_ / "config";
    options.seed = 11;
    game_ = std::make_unique<Game>(options);
    game_->Start();
    console_ = std::make_unique<Console>(*game_);
  }

  std::string Run(const std::string& line) { return console_->Execute(line).line.value_or(""); }

  // Names the player, so that the main screen is no longer covered, and forgets the welcome notice.
  void EnterName() {
    ASSERT_EQ(Run("type PlayerNamePanel.textField Ann Lee"), "ok");
    ASSERT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
    Run("notices");
    TheScene().TakeTriggers();
  }

  vantorel::Scene& TheScene() { return game_->scene; }
  Scene::Handle Id(const std::string& id) {
    const Scene::Handle h = TheScene().Find(id);
    EXPECT_NE(h, Scene::kNone) << "the layout has no " << id;
    return h;
  }

  SdlVideo video_{true};
  vantorel::testing::ScratchDir dir_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Console> console_;
};

}  // namespace vantorel::desktop::testing
