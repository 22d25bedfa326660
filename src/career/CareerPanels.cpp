// GamePlay's career and everyday-life operations. Placeholders until those features land.
#include "engine/GamePlay.h"

namespace vantorel {

void GamePlay::JobNumChanged(int32_t, bool) {}
void GamePlay::QuitCurrentJob() {}
void GamePlay::JobPanelUI() {}
void GamePlay::NewEducation(int32_t, bool) {}
void GamePlay::QuitCourse() {}
void GamePlay::EducationPanelUI() {}
void GamePlay::FoodPanelUI() {}
void GamePlay::ClothesPanelUI() {}
void GamePlay::SocialMediaPanelUI() {}
void GamePlay::HomePanelUI() {}

}  // namespace vantorel
