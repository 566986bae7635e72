// The player services' screens placed in the lobby: the daily attendance popup, the achievement
// panel, the event window and the advertisement centre among its panels.
#pragma once

namespace plumvale {

/// Registers the player services' component types and their lobby templates with the lobby's
/// panels, so every lobby made afterwards holds them: its entry finds the attendance popup for
/// the day's check-in, and its achievement, event and advertisement centre buttons open the
/// others. Calling it again does the same. Main thread only.
void InstallPlayerServicesInLobby();

inline constexpr const char* kAttendancePopupTemplate = "GUI/Prefabs/Attendance/UIPopup_AttendanceCheck.prefab";
inline constexpr const char* kAchievementPanelTemplate = "GUI/Prefabs/Achievement/UIPanel_Achievement.prefab";
inline constexpr const char* kEventWindowTemplate = "GUI/Prefabs/Event/Popup_Event.prefab";
inline constexpr const char* kAdsCenterTemplate = "GUI/Prefabs/AdsCenter/UIPanel_AdsCenter.prefab";

}  // namespace plumvale
