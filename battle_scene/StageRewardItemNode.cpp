// One reward entry of the victory panel.
#include "battle_scene/StageRewardItemNode.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"

namespace plumvale {

// Fills one reward entry, tolerating parts that are not set. The icon is resolved on demand and
// then kept, and a failed lookup is tried again on the next call.
RewardItemIcon* StageRewardItemNode::itemIcon() {
    if (itemicon.Get() == nullptr) {
        std::vector<engine::GameObject*> children = GetGameObject().Children();
        if (!children.empty()) {
            if (auto* icon = children.front()->GetComponent<RewardItemIcon>()) itemicon = *icon;
        }
    }
    return itemicon.Get();
}

// Sets the badge and its text in both directions, so an entry used before for a first-clear reward
// does not keep them.
void StageRewardItemNode::Initialize(const GoodsInfo::Item& item, bool isFirstReward) {
    if (RewardItemIcon* icon = itemIcon()) icon->Set(item, false, 0.0f);
    if (img_first.Get() != nullptr) img_first->SetEnabled(isFirstReward);
    if (text_first.Get() != nullptr) {
        text_first->text = isFirstReward ? engine::Localization::GetTranslation(kFirstRewardTerm) : std::string();
    }
    if (particlesystem.Get() != nullptr) particlesystem->Stop();
}

void StageRewardItemNode::PlayParicle() {
    if (particlesystem.Get() != nullptr) particlesystem->Play();
}

// Points the four references at the copy's own parts, so that filling a clone does not change the
// template it came from.
void StageRewardItemNode::OnCloned(const engine::CloneMap& map) {
    img_first = map.Remap(img_first);
    text_first = map.Remap(text_first);
    itemicon = map.Remap(itemicon);
    particlesystem = map.Remap(particlesystem);
}

}  // namespace plumvale
