// What the game asks of the device itself: free storage, opening a link in the system and its
// orientation.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/services/Orientation.h"

namespace engine {

/// Main thread only; answers at once.
class IDevice {
public:
    virtual ~IDevice() = default;

    /// Free space of the storage downloads go to, in whole megabytes (2^20 bytes).
    virtual std::int64_t FreeDiskSpaceMegabytes() const = 0;
    /// Hands `url` to the system to open (a store page, a web page); the application keeps running.
    virtual void OpenURL(std::string_view url) = 0;
    /// How the device is held now.
    virtual DeviceOrientation GetDeviceOrientation() const = 0;
    /// The orientation the screen is drawn in now.
    virtual ScreenOrientation GetScreenOrientation() const = 0;
};

}  // namespace engine
