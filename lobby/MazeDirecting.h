// MazeDirecting: the maze panel's entry animation: the left side, the reward row, the ready
// button and the right side come in one after another.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/PanelButtonDirecting.h"

namespace plumvale {

/// Built once (`Set`) and replayed at every showing of the panel (`PlayDirecting`). Main thread
/// only.
class MazeDirecting final : public engine::Copyable<MazeDirecting, PanelButtonDirecting> {
public:
    static constexpr const char* kComponentName = "MazeDirecting";
    /// Seconds before the first move, and each move's seconds (unscaled by `speed`).
    static constexpr float kStartDelay = 0.25f;
    static constexpr float kStepSeconds = 0.075f;
    /// Where the reward row comes to rest (anchored y).
    static constexpr float kRewardsY = 124.0f;

    engine::Ref<engine::RectTransform> rt_rewards;
    engine::Ref<engine::RectTransform> rt_readyBtn;
    engine::Ref<engine::RectTransform> rt_left;
    engine::Ref<engine::RectTransform> rt_right;

    /// The ready button at scale 0, then one kept sequence: a wait, the left side to x 0, the
    /// rewards to y 124, the ready button to scale 1, the right side to x 0, `delay` apart.
    void Set() override;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
