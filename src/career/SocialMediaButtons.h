#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// An upload choice of the Social media panel: its component's num is the pictures or videos per month.

#include <cstdint>
#include <string>

namespace vantorel {

class GameSystems;

class GameSaveLoad;

class GamePlay;

class SocialMediaButtons {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<SocialMediaButtons>> Commands();

  explicit SocialMediaButtons(const ModuleServices& services)
      : play_(services.engine), store_(services.store), cat_(services.catalogue) {}
  void SelectPicsUpload(int32_t num);
  void SelectVideosUpload(int32_t num);
  void NoticeOn(std::string str);

 private:
  // The course and camera gates both kinds share; true when the choice may be made.
  bool MayUpload();
  void Chosen(const std::string& message);
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
};

}  // namespace vantorel
