// Registrations of the platform services, with local defaults.
#include "engine/services/Services.h"

#include <utility>

#include "engine/core/ResetHooks.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/LocalPlatformSdk.h"
#include "engine/services/LocalRewardedAds.h"

namespace engine {
namespace {

// Keeps one slot per platform service for the whole process and fills an empty slot with a default
// implementation when its getter is called. Setters overwrite a slot, so a null empties it and the
// next getter call makes a fresh default. The getters return plain references to what the slots
// own, so a reference must not outlive a setter call for the same service, or a reset, unless the
// caller shares ownership too.
struct Registry {
    std::shared_ptr<IPlatformSdk> platform;
    std::shared_ptr<IRewardedAds> ads;
    std::shared_ptr<IAnalytics> analytics;
    std::shared_ptr<ILocalNotifications> notifications;
    std::shared_ptr<IDevice> device;
    std::shared_ptr<IDeviceClock> clock;
};

Registry& Registered() {
    // Creating the registry and registering the hook share one static initializer, so the hook is
    // added once, on the first access through a setter or getter.
    static Registry& registry = []() -> Registry& {
        static Registry created;
        ResetHooks::Register("engine_services.Services", &Services::ResetForTests);
        return created;
    }();
    return registry;
}

template <class Interface, class Default>
Interface& OrDefault(std::shared_ptr<Interface>& slot) {
    // The default stays in the slot, so later calls reach the same object and its state.
    if (!slot) slot = std::make_shared<Default>();
    return *slot;
}

}  // namespace

void Services::SetPlatform(std::shared_ptr<IPlatformSdk> platform) { Registered().platform = std::move(platform); }
void Services::SetRewardedAds(std::shared_ptr<IRewardedAds> ads) { Registered().ads = std::move(ads); }
void Services::SetAnalytics(std::shared_ptr<IAnalytics> analytics) { Registered().analytics = std::move(analytics); }
void Services::SetNotifications(std::shared_ptr<ILocalNotifications> notifications) {
    Registered().notifications = std::move(notifications);
}
void Services::SetDevice(std::shared_ptr<IDevice> device) { Registered().device = std::move(device); }
void Services::SetClock(std::shared_ptr<IDeviceClock> clock) { Registered().clock = std::move(clock); }

IPlatformSdk& Services::Platform() { return OrDefault<IPlatformSdk, LocalPlatformSdk>(Registered().platform); }
IRewardedAds& Services::RewardedAds() { return OrDefault<IRewardedAds, LocalRewardedAds>(Registered().ads); }
IAnalytics& Services::Analytics() { return OrDefault<IAnalytics, LocalAnalytics>(Registered().analytics); }
ILocalNotifications& Services::Notifications() {
    return OrDefault<ILocalNotifications, LocalNotifications>(Registered().notifications);
}
IDevice& Services::Device() { return OrDefault<IDevice, LocalDevice>(Registered().device); }
IDeviceClock& Services::Clock() { return OrDefault<IDeviceClock, SystemDeviceClock>(Registered().clock); }

// Only the contents are replaced; the registry object and its hook stay for the next test.
void Services::ResetForTests() { Registered() = Registry{}; }

}  // namespace engine
