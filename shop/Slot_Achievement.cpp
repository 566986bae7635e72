// One achievement row and the claim request.
#include "shop/Slot_Achievement.h"

#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "gamedata/definitions/GoodsDataWithType.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"

namespace plumvale {

// Fills the rows of the achievement list and claims their rewards. `Set` gives a row its entry and
// the callback, the claim button leads to `OnButtonReceive`, and that sends the row's id through
// `ClaimAchievements`, which can also take many ids at once. The reply credits the player state
// before it calls back, so the callback can redraw from the new state. References to the fade and
// the popup are looked up when first needed and then kept.
void ClaimAchievements(std::vector<std::string> ids, engine::Ref<UIPopup_Reward> popup,
                       std::function<void()> onReceive) {
    if (ids.empty()) return;
    pt::PtStringList request;
    // The ids are copied into the request first, because the list itself is moved into the reply
    // handler below.
    for (const std::string& id : ids) request.add_values(id);
    RestAPIRequest::Instance()->Req_Achievement(
        request,
        [ids = std::move(ids), popup, onReceive = std::move(onReceive)](const pt::PtAchievementResult& reply) {
            const GoodsInfo::GoodsData bundle(reply.reward());
            UserDataManager& user = UserDataManager::Instance();
            user.Add_Rewards(bundle, 1);
            // The popup may be gone by the time the reply arrives; the goods are credited either
            // way.
            if (UIPopup_Reward* shown = popup.Get()) shown->Set(bundle, 1);
            for (const std::string& id : ids) user.achievementcomplete.push_back(id);
            if (onReceive) onReceive();
        },
        true, true);
}

// The index is the tag's position in `kTags`, so the order must match `colors`.
// "Achievement/Tag_Gacha" gives 2; an unknown term shares 4 with the profile tag.
int Slot_Achievement::ColorIndex(std::string_view tagTerm) {
    static constexpr std::array<std::string_view, 6> kTags = {
        "Achievement/Tag_Adventure",   "Achievement/Tag_Character", "Achievement/Tag_Gacha",
        "Achievement/Tag_PlayerLevel", "Achievement/Tag_Profile",   "Achievement/Tag_Sp"};
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        if (tagTerm == kTags[i]) return static_cast<int>(i);
    }
    return 4;
}

FadeGroup* Slot_Achievement::Fade() {
    if (fadegroup.Get() == nullptr) {
        // A component already on the object is preferred, so a row does not end up with two fades.
        fadegroup = GetComponent<FadeGroup>();
        if (fadegroup.Get() == nullptr) fadegroup = &GetGameObject().AddComponent<FadeGroup>();
    }
    return fadegroup.Get();
}

UIPopup_Reward* Slot_Achievement::RewardPopup() {
    if (uiPopup_AchievementReward.Get() == nullptr) {
        uiPopup_AchievementReward = engine::Engine::Current().FindObjectOfType<UIPopup_Reward>(true);
    }
    return uiPopup_AchievementReward.Get();
}

void Slot_Achievement::Set(const AchievementData& entry, std::function<void()> callback, bool visible) {
    data = entry;
    onReceive = std::move(callback);
    if (FadeGroup* fade = Fade()) fade->SetVisible(visible);
    // Rows are reused, so the icons of the former entry are hidden first; an entry without a
    // reward leaves them all hidden.
    for (auto& icon : images_rewards) {
        if (ItemIcon* shown = icon.Get()) shown->GetGameObject().SetActive(false);
    }
    if (const GoodsInfo::GoodsData* reward = entry.GetReward()) {
        const GoodsInfo::GoodsDataWithType items(*reward);
        // Bounded by both lists: three goods over two icons show the first two.
        for (std::size_t i = 0; i < items.itemlist.size() && i < images_rewards.size(); ++i) {
            ItemIcon* icon = images_rewards[i].Get();
            if (icon == nullptr) continue;
            icon->GetGameObject().SetActive(true);
            icon->Set(items.itemlist[i]);
        }
    }
    if (engine::Text* text = txt_tag.Get()) text->text = entry.GetTag();
    if (engine::Text* text = txt_desc.Get()) text->text = entry.GetDesc();
    if (engine::Text* text = txt_progress.Get()) text->text = entry.GetProgressText();
    const float progress = entry.GetProgressValue();
    if (engine::Image* bar = img_progress.Get()) bar->SetFillAmount(progress);
    SetColor(entry.GetTagLocalizeKey());
    // A fill of 1 or more shows the claim button, less shows the in-progress mark, never both.
    const bool reached = progress >= 1.0f;
    if (engine::GameObject* receive = obj_receive.Get()) receive->SetActive(reached);
    if (engine::GameObject* processing = obj_processing.Get()) processing->SetActive(!reached);
}

void Slot_Achievement::SetColor(std::string_view tagTerm) {
    engine::Image* image = img_typecolor.Get();
    const auto index = static_cast<std::size_t>(ColorIndex(tagTerm));
    // With fewer colours than tags the image keeps the colour it had, which may be the former
    // entry's.
    if (image != nullptr && index < colors.size()) image->SetColor(colors[index]);
}

void Slot_Achievement::SetInteractable(bool on) {
    engine::GameObject* receive = obj_receive.Get();
    auto* button = receive != nullptr ? receive->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr) button->interactable = on;
}

void Slot_Achievement::PlayFadeIn(float time, float delay) {
    if (FadeGroup* fade = Fade()) fade->PlayFadeIn(time, delay);
}

void Slot_Achievement::OnButtonReceive() {
    // A row that was never set has nothing to claim.
    if (!data) return;
    // The id and the callback are copied into the request, so the row may be set to another entry
    // before the reply arrives without changing what is claimed.
    ClaimAchievements({data->id}, RewardPopup(), onReceive);
}

}  // namespace plumvale
