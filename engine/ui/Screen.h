// engine::Screen: the running engine's screen: its size in pixels, the safe area and the display
// settings (vertical sync, sleep time-out).
#pragma once

#include "engine/ui/Rect.h"

namespace engine {

/// Per engine (a fresh engine starts at 1920 x 1080 with the whole screen safe). The target
/// frame rate is Application::TargetFrameRate in the engine core. All need a running Engine.
class Screen {
public:
    /// Sleep time-out values besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int Width();
    static int Height();
    /// Sizes below 1 count as 1. Root canvases follow at once.
    static void SetResolution(int width, int height);

    /// In pixels; the whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    /// Back to the whole screen.
    static void ClearSafeArea();

    /// Frames per screen refresh to wait for; 0: no vertical sync. 1 at start.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    /// Seconds without touch before the screen dims, or kNeverSleep / kSystemSetting (the start).
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);
};

}  // namespace engine
