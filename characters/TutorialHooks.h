// TutorialHooks: where the guided tutorial plugs into the screens below it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/ITutorialHole.h"
#include "characters/ITutorialManager.h"

namespace plumvale {

/// Process-wide registration (main thread only). Without one the headless defaults stand in: no
/// tutorial runs and no step is ever playing, completing one does nothing; the mask is a hole at
/// the world origin that records what it was asked ("OffMask", "Close").
class TutorialHooks {
public:
    /// Shared ownership; null restores the default.
    static void SetTutorialManager(std::shared_ptr<ITutorialManager> manager);
    /// The registered one, or the headless default. Never null.
    static ITutorialManager& TutorialManager();
    /// Shared ownership; null restores the default.
    static void SetTutorialHole(std::shared_ptr<ITutorialHole> hole);
    /// The registered mask, or the headless default. Never null.
    static ITutorialHole& TutorialHole();
    /// The calls the headless mask has had since the last reset, oldest first.
    static const std::vector<std::string>& MaskCalls();
    /// Back to the headless defaults, their record emptied (between tests).
    static void Reset();
};

}  // namespace plumvale
