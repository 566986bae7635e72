// The daily attendance popup.
#include "shop/UIPopup_AttendanceCheck.h"

#include <chrono>
#include <ctime>
#include <string>

#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/LobbyDirectingManager.h"
#include "net/RestAPIRequest.h"
#include "player/DayRule.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

/// The local calendar day of a Unix time in milliseconds, counted from 1970-01-01.
std::int64_t LocalDayNumber(std::int64_t unixMs) {
    // Integer division drops the milliseconds, since time_t counts seconds here: 1999 ms becomes
    // second 1.
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0, while the calendar types take real ones:
    // tm_year 124, tm_mon 0 and tm_mday 2 make 2024-01-02, which returns as day 19724.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    // The local date is counted as a plain calendar date with no zone, so neighbouring days differ
    // by exactly 1 even across a clock change.
    return sys_days(date).time_since_epoch().count();
}

// A null row gives an empty list, so callers can size it or pass it on without a check of their
// own.
std::vector<const GoodsInfo::GoodsData*> RewardsOf(const SD_AttendancyInfo::RowData* row) {
    return row != nullptr ? row->Get_RewardList() : std::vector<const GoodsInfo::GoodsData*>{};
}

}  // namespace

void UIPopup_AttendanceCheck::Set() {
    const GameDataManager* data = GameDataManager::Instance();
    const AttendanceData& attendance = UserDataManager::Instance().attendancedata;
    // Only the last sheet can end the attendance; a finished earlier sheet still goes on to the
    // day check.
    if (data != nullptr && attendance.id == data->Get_AttendancyInfoLastId()) {
        const auto days = static_cast<std::int64_t>(RewardsOf(data->Get_AttendancyInfoById(attendance.id)).size());
        // Steps count from 0: with 7 rewards, step 6 ends the attendance and step 5 goes on. The
        // size is made signed first, so an empty list gives -1 instead of wrapping round.
        if (attendance.step >= days - 1) {
            OpenNotice();
            return;
        }
    }
    PrintLog::Log("Attendance sheet id: " + std::to_string(attendance.id));
    // Kept in the member before the request, so a reply that arrives after midnight is still
    // booked on the day that was asked for.
    today_ = DayRule::TodayStartMs();
    PrintLog::Log("Attendance: last check-in on day " + std::to_string(LocalDayNumber(attendance.timestamp)) +
                  ", today is day " + std::to_string(LocalDayNumber(today_)));
    if (!DayRule::IsEarlierDay(attendance.timestamp)) {
        OpenNotice();
        return;
    }
    // The callback holds a Ref, not `this`, so a reply that comes after the popup is gone finds
    // null and is dropped.
    engine::Ref<UIPopup_AttendanceCheck> self(this);
    RestAPIRequest::Instance()->Req_AttendanceCheck(
        [self](const pt::PtAttendResult& reply) {
            if (UIPopup_AttendanceCheck* popup = self.Get()) popup->Resp_AttendanceCheck(reply);
        },
        true, true);
}

void UIPopup_AttendanceCheck::Resp_AttendanceCheck(const pt::PtAttendResult& reply) {
    if (!reply.has_goods()) {
        PrintLog::LogWarning("Attendance: no reward");
        return;
    }
    const GoodsInfo::GoodsData goods(reply.goods());
    UserDataManager& user = UserDataManager::Instance();
    // Credited before any display work, so a popup without a sheet still leaves the player with
    // the goods.
    user.Add_Rewards(goods, 1);
    user.attendancedata.id = reply.id();
    user.attendancedata.step = reply.count();
    // Set reads these three fields on the next visit; with today's midnight stored, a second visit
    // on the same day goes straight to the notice.
    user.attendancedata.timestamp = today_;
    CanvasGroupControl::Open();
    AttendancyContent* sheet = content.Get();
    if (sheet == nullptr) {
        // The popup is already open here, so it leaves through Close, which also brings up the
        // image notice.
        PrintLog::LogWarning("Attendance: the popup has no sheet");
        Close();
        return;
    }
    engine::Ref<UIPopup_AttendanceCheck> self(this);
    // Installed before SetItems or ShowReward runs, so the way to close the popup is in place
    // whichever of them presents the reward.
    sheet->Set([self] {
        if (UIPopup_AttendanceCheck* popup = self.Get()) popup->Close();
    });
    const GameDataManager* data = GameDataManager::Instance();
    const SD_AttendancyInfo::RowData* row = data != nullptr ? data->Get_AttendancyInfoById(reply.id()) : nullptr;
    // Only logged: the empty list still goes to SetItems, and ShowReward steps in when that
    // returns false.
    if (row == nullptr) {
        PrintLog::LogWarning("current id = " + std::to_string(reply.id()));
        PrintLog::LogWarning("no data");
    }
    // Without a cell to land on, the day's reward shows at once so the sheet still closes.
    if (!sheet->SetItems(RewardsOf(row), reply.count(), true)) sheet->ShowReward(goods);
}

void UIPopup_AttendanceCheck::Close() {
    // The base class must be named, or this override would call itself.
    CanvasGroupControl::Close();
    if (PanelButtonDirecting* directing = Directing()) directing->PlayDirecting();
    OpenNotice();
}

ImageNotice* UIPopup_AttendanceCheck::Notice() {
    // Searches only while the reference is empty and keeps what it finds, so later calls skip the
    // search.
    if (imagenotice.Get() == nullptr) imagenotice = engine::Engine::Current().FindObjectOfType<ImageNotice>(true);
    return imagenotice.Get();
}

PanelButtonDirecting* UIPopup_AttendanceCheck::Directing() {
    // Found as the lobby's own manager but held as the general PanelButtonDirecting, so the scene
    // can assign another animation of that kind.
    if (lobbyDirecting.Get() == nullptr)
        lobbyDirecting = engine::Engine::Current().FindObjectOfType<LobbyDirectingManager>(true);
    return lobbyDirecting.Get();
}

void UIPopup_AttendanceCheck::OpenNotice() {
    if (ImageNotice* notice = Notice()) notice->Open();
}

}  // namespace plumvale
