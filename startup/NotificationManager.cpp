// The stamina-full local notification.
#include "startup/NotificationManager.h"

#include <cstdio>
#include <string>

#include "core/PrintLog.h"
#include "engine/services/Services.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "startup/ToastRaderidiManager.h"

namespace plumvale {
namespace {

using std::chrono::milliseconds;

/// "yyyy-MM-dd HH:mm:ss +hh:mm" of a local reading and its offset.
std::string FormatDateTime(engine::LocalMilliseconds local, std::chrono::seconds offset) {
    // Rounding down rather than towards zero keeps the time of day positive before 1970: one
    // second before the epoch reads 1969-12-31 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date{day};
    const long long secondsOfDay = std::chrono::floor<std::chrono::seconds>(local - day).count();
    // The sign is printed on its own, so hours and minutes come from the absolute value: an offset
    // of -12600 s is -210 minutes and prints as "-03:30".
    const long long offsetMinutes = offset.count() / 60;
    const long long absOffset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld %c%02lld:%02lld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60, offsetMinutes < 0 ? '-' : '+',
                  absOffset / 60, absOffset % 60);
    return text;
}

/// The device's local reading of an instant, with its offset.
std::string FormatLocal(engine::SysMilliseconds at) {
    // The offset is asked for the instant being printed, not for now, because daylight saving may
    // change it in between.
    const engine::IDeviceClock& clock = engine::Services::Clock();
    return FormatDateTime(clock.ToLocal(at), clock.UtcOffset(at));
}

}  // namespace

std::string_view NotificationManager::ChannelName(eNotiChanel channel) {
    switch (channel) {
        case eNotiChanel::Plumvale_DayTimeChannel:
            return "Plumvale_DayTimeChannel";
        case eNotiChanel::Plumvale_NightTimeChannel:
            return "Plumvale_NightTimeChannel";
        case eNotiChanel::Plumvale_StaminaChannel:
            return "Plumvale_StaminaChannel";
        case eNotiChanel::None:
            break;
    }
    return "None";
}

// Every id other than `StaminaNoti` gets the name "MorningAlarm", so a new enumerator needs its
// own case here.
std::string_view NotificationManager::NotificationName(eNotificationID id) {
    return id == eNotificationID::StaminaNoti ? "StaminaNoti" : "MorningAlarm";
}

void NotificationManager::Init() {
    UserDataManager& user = UserDataManager::Instance();
    rechargeTimeSubscription_ = user.staminarechargetime.Subscribe([] {
        // The stored milliseconds are printed as they stand with a zero offset, so this log line
        // shows UTC, not device time.
        const std::int64_t unixMs = UserDataManager::Instance().staminarechargetime.value();
        PrintLog::Log(FormatDateTime(engine::LocalMilliseconds(milliseconds(unixMs)), std::chrono::seconds(0)));
    });
    engine::ILocalNotifications& notifications = engine::Services::Notifications();
    // The index doubles as the enumerator value, so the real channels must stay numbered from 0
    // without gaps and match the array's size; `None` (3) lies just outside.
    for (int i = 0; i < static_cast<int>(channels.size()); ++i) {
        const std::string name(ChannelName(static_cast<eNotiChanel>(i)));
        engine::NotificationChannel channel = notifications.GetChannel(name);
        // An empty id marks a channel that is not registered yet. One that is found is kept with
        // the properties it was returned with.
        if (channel.id.empty()) {
            channel = {name, name, name, engine::NotificationChannel::kDefaultImportance};
            notifications.RegisterChannel(channel);
        }
        channels[i] = channel;
    }
    AddEventStaminaPoint();
}

void NotificationManager::AddEventStaminaPoint() {
    staminaSubscription_ =
        UserDataManager::Instance().cur_staminapoint.Subscribe([this] { CalculateStaminaFulledTime(); });
    // The subscription reports later changes; this call makes sure the time is computed from the
    // current values in any case.
    CalculateStaminaFulledTime();
}

void NotificationManager::CalculateStaminaFulledTime() {
    const UserDataManager& user = UserDataManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    // Without game data the maximum counts as -1. At 30 stamina, 31 points are then "missing"
    // below zero, which puts the full time 310 minutes before the last charge.
    const std::int64_t maximum = data != nullptr ? data->Get_MaxStaminaValue(user.level.value()) : -1;
    const std::int64_t missing = maximum - static_cast<std::int32_t>(user.cur_staminapoint.value());
    // With a maximum of 50 and 47 points left, 3 are missing, so the full time is 30 minutes after
    // the last charge.
    datetime_noti_staminafull =
        engine::SysMilliseconds(milliseconds(user.staminarechargetime.value())) + std::chrono::minutes(missing * 10);
}

bool NotificationManager::IsNightTime(engine::LocalMilliseconds fireTime) {
    const auto hour =
        std::chrono::floor<std::chrono::hours>(fireTime - std::chrono::floor<std::chrono::days>(fireTime));
    // The night wraps past midnight, so either test is enough: 23:30 passes the first, 07:59 the
    // second, and 08:00 neither.
    return hour.count() >= kNightStartsHour || hour.count() < kNightEndsHour;
}

void NotificationManager::SendAllNotifications() {
    const ToastRaderidiManager* platform = ToastRaderidiManager::Instance();
    // Without the platform manager no consent can be read, which counts the same as push being
    // refused.
    if (platform == nullptr || !platform->push) return;
    const engine::IDeviceClock& clock = engine::Services::Clock();
    // A notice that would ring at night needs the night-advertising consent.
    if (IsNightTime(clock.ToLocal(datetime_noti_staminafull)) && !platform->adnightpush) return;
    const engine::SysMilliseconds now = clock.Now();
    PrintLog::Log(FormatLocal(datetime_noti_staminafull) + " // " + FormatLocal(now) + ",");
    // A full time equal to now or already past schedules nothing; this also covers stamina at or
    // above the maximum once the last charge is not in the future.
    if (datetime_noti_staminafull > now) {
        SendNotification(eNotificationID::StaminaNoti, eNotiChanel::Plumvale_StaminaChannel, datetime_noti_staminafull);
        PrintLog::Log("StaminaNoti Add");
    }
}

// The id serves twice: its name completes the text keys, as in "Notification/Title_StaminaNoti",
// and its number, 100 for that one, is passed on as the notification's id.
void NotificationManager::SendNotification(eNotificationID explicitID, eNotiChanel channel,
                                           engine::SysMilliseconds fireTime) {
    const std::string_view name = NotificationName(explicitID);
    engine::Notification notification;
    notification.title = engine::Localization::GetTranslation(engine::Format("Notification/Title_{0}", name));
    notification.text = engine::Localization::GetTranslation(engine::Format("Notification/Desc_{0}", name));
    notification.smallIcon = std::string(kSmallIcon);
    notification.fireTime = fireTime;
    engine::Services::Notifications().SendNotification(notification, ChannelName(channel),
                                                       static_cast<int>(explicitID));
}

void NotificationManager::CancelAllScheduledNotifications() {
    engine::Services::Notifications().CancelAllScheduledNotifications();
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (paused) {
        SendAllNotifications();
    } else {
        // This clears every scheduled notification, not just the stamina one, so any other kind
        // must be scheduled again at the next pause or quit.
        CancelAllScheduledNotifications();
    }
}

// Quitting takes the same path as pausing, with the same consent, night and time checks.
void NotificationManager::OnApplicationQuit() { SendAllNotifications(); }

}  // namespace plumvale
