// LobbyDirectingManager: the lobby's button animation: the three button groups pop in and the
// bottom picture and the banner slide in.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/PanelButtonDirecting.h"

namespace plumvale {

/// Built once when the lobby is created (`Set`: every button at scale 0) and replayed by each
/// lobby entry (`PlayDirecting`). Main thread only.
class LobbyDirectingManager final : public engine::Copyable<LobbyDirectingManager, PanelButtonDirecting> {
public:
    static constexpr const char* kComponentName = "LobbyDirectingManager";
    static constexpr float kStartDelay = 0.15f;
    static constexpr float kSlideDelay = 0.2f;

    std::vector<engine::Ref<engine::GameObject>> btns_left;
    std::vector<engine::Ref<engine::GameObject>> btns_leftBottom;
    std::vector<engine::Ref<engine::GameObject>> btns_rightBottom;
    engine::Ref<engine::RectTransform> img_rightBottom;
    engine::Ref<engine::RectTransform> rt_banner;

    void Set() override;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
