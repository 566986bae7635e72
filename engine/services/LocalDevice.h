// The local stand-in for the device: configured or measured free space, recorded links, a
// scripted orientation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/IDevice.h"

namespace engine {

class LocalDevice final : public IDevice {
public:
    struct Settings {
        /// The free space to report; none measures the persistent-data folder's file system.
        std::optional<std::int64_t> freeDiskSpaceMegabytes;
        /// How the device is held; tests turn it (the settings file does not set it).
        DeviceOrientation deviceOrientation = DeviceOrientation::LandscapeLeft;
        /// How the screen is drawn.
        ScreenOrientation screenOrientation = ScreenOrientation::LandscapeLeft;
    };

    LocalDevice();
    explicit LocalDevice(Settings settings);

    Settings& Configure() { return settings_; }
    /// Every URL opened, in order.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    std::int64_t FreeDiskSpaceMegabytes() const override;
    void OpenURL(std::string_view url) override;
    DeviceOrientation GetDeviceOrientation() const override { return settings_.deviceOrientation; }
    ScreenOrientation GetScreenOrientation() const override { return settings_.screenOrientation; }

private:
    Settings settings_;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
