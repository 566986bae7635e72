// The UI library's per-engine state: made on first use, it plugs the event system and the
// layout pass into the frame loop.
#include "engine/ui/detail/UiState.h"

#include <vector>

#include "engine/core/EngineSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::detail {

UiState::UiState() {
    EngineSystems::Register(SystemPhase::Input, "UiEventSystem", &UiEventSystem::ProcessFrame);
    EngineSystems::Register(SystemPhase::Late, "UiLayout", &Layout::RebuildActive);
}

void UiState::SyncCanvases() {
    // A copy, as fitting a canvas may add or remove others; the kept one unless this is nested.
    if (syncing) {
        const std::vector<Canvas*> snapshot = canvases;
        for (Canvas* canvas : snapshot) canvas->SyncToScreen();
        return;
    }
    syncing = true;
    canvasScratch.assign(canvases.begin(), canvases.end());
    for (Canvas* canvas : canvasScratch) canvas->SyncToScreen();
    canvasScratch.clear();
    syncing = false;
}

}  // namespace engine::detail
