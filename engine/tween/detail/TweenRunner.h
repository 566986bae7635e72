// Internal: the per-engine tween state: every top-level tween and sequence in creation order,
// the global tween settings, and the frame pass that advances them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineModules.h"
#include "engine/tween/Ease.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

class TweenRunner final : public EngineModule {
public:
    static constexpr const char* kModuleName = "engine_tween.TweenRunner";

    /// The running engine's runner (made now when it has none); std::logic_error without an engine.
    static TweenRunner& Get();

    TweenRunner();
    /// Every tween is dropped without callbacks: the objects their callbacks might touch are gone.
    void OnEngineTeardown() override;

    /// A new top-level node; it advances from the next frame on.
    void Add(std::shared_ptr<TweenNode> node);
    /// Advances every playing top-level node by its clock's delta x the global speed x its own
    /// time scale, in creation order (SystemPhase::AfterRoutines).
    void AdvanceFrame();
    /// The top-level nodes that are not dead, in creation order (a snapshot).
    std::vector<std::shared_ptr<TweenNode>> Live() const;
    std::size_t LiveCount() const;

    // Global settings, read when a tween is made (default ease, clock) or every frame (speed).
    Ease defaultEase = kInitialDefaultEase;
    bool newTweensIgnoreWorldTimeScale = false;
    double globalSpeed = 1.0;

private:
    void DropAll();

    std::vector<std::shared_ptr<TweenNode>> live_;
    /// Made while the pass runs; they join live_ after it.
    std::vector<std::shared_ptr<TweenNode>> added_;
    bool advancing_ = false;
};

}  // namespace engine::detail
