// The local notifications: channel registry and schedule, kept in memory.
#include "engine/services/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Keeps a channel registry and a schedule in memory, with a log of registrations beside them.
// SendNotification looks its channel up through GetChannel, so a channel must be registered before
// anything is sent on it. A channel with an empty id is the sign for "not found", which works
// because RegisterChannel refuses empty ids.
NotificationChannel LocalNotifications::GetChannel(std::string_view id) const {
    for (const auto& channel : channels_) {
        if (channel.id == id) return channel;
    }
    return {};
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::Warning("A notification channel needs an id");
        return;
    }
    // Logged before the lookup, so repeats count: registering "a" twice makes Registrations("a") 2
    // while channels_ holds one entry, with the later values.
    registrations_.push_back(channel.id);
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
}

void LocalNotifications::SendNotification(const Notification& notification, std::string_view channelId, int id) {
    if (GetChannel(channelId).id.empty()) {
        Log::Warning("Notification " + std::to_string(id) + " dropped: no channel \"" + std::string(channelId) + "\"");
        return;
    }
    // An id is scheduled at most once. Sending 1, 2 and then 1 again leaves the order 2, 1.
    std::erase_if(scheduled_, [id](const Scheduled& s) { return s.id == id; });
    scheduled_.push_back({id, std::string(channelId), notification});
}

void LocalNotifications::CancelAllScheduledNotifications() {
    ++cancellations_;
    scheduled_.clear();
}

int LocalNotifications::Registrations(std::string_view id) const {
    return static_cast<int>(std::count(registrations_.begin(), registrations_.end(), id));
}

}  // namespace engine
