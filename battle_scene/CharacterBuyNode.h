// CharacterBuyNode: one offer of the recruiting shop: a party member at rank 1 with its deploy
// price, bought into the hand (or merged) with the in-battle currency.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace plumvale {

class ButtonDirecting;
class CharacterSettingData;
class CharacterSpawner;
class UserCostManager;
namespace CharacterDatas {
struct CharacterInfo;
}  // namespace CharacterDatas

/// A component under its position object; its parts are children found by name when it wakes
/// ("RectField", "CharacterName", "CostCount", "TribeIcon", "JobIcon", "EmptyImage",
/// "Contents", "Contents/SpineUI"); any may be missing. Main thread only.
class CharacterBuyNode final : public engine::Component {
public:
    static constexpr float kSpineFadeInSeconds = 0.1f;
    static constexpr float kSpineFadeOutSeconds = 0.15f;

    std::string CharacterId;
    int Rank = 1;
    /// The offer's definition; none while the node is empty.
    const CharacterDatas::CharacterInfo* info = nullptr;
    /// The player's record of the offer; none when the player does not own it.
    std::shared_ptr<CharacterSettingData> serverData;
    /// The deploy price shown; -1 ("no row") is never purchasable.
    int cost = -1;

    engine::Ref<engine::RectTransform> rectfield;
    engine::Ref<engine::Text> CharName;
    engine::Ref<engine::Text> CharCost;
    engine::Ref<engine::Image> TribeIcon;
    engine::Ref<engine::Image> JobIcon;
    engine::Ref<engine::Image> Empty;
    engine::Ref<engine::GameObject> contents;
    /// The grade-effect templates (set in the scene): index 0 for grade 2, 1 for grade 3.
    std::vector<engine::Ref<engine::GameObject>> gradeEffects;
    engine::Ref<engine::GameObject> curEffect;
    engine::SoundClip sFx_buy;

    /// Shows the offer (id, rank): name, grade effect (shown when `panelOpen`), skeleton, price,
    /// button, tribe and job icons. An id without a definition is logged and shows an offer that
    /// cannot be bought.
    void SetData(const std::string& id, int rank, bool panelOpen);
    /// Empties the node (the empty image shown) or shows its body.
    void SetNodeEmpty(bool empty);
    bool IsEmpty() const { return info == nullptr; }
    void SetEffectActive(bool on);
    /// Fades the skeleton in (0.1 s) or out (0.15 s) on unscaled time.
    void SetSpineVisible(bool on);
    /// The button is interactable exactly when the price is not negative and the currency
    /// holds at least the price; otherwise it is grey.
    void UpdateButtonCost();
    /// Whether the last `UpdateButtonCost` made the button interactable.
    bool Interactable() const { return interactable_; }
    /// The purchase: nothing when the node is empty, the price is negative, the purchase does
    /// not fit or the currency is short; else the price is taken, the piece made (in the hand or
    /// merged), the node emptied and the purchase sound played.
    void AddCharacterOnHand();

protected:
    void Awake() override;

private:
    ButtonDirecting* btn();
    engine::SkeletonGraphic* skeletonGraphic();

    SceneLookup<CharacterSpawner> characterSpawn_;
    SceneLookup<UserCostManager> costManager_;
    engine::Ref<ButtonDirecting> btn_;
    engine::Ref<engine::SkeletonGraphic> skeleton_;
    bool interactable_ = false;
};

}  // namespace plumvale
