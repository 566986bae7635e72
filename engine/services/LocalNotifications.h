// The local stand-in for the device's notifications: keeps the channels and the schedule.
#pragma once

#include <string>
#include <vector>

#include "engine/services/ILocalNotifications.h"

namespace engine {

/// Nothing is ever shown: tests read what is registered and scheduled.
class LocalNotifications final : public ILocalNotifications {
public:
    struct Scheduled {
        int id = 0;
        std::string channelId;
        Notification notification;
    };

    NotificationChannel GetChannel(std::string_view id) const override;
    void RegisterChannel(const NotificationChannel& channel) override;
    /// A notification on a channel that is not registered is not scheduled (a warning says so),
    /// as the platform drops it.
    void SendNotification(const Notification& notification, std::string_view channelId, int id) override;
    void CancelAllScheduledNotifications() override;

    /// The registered channels, in the order first registered.
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    /// How many times a channel id was registered.
    int Registrations(std::string_view id) const;
    /// What is scheduled now, in the order scheduled.
    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled_; }
    int Cancellations() const { return cancellations_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<std::string> registrations_;
    std::vector<Scheduled> scheduled_;
    int cancellations_ = 0;
};

}  // namespace engine
