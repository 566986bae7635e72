// CharacterSkill: the Skill tab: the active skill's icon, name, level and description, and its
// upgrade for the gold price of the next level.
#pragma once

#include "characters/CharacterGrowthTab.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ButtonDirecting.h"
#include "ui/Popup_Help.h"

namespace plumvale {

/// The highest level is the price list's length - 1: its last price is never charged.
/// Main thread only.
class CharacterSkill : public engine::Copyable<CharacterSkill, CharacterGrowthTab> {
public:
    static constexpr const char* kComponentName = "CharacterSkill";

    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::Text> txt_level;
    engine::Ref<engine::Text> txt_desc;
    engine::Ref<engine::Text> txt_upgradeprice;
    engine::Ref<ButtonDirecting> btn_reinforce;
    /// The price and button block.
    engine::Ref<engine::GameObject> obj_detail;
    engine::Ref<Popup_Help> helppopup;

    /// Keeps the callbacks given, fills the tab and opens it with a fade.
    void Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
             GrowthEffectCallback effect) override;
    /// Fills the tab from `curData`.
    void OnClickActiveSkill();
    /// Sends the upgrade to level + 1.
    void OnClick_ActiveSkillUpgrade();
    void OnClickHelpIcon();

    void Open() override { CanvasGroupControl::Open(); }
    void Close() override { CanvasGroupControl::Close(); }

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
