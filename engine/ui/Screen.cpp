// Screen: the per-engine screen size, safe area and display settings.
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/ui/detail/UiState.h"

namespace engine {

// Reads and writes the screen settings in the one UiState that `Get` returns, keeping nothing
// here. Width, height and the vertical sync count are limited as they are written; the safe area
// and sleep time-out are stored as given.
int Screen::Width() { return detail::UiState::Get().width; }

int Screen::Height() { return detail::UiState::Get().height; }

void Screen::SetResolution(int width, int height) {
    auto& state = detail::UiState::Get();
    state.width = std::max(1, width);
    state.height = std::max(1, height);
    // Runs after both sizes are stored, so the canvases never sync to a new width with an old
    // height.
    state.SyncCanvases();
}

Rect Screen::SafeArea() {
    auto& state = detail::UiState::Get();
    if (state.safeArea) return *state.safeArea;
    return {0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetSafeArea(Rect area) { detail::UiState::Get().safeArea = area; }

void Screen::ClearSafeArea() { detail::UiState::Get().safeArea.reset(); }

int Screen::VSyncCount() { return detail::UiState::Get().vSyncCount; }

void Screen::SetVSyncCount(int count) { detail::UiState::Get().vSyncCount = std::max(0, count); }

int Screen::SleepTimeout() { return detail::UiState::Get().sleepTimeout; }

void Screen::SetSleepTimeout(int seconds) { detail::UiState::Get().sleepTimeout = seconds; }

}  // namespace engine
