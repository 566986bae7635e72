// The UI library's per-engine state: made on first use, it plugs the event system and the
// layout pass into the frame loop.
#include "engine/ui/detail/UiState.h"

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
    std::vector<Canvas*> snapshot = canvases;
    for (Canvas* canvas : snapshot) canvas->SyncToScreen();
}

}  // namespace engine::detail
