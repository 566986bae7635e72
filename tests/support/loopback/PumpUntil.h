// Bounded frame pumping for tests that wait on real network replies.
#pragma once

#include <functional>

namespace plumvale::test {

/// Runs frames until `done()` holds, at most `maxFrames` of them; true when it held.
/// `done` is checked before each frame and after the last one. Before each frame the pump
/// waits up to `kPumpFrameWait` real seconds for network activity, so a test's bound in real
/// time is about maxFrames x 5 ms plus the frames' own work. No test can hang on it.
/// A frame is the current engine's `Tick(kPumpFrameStep)` when an engine exists (the engine
/// test fixture's), otherwise one `engine::HttpClient::Poll()`.
bool PumpUntil(int maxFrames, const std::function<bool()>& done);

/// Runs exactly `frames` frames (same per-frame wait); for checking that nothing happens.
void PumpFrames(int frames);

/// Real seconds a pumped frame may wait for network activity.
inline constexpr double kPumpFrameWait = 0.005;
/// Unscaled seconds of engine time per pumped frame.
inline constexpr double kPumpFrameStep = 1.0 / 32.0;

}  // namespace plumvale::test
