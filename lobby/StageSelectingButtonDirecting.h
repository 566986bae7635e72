// StageSelectingButtonDirecting: the stage map's entry animation: its buttons pop in one after
// another while the difficulty and stamina groups slide in.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/PanelButtonDirecting.h"

namespace plumvale {

/// Built once (`Set`) and replayed at every opening (`PlayDirecting`). Main thread only.
class StageSelectingButtonDirecting final
    : public engine::Copyable<StageSelectingButtonDirecting, PanelButtonDirecting> {
public:
    static constexpr const char* kComponentName = "StageSelectingButtonDirecting";
    /// Seconds before the first button and the slides.
    static constexpr float kStartDelay = 0.25f;

    std::vector<engine::Ref<engine::GameObject>> btns;
    engine::Ref<engine::RectTransform> rt_difficulty;
    engine::Ref<engine::RectTransform> rt_faigue;

    void Set() override;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
