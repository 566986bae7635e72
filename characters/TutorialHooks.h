// TutorialHooks: where the guided tutorial plugs into the screens below it.
#pragma once

#include <memory>

#include "characters/ITutorialManager.h"

namespace plumvale {

/// Process-wide registration (main thread only). Without one the headless default stands in: no
/// step is ever playing, and completing one does nothing.
class TutorialHooks {
public:
    /// Shared ownership; null restores the default.
    static void SetTutorialManager(std::shared_ptr<ITutorialManager> manager);
    /// The registered one, or the headless default. Never null.
    static ITutorialManager& TutorialManager();
    /// Back to the headless default (between tests).
    static void Reset();
};

}  // namespace plumvale
