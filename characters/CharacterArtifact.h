// CharacterArtifact: the Artifact tab: making and enhancing the character's stat artifact (slot 0)
// and skill artifact (slot 1), guaranteed or by chance.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "characters/CharacterGrowthTab.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FitToContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gamedata/definitions/ArtifactInfo.h"
#include "gamedata/definitions/MaterialInfo.h"
#include "ui/ButtonDirecting.h"
#include "ui/ItemIcon.h"
#include "ui/Popup_Help.h"
#include "ui/ToggleListeners.h"

namespace plumvale {

/// An artifact's level runs from -1 (not made) through 0 (made) to its step count - 1 (the cap).
/// The server decides a chance enhancement; its materials are spent either way. Main thread only.
class CharacterArtifact : public engine::Copyable<CharacterArtifact, CharacterGrowthTab> {
public:
    static constexpr const char* kComponentName = "CharacterArtifact";

    /// The slot-0 selector, switched on by `Set`.
    engine::Ref<engine::Toggle> toggle;
    /// The selectors of slots 0 and 1; switching one on shows its slot.
    std::vector<engine::Ref<engine::Toggle>> slotToggles;
    /// The shown slot, 0 or 1.
    std::int32_t curIndex = 0;
    engine::Ref<ItemIcon> itemicon;
    /// Material id of the grey look of an artifact not made.
    std::string grayscale;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Text> text_desc;
    std::vector<engine::Ref<engine::Text>> text_options;
    engine::Ref<engine::Text> text_probability;
    /// The gold of an enhancement, on its button.
    engine::Ref<engine::Text> text_reinforceGold;
    engine::Ref<engine::Text> text_typename1;
    engine::Ref<engine::Text> text_typename2;
    engine::Ref<engine::Text> text_type1;
    engine::Ref<engine::Text> text_type2;
    engine::Ref<ButtonDirecting> btn_Make;
    engine::Ref<ButtonDirecting> btn_Reinforce;
    /// The guaranteed option.
    engine::Ref<engine::Toggle> toggle_fixenhance;
    /// The probability and bonus block.
    engine::Ref<engine::GameObject> obj_detail;
    /// Shown while the guaranteed option is in use on a made artifact.
    engine::Ref<engine::GameObject> obj_confirmReinforce;
    /// The two cost lines' icons: index 0 for making, 1 for enhancing.
    std::vector<engine::SpritePtr> sprites1;
    std::vector<engine::SpritePtr> sprites2;
    engine::Ref<engine::Image> img_type1;
    engine::Ref<engine::Image> img_type2;
    engine::Ref<Popup_Help> helppopup;
    /// The layout fitter of the enhance button's label, found on first use.
    engine::Ref<engine::FitToContent> csf;
    /// The costs of the option last shown.
    std::vector<CharacterDatas::MaterialInfo> materials;

    /// Opens on slot 0 with a fade.
    void Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
             GrowthEffectCallback effect) override;
    void StatArtifactValueChanged(std::int32_t slot);
    void OnFixEnhanceValueChanged(bool on);
    void Refresh() { RefreshInfo(); }
    void OnClickHelpIcon();
    void RefreshInfo();

    /// The shown slot's level (-1 not made).
    std::int32_t Level() const;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool FixedOption() const;
    void SetRequiredWealth(const CharacterDatas::ArtifactInfo& info);
    void Enhance(std::int32_t enhanceType);
    void Relayout();

    ToggleListeners listeners_;
};

}  // namespace plumvale
