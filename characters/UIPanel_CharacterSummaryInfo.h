// UIPanel_CharacterSummaryInfo: the read-only character summary of party formation, opened by a
// long press on a grid card: a stat page and an active-skill page, with arrows along the grid.
#pragma once

#include <cstdint>
#include <memory>

#include "characters/ICharacterSummaryInfo.h"
#include "characters/PartySettingManager.h"
#include "characters/SummarySkillInfo.h"
#include "characters/SummaryStatInfo.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/CanvasGroupControl.h"
#include "ui/SpineUI.h"
#include "ui/ToggleListeners.h"

namespace plumvale {

/// Not a stack panel. The arrows stop at the ends of the formation's grid list. Main thread only.
class UIPanel_CharacterSummaryInfo : public engine::Copyable<UIPanel_CharacterSummaryInfo, CanvasGroupControl>,
                                     public ICharacterSummaryInfo {
public:
    static constexpr const char* kComponentName = "UIPanel_CharacterSummaryInfo";

    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::Text> txt_costume;
    engine::Ref<engine::Image> img_jobicon;
    engine::Ref<engine::Text> txt_job;
    engine::Ref<engine::Image> img_tribeicon;
    engine::Ref<engine::Text> txt_tribe;
    engine::Ref<SummaryStatInfo> statinfo;
    engine::Ref<SummarySkillInfo> skillinfo;
    engine::Ref<engine::Toggle> toggle_stat;
    /// The skill page's toggle.
    engine::Ref<engine::Toggle> toggle_skill;
    engine::Ref<SpineUI> spine;
    engine::Ref<PartySettingManager> partySettingMng;
    std::shared_ptr<CharacterSettingData> curData;
    /// Position of `curData` in the formation's grid list; -1 for none.
    std::int32_t curIndex = -1;

    void Set(std::shared_ptr<CharacterSettingData> entry, PartySettingManager& source) override;
    void RefreshData(std::shared_ptr<CharacterSettingData> character);
    void OnStatValueChanged(bool on);
    void OnSkillValueChanged(bool on);
    void OnClick_CharacterChange(std::int32_t step);
    void OnClickPrevious() { OnClick_CharacterChange(-1); }
    void OnClickNext() { OnClick_CharacterChange(1); }
    /// Closes both pages, then itself.
    void Close() override;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ToggleListeners listeners_;
};

}  // namespace plumvale
