// Item_Reward: the cell's count and its parts.
#include "ui/Item_Reward.h"

#include "engine/core/GameObject.h"

namespace plumvale {

// Turns one reward cell on with its count or hides it; `Set` reaches the label through `t_count`,
// which shares its find-once-and-keep scheme with `img_reward`.
engine::Image* Item_Reward::img_reward() {
    if (image_reward.Get() == nullptr) image_reward = GetGameObject().GetComponentInChildren<engine::Image>(true);
    return image_reward.Get();
}

engine::Text* Item_Reward::t_count() {
    // A search that finds nothing leaves the reference null, so the next call searches again.
    if (text_count.Get() == nullptr) text_count = GetGameObject().GetComponentInChildren<engine::Text>(true);
    return text_count.Get();
}

void Item_Reward::Set(bool on, const std::string& reward, const std::string& count) {
    static_cast<void>(reward);
    if (!on) {
        GetGameObject().SetActive(false);
        return;
    }
    if (engine::Text* text = t_count()) text->text = count;
}

}  // namespace plumvale
