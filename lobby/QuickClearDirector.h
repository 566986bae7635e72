// QuickClearDirector: the sweep result's reveal animation: the state "ClearOneStep" played once per
// run, whose events reveal the run and go on to the next; "QuickClearComplete" at the end.
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/Animator.h"

namespace plumvale {

/// The events of "ClearOneStep" call `ShowCurRewardItem` and then `GoNext` (as messages to its
/// object). Main thread only.
class QuickClearDirector : public engine::Copyable<QuickClearDirector> {
public:
    static constexpr const char* kComponentName = "QuickClearDirector";
    static constexpr const char* kStepState = "ClearOneStep";
    static constexpr const char* kCompleteState = "QuickClearComplete";

    /// Told (run index, whether it is the last run) as each run is revealed.
    std::function<void(int, bool)> callbackShowCurRewardItem;
    engine::Ref<engine::Animator> ani;
    int loopAmount = 0;
    int currentCount = 0;

    /// Keeps the callback and takes the animator of its object.
    void Init(std::function<void(int, bool)> callback);
    /// Reveals `loops` runs from the first.
    void StartDirect(int loops);
    /// The step's reveal event.
    void ShowCurRewardItem();
    /// The step's end event: the next step while runs are left.
    void GoNext();
    void ShowComplete();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void Play(const char* state);
};

}  // namespace plumvale
