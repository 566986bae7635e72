// The process-wide access point to the platform services: SDK, ads, analytics, notifications,
// device and device clock.
#pragma once

#include <memory>

#include "engine/services/IAnalytics.h"
#include "engine/services/IDevice.h"
#include "engine/services/IDeviceClock.h"
#include "engine/services/ILocalNotifications.h"
#include "engine/services/IPlatformSdk.h"
#include "engine/services/IRewardedAds.h"

namespace engine {

/// Each getter gives the registered implementation or, without one, a default made on first
/// use: the local implementation with its default settings (the system clock for `Clock`).
/// Setters take shared ownership; null goes back to the default. The engine's reset hooks
/// (between tests) drop every registration and default. Main thread only.
class Services {
public:
    static void SetPlatform(std::shared_ptr<IPlatformSdk> platform);
    static void SetRewardedAds(std::shared_ptr<IRewardedAds> ads);
    static void SetAnalytics(std::shared_ptr<IAnalytics> analytics);
    static void SetNotifications(std::shared_ptr<ILocalNotifications> notifications);
    static void SetDevice(std::shared_ptr<IDevice> device);
    static void SetClock(std::shared_ptr<IDeviceClock> clock);

    static IPlatformSdk& Platform();
    static IRewardedAds& RewardedAds();
    static IAnalytics& Analytics();
    static ILocalNotifications& Notifications();
    static IDevice& Device();
    static IDeviceClock& Clock();

    /// Drops every registration and default (between tests).
    static void ResetForTests();
};

}  // namespace engine
