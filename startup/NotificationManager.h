// The stamina-full local notification: computed from the player state, scheduled while the
// application is in the background or closed, cancelled when it comes back.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/MonoSingleton.h"
#include "core/ScopedSubscription.h"
#include "engine/services/IDeviceClock.h"
#include "engine/services/ILocalNotifications.h"

namespace plumvale {

/// A scene-independent component singleton; the launcher calls `Init` after the first
/// player-state fetch. The device clock and time zone are `engine::Services::Clock()`.
/// Main thread only.
class NotificationManager : public MonoSingleton<NotificationManager> {
public:
    /// The application's channels; each one's id, name and description are its enumerator's name.
    enum class eNotiChanel {
        Plumvale_DayTimeChannel = 0,
        Plumvale_NightTimeChannel = 1,
        Plumvale_StaminaChannel = 2,
        None = 3
    };
    /// Explicit notification ids, also the keys of their texts.
    enum class eNotificationID { StaminaNoti = 100, MorningAlarm = 1000 };

    static std::string_view ChannelName(eNotiChanel channel);
    static std::string_view NotificationName(eNotificationID id);

    /// The notice's small icon, packaged with the application.
    static constexpr std::string_view kSmallIcon = "icon_1";
    /// The night in local hours: from 21:00 up to 08:00 the stamina notice needs the
    /// night-advertising consent.
    static constexpr int kNightStartsHour = 21;
    static constexpr int kNightEndsHour = 8;

    /// The registered channel of each `eNotiChanel` value 0 to 2.
    std::array<engine::NotificationChannel, 3> channels;
    /// When stamina will be full again (an instant; `engine::Services::Clock()` reads it locally).
    engine::SysMilliseconds datetime_noti_staminafull{};

    /// Subscribes to the player's last-charge time (each change is logged), registers the
    /// channels that are not registered yet, then `AddEventStaminaPoint`. Safe to run again: the
    /// channels are found registered and the subscriptions are made anew, not doubled.
    void Init() override;
    /// Recomputes the full time whenever the current stamina changes, and once now.
    void AddEventStaminaPoint();
    /// Full time = last charge + (maximum of the player's level - current stamina) x 10 minutes;
    /// at or above the maximum it is at or before the last charge.
    void CalculateStaminaFulledTime();
    /// Schedules the stamina notice for the full time when push consent is on, the night rule
    /// lets it through and the full time is still ahead.
    void SendAllNotifications();
    /// Schedules one notification with the texts "Notification/Title_{0}" and
    /// "Notification/Desc_{0}" of the id's name, the small icon and no large icon.
    void SendNotification(eNotificationID explicitID, eNotiChanel channel, engine::SysMilliseconds fireTime);
    void CancelAllScheduledNotifications();

    /// Whether a notice due at local time `fireTime` falls in the night (21:00 to 07:59).
    static bool IsNightTime(engine::LocalMilliseconds fireTime);

protected:
    /// Going to the background schedules, coming back cancels.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    ScopedSubscription rechargeTimeSubscription_;
    ScopedSubscription staminaSubscription_;
};

}  // namespace plumvale
