// CharacterAffinity: the Friendship tab: the affinity level raised by giving the gifts of its step.
#pragma once

#include <string>
#include <vector>

#include "characters/CharacterGrowthTab.h"
#include "characters/GiftItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ButtonDirecting.h"
#include "ui/Popup_Help.h"

namespace plumvale {

/// Affinity runs from 0 to the number of gift steps (the cap); step A leads from level A to
/// A + 1 and is paid whole. Main thread only.
class CharacterAffinity : public engine::Copyable<CharacterAffinity, CharacterGrowthTab> {
public:
    static constexpr const char* kComponentName = "CharacterAffinity";

    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Text> text_desc;
    engine::Ref<engine::Image> image_affinityIcon;
    /// As many slots as the largest step has gifts.
    std::vector<engine::Ref<GiftItem>> giftItems;
    engine::Ref<ButtonDirecting> btn_affinityup;
    /// The gift slots' block and the button block.
    engine::Ref<engine::GameObject> obj_materials;
    engine::Ref<engine::GameObject> obj_detail;
    std::string grayscale;
    engine::Ref<Popup_Help> helppopup;

    void Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
             GrowthEffectCallback effect) override;
    void OnClick_AffinityUp();
    void OnClickHelpIcon();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
