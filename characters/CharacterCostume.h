// CharacterCostume: the Closet tab: every costume of the character as a card grid; picking a card
// previews its skin and offers what fits: worn, wear, or buy through the confirmation popup.
#pragma once

#include <string>
#include <vector>

#include "characters/CharacterGrowthTab.h"
#include "characters/CostumeItem.h"
#include "characters/UIPopup_Costume.h"
#include "core/ScopedSubscription.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_CostumeInfo.h"
#include "ui/ButtonDirecting.h"
#include "ui/SpineUI.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {

/// The owned flags of the grid are those of the opening; a purchase updates its card directly.
/// Main thread only.
class CharacterCostume : public engine::Copyable<CharacterCostume, CharacterGrowthTab> {
public:
    static constexpr const char* kComponentName = "CharacterCostume";

    /// The one action button and its label.
    engine::Ref<ButtonDirecting> button;
    engine::Ref<engine::Text> text_btn;
    /// The worn mark shown in the button's place.
    engine::Ref<engine::GameObject> onwear;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_userCandyCount;
    engine::Ref<engine::Text> text_userTicketCount;
    /// The figure skins are previewed on.
    engine::Ref<SpineUI> characterSpine;
    engine::Ref<engine::RecyclingGridView> gridview;
    /// When the grid holds no template named "CostumeItem", a copy of this one becomes it.
    std::shared_ptr<const engine::ObjectTemplate> prefab_card;
    /// The card sound; empty plays none.
    engine::SoundClip clip;
    std::string grayscale;
    std::vector<const SD_CostumeInfo::RowData*> curList;
    std::vector<std::string> curOwnedCostume;
    std::shared_ptr<CharacterSettingData> curCharacter;
    engine::Ref<CostumeItem> curitem;
    engine::Ref<CostumeItem> wearitem;
    bool isOpen = false;

    /// The callbacks are not used; nothing when this character's closet is already open.
    void Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
             GrowthEffectCallback effect) override;
    /// Back to the worn skin, the grid emptied, fade out.
    void Close() override;
    void OnClickCard(CostumeItem& card);
    void OnBuyCostume();
    void OnChangeCostume();
    void ResultBuy(bool yes);
    void SetButtonInteractable(bool on);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* FillGrid(engine::RecyclingGridView& view, int index);
    void RefreshCounters();
    /// The action for the selected card: worn, wear or buy.
    void ShowAction(const SD_CostumeInfo::RowData& row);

    /// A subscription that a copy of the component does not share.
    struct Watch {
        ScopedSubscription subscription;
        Watch() = default;
        Watch(const Watch&) {}
        Watch& operator=(const Watch&) {
            subscription.Reset();
            return *this;
        }
    };
    Watch candyWatch_;
    Watch ticketWatch_;
    bool gridReady_ = false;
};

}  // namespace plumvale
