// The player services' screens placed in the lobby: the daily attendance popup among its panels.
#pragma once

namespace plumvale {

/// Registers the player services' component types and their lobby templates with the lobby's
/// panels, so every lobby made afterwards holds them: its entry finds the attendance popup for
/// the day's check-in. Calling it again does the same. Main thread only.
void InstallPlayerServicesInLobby();

inline constexpr const char* kAttendancePopupTemplate = "GUI/Prefabs/Attendance/UIPopup_AttendanceCheck.prefab";

}  // namespace plumvale
