// StageRewardItemNode: one reward entry of the victory panel: the goods icon, the first-clear
// badge and the pop particle.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/Item.h"
#include "ui/RewardItemIcon.h"

namespace plumvale {

/// Made from the panel's entry template. Main thread only.
class StageRewardItemNode : public engine::Copyable<StageRewardItemNode> {
public:
    static constexpr const char* kFirstRewardTerm = "UI_Lobby/FirstReward";

    engine::Ref<engine::Image> img_first;
    engine::Ref<engine::Text> text_first;
    engine::Ref<RewardItemIcon> itemicon;
    engine::Ref<engine::ParticleSystem> particlesystem;

    /// The icon; taken from the first child's component on first use when not set.
    RewardItemIcon* itemIcon();

    /// The icon without animation, the badge shown (with its term's text) only for a first-clear
    /// reward, the particle stopped.
    void Initialize(const GoodsInfo::Item& item, bool isFirstReward);
    void PlayParicle();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
