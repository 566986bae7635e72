// The event window's attendance page.
#include "shop/AttendancyEventPanel.h"

#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"

namespace plumvale {

// Activates the page, then fills the attendance sheet from the table row that matches the player's
// attendance id. The sheet keeps its earlier content when main is off or the row is not found.
void AttendancyEventPanel::Open() {
    PageEventPanel::Open();
    AttendancyContent* sheet = content.Get();
    if (!main || sheet == nullptr) return;
    const AttendanceData& attendance = UserDataManager::Instance().attendancedata;
    const GameDataManager* data = GameDataManager::Instance();
    const SD_AttendancyInfo::RowData* row = data != nullptr ? data->Get_AttendancyInfoById(attendance.id) : nullptr;
    if (row == nullptr) return;
    // The step is a zero-based index: step 2 stamps days 1, 2 and 3.
    sheet->SetItems(row->Get_RewardList(), attendance.step, false);
    sheet->Set(nullptr);
}

void AttendancyEventPanel::RequestEventAttendanceCheck() {}

}  // namespace plumvale
