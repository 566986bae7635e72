// The device's local notifications as the game calls them: channels and scheduled notices.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

/// A notification channel. An empty `id` stands for "no channel".
struct NotificationChannel {
    /// The platform's default importance.
    static constexpr int kDefaultImportance = 3;

    std::string id;
    std::string name;
    std::string description;
    int importance = kDefaultImportance;
};

/// One notification to show at `fireTime`.
struct Notification {
    std::string title;
    std::string text;
    /// Names of icons packaged with the application; empty for none.
    std::string smallIcon;
    std::string largeIcon;
    /// The moment to show it (an instant; the device shows it in its local time).
    std::chrono::sys_time<std::chrono::milliseconds> fireTime{};
};

/// Main thread only; every call takes effect at once.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    /// The channel registered under `id`, or one with an empty id when there is none.
    virtual NotificationChannel GetChannel(std::string_view id) const = 0;
    /// Registers a channel; registering an id again replaces its settings.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules `notification` on the channel under the application's id `id`; a notification
    /// already scheduled under that id is replaced.
    virtual void SendNotification(const Notification& notification, std::string_view channelId, int id) = 0;
    /// Cancels every notification of the application that has not been shown yet.
    virtual void CancelAllScheduledNotifications() = 0;
};

}  // namespace engine
