// The device's physical orientation and the orientation the screen is drawn in.
#pragma once

namespace engine {

/// How the device is held, as its sensors report it. The numbers of the four upright
/// orientations are those of ScreenOrientation.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

/// How the screen is drawn.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

constexpr bool IsLandscape(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::LandscapeLeft || orientation == DeviceOrientation::LandscapeRight;
}

/// Whether the device is held the way the screen is drawn (never for Unknown, FaceUp, FaceDown).
constexpr bool Matches(DeviceOrientation device, ScreenOrientation screen) {
    return device != DeviceOrientation::Unknown && static_cast<int>(device) == static_cast<int>(screen);
}

}  // namespace engine
