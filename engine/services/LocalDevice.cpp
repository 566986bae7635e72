// The local device.
#include "engine/services/LocalDevice.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"

namespace engine {

LocalDevice::LocalDevice() : LocalDevice(Settings{}) {}
LocalDevice::LocalDevice(Settings settings) : settings_(std::move(settings)) {}

std::int64_t LocalDevice::FreeDiskSpaceMegabytes() const {
    if (settings_.freeDiskSpaceMegabytes) return *settings_.freeDiskSpaceMegabytes;
    std::error_code error;
    auto space = std::filesystem::space(Application::PersistentDataPath(), error);
    // Unknown free space counts as none, so that a download is not started on a guess.
    if (error) return 0;
    return static_cast<std::int64_t>(space.available >> 20);
}

void LocalDevice::OpenURL(std::string_view url) { openedUrls_.emplace_back(url); }

}  // namespace engine
