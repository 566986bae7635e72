// UIPanel_CharacterManagement: the character management screen: one owned character under its
// header, grown in five tabs (skill, friendship, stat, artifact, closet), stepped through the
// roster with two arrows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterAffinity.h"
#include "characters/CharacterArtifact.h"
#include "characters/CharacterBasicInfo.h"
#include "characters/CharacterCostume.h"
#include "characters/CharacterGrowthTab.h"
#include "characters/CharacterSkill.h"
#include "characters/CharacterStat.h"
#include "characters/Popup_ReinforceEffect.h"
#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "ui/ToggleListeners.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A stack panel. The header and the open tab always show `curData`, the roster's own record.
/// Main thread only.
class UIPanel_CharacterManagement : public engine::Copyable<UIPanel_CharacterManagement, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_CharacterManagement";

    /// A tab's set-up, as `refreshAction` keeps it.
    using TabSetUp =
        std::function<void(std::shared_ptr<CharacterSettingData>, MaxBannerCallback, GrowthEffectCallback)>;

    engine::Ref<CharacterSkill> skill;
    engine::Ref<CharacterStat> stat;
    engine::Ref<CharacterArtifact> artifact;
    engine::Ref<CharacterCostume> costume;
    engine::Ref<CharacterAffinity> affinity;
    /// The Skill tab's toggle, switched on by `Set`.
    engine::Ref<engine::Toggle> toggle;
    /// The five tab toggles: Skill, Friendship, Stat, Artifact, Closet; each change reaches the
    /// tab's handler with the new state.
    std::vector<engine::Ref<engine::Toggle>> tabs;
    engine::Ref<CharacterBasicInfo> characterBasicInfo;
    /// The header and the tabs' common frame; hidden while the Closet is open.
    engine::Ref<engine::GameObject> baseFormPanel;
    /// The maximum-reached banner.
    engine::Ref<engine::GameObject> obj_max;
    /// Found in the scene on first use.
    engine::Ref<Popup_ReinforceEffect> popupEffect;
    /// The open tab's set-up; none before `Set` and after `Close`.
    TabSetUp refreshAction;
    std::shared_ptr<CharacterSettingData> curData;

    /// Opens on the owned character `id` with the Skill tab; an id the roster lacks logs and
    /// opens nothing. The id leaves `new_characters`.
    void Set(std::string_view id);

    void OnSkillValueChanged(bool on);
    void OnFriendshipValueChanged(bool on);
    void OnStatValueChanged(bool on);
    void OnArtifactValueChanged(bool on);
    void OnClosetValueChanged(bool on);

    void ShowMaxBanner(bool on);
    /// The growth effect at world `position`.
    virtual void PlayEffect(engine::Vector3 position, bool success, bool puzzle);
    /// The roster entry `step` places on from the shown one, wrapping at both ends; the open tab
    /// is set up again with it.
    void OnButtonChangeCharacter(std::int32_t step);
    void OnClickPrevious() { OnButtonChangeCharacter(-1); }
    void OnClickNext() { OnButtonChangeCharacter(1); }

    /// Forgets the character and the open tab, then the stack close.
    void Close() override;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The open tab's set-up with this screen's callbacks.
    void SetUpTab(CharacterGrowthTab* tab);
    void Refresh();
    MaxBannerCallback MaxCallback();
    GrowthEffectCallback EffectCallback();

    ToggleListeners tabListeners_;
};

}  // namespace plumvale
