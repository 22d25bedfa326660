#pragma once
// Element ids of the career and everyday-life panels, shared by the refreshes, the controllers and
// the layout check. Rows are numbered from 0 in catalogue order: "JobsReqPanel.Row2.Label".

#include <string_view>

#include "engine/PanelTable.h"
#include "platform/ElementIds.h"

namespace vantorel::career_ids {

// The panel table entries these panels occupy, by their names in the panel table.
inline constexpr int kJobsPanel = panel::kJobs;
inline constexpr int kEducationPanel = panel::kEducation;
inline constexpr int kFoodPanel = panel::kFood;
inline constexpr int kClothesPanel = panel::kClothes;
inline constexpr int kJobsReqPanel = panel::kJobsReq;
inline constexpr int kEducationNoticePanel = panel::kEducationNotice;
inline constexpr int kHealthPanel = panel::kHealth;
inline constexpr int kCharityPanel = panel::kCharity;
inline constexpr int kSocialMediaPanel = panel::kSocialMedia;

inline constexpr std::string_view kJobLabel = "JobsPanel.CurrentJob";
inline constexpr std::string_view kJobSalary = "JobsPanel.Salary";
inline constexpr std::string_view kJobButtonPrefix = "JobsPanel.Job";  // + j, one button per job

inline constexpr std::string_view kReqTitle = "JobsReqPanel.Title";
inline constexpr std::string_view kReqSalary = "JobsReqPanel.Salary";
inline constexpr std::string_view kReqRowPrefix = "JobsReqPanel.Row";  // + k, then ".Icon" and ".Label"

inline constexpr std::string_view kCourseLabel = "EducationPanel.CurrentCourse";
inline constexpr std::string_view kCourseFee = "EducationPanel.Fee";
inline constexpr std::string_view kCourseRemaining = "EducationPanel.Remaining";
inline constexpr std::string_view kCourseRowPrefix = "EducationPanel.Course";  // + c, then ".Name", ".Status"

inline constexpr std::string_view kCourseNoticeTitle = "EducationNoticePanel.Title";
inline constexpr std::string_view kCourseNoticeBody = "EducationNoticePanel.Body";

inline constexpr std::string_view kFoodLabel = "FoodPanel.CurrentFood";
inline constexpr std::string_view kFoodCost = "FoodPanel.Cost";
inline constexpr std::string_view kFoodRowPrefix = "FoodPanel.Food";  // + f, then ".Name", ".Info"

inline constexpr std::string_view kClothesLabel = "ClothesPanel.CurrentClothes";
inline constexpr std::string_view kClothesCost = "ClothesPanel.Cost";
inline constexpr std::string_view kClothesRowPrefix = "ClothesPanel.Clothes";  // + k, then ".Name", ".Info"

inline constexpr std::string_view kCharityAmount = "CharityPanel.textField";
inline constexpr std::string_view kFollowerLabel = "SocialMediaPanel.Followers";

using vantorel::RowId;

}  // namespace vantorel::career_ids
