// The character management screen: opening on a character, the tab handlers, the roster arrows,
// the max banner and the growth effect.
#include "characters/UIPanel_CharacterManagement.h"

#include <algorithm>
#include <utility>

#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// Shows one owned character under a header and routes the tab toggles, the roster arrows and the
// growth effect. Switching a tab on stores its set-up in refreshAction and runs it with curData;
// switching it off closes that tab. Stepping through the roster replaces curData and runs the
// stored set-up again, so the open tab stays open. The callbacks handed to the tabs hold a
// reference and look the screen up again when called.
void ForgetNew(const std::string& id) {
    std::vector<std::string>& fresh = UserDataManager::Instance().new_characters;
    fresh.erase(std::remove(fresh.begin(), fresh.end(), id), fresh.end());
}

}  // namespace

void UIPanel_CharacterManagement::Awake() {
    UIPanel::Awake();
    using Handler = void (UIPanel_CharacterManagement::*)(bool);
    // Paired with `tabs` by position, so both must keep the same order: tabs[3] reaches
    // OnArtifactValueChanged. Toggles past the fifth get no handler.
    static constexpr Handler kHandlers[] = {
        &UIPanel_CharacterManagement::OnSkillValueChanged, &UIPanel_CharacterManagement::OnFriendshipValueChanged,
        &UIPanel_CharacterManagement::OnStatValueChanged, &UIPanel_CharacterManagement::OnArtifactValueChanged,
        &UIPanel_CharacterManagement::OnClosetValueChanged};
    for (std::size_t i = 0; i < tabs.size() && i < std::size(kHandlers); ++i)
        tabListeners_.Add(tabs[i], *this, kHandlers[i]);
}

void UIPanel_CharacterManagement::OnDestroy() { tabListeners_.Clear(); }

MaxBannerCallback UIPanel_CharacterManagement::MaxCallback() {
    engine::Ref<UIPanel_CharacterManagement> self(this);
    return [self](bool on) {
        if (UIPanel_CharacterManagement* screen = self.Get()) screen->ShowMaxBanner(on);
    };
}

GrowthEffectCallback UIPanel_CharacterManagement::EffectCallback() {
    engine::Ref<UIPanel_CharacterManagement> self(this);
    return [self](engine::Vector3 position, bool success, bool puzzle) {
        if (UIPanel_CharacterManagement* screen = self.Get()) screen->PlayEffect(position, success, puzzle);
    };
}

void UIPanel_CharacterManagement::Set(std::string_view id) {
    std::shared_ptr<CharacterSettingData> record = UserDataManager::Instance().Get_CharacterData(id);
    if (record == nullptr) {
        PrintLog::LogError("[UIPanel_CharacterManagement] character " + std::string(id) + " is not owned");
        return;
    }
    UIPanel::Open();
    ForgetNew(record->id);
    // Must come before the toggle is switched on, because the tab's set-up does nothing while
    // curData is null.
    curData = std::move(record);
    engine::Toggle* first = toggle.Get();
    // Switching the toggle on reaches OnSkillValueChanged through its listener. A toggle that is
    // already on would report no change, so the handler is then called directly.
    if (first != nullptr && !first->IsOn()) {
        first->SetIsOn(true);
    } else {
        OnSkillValueChanged(true);
    }
    if (CharacterBasicInfo* header = characterBasicInfo.Get()) header->Set(curData);
}

void UIPanel_CharacterManagement::SetUpTab(CharacterGrowthTab* tab) {
    if (tab == nullptr) return;
    engine::Ref<CharacterGrowthTab> kept(tab);
    // The character is a parameter and not captured, which lets the arrows run the same set-up
    // with another record.
    refreshAction = [kept](std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
                           GrowthEffectCallback effect) {
        if (CharacterGrowthTab* shown = kept.Get()) shown->Set(std::move(character), std::move(max), std::move(effect));
    };
    Refresh();
}

void UIPanel_CharacterManagement::Refresh() {
    if (refreshAction && curData != nullptr) refreshAction(curData, MaxCallback(), EffectCallback());
}

void UIPanel_CharacterManagement::OnSkillValueChanged(bool on) {
    if (on) {
        SetUpTab(skill.Get());
    } else if (CharacterSkill* tab = skill.Get()) {
        tab->Close();
    }
}

void UIPanel_CharacterManagement::OnFriendshipValueChanged(bool on) {
    if (on) {
        SetUpTab(affinity.Get());
    } else if (CharacterAffinity* tab = affinity.Get()) {
        tab->Close();
    }
}

void UIPanel_CharacterManagement::OnStatValueChanged(bool on) {
    if (on) {
        SetUpTab(stat.Get());
    } else if (CharacterStat* tab = stat.Get()) {
        tab->Close();
    }
}

void UIPanel_CharacterManagement::OnArtifactValueChanged(bool on) {
    if (on) {
        SetUpTab(artifact.Get());
    } else if (CharacterArtifact* tab = artifact.Get()) {
        tab->Close();
    }
}

void UIPanel_CharacterManagement::OnClosetValueChanged(bool on) {
    CharacterCostume* closet = costume.Get();
    if (on) {
        // The closet is given no banner callback, so a banner left by the previous tab has to be
        // hidden here.
        ShowMaxBanner(false);
        if (engine::GameObject* frame = baseFormPanel.Get()) frame->SetActive(false);
        engine::Ref<CharacterCostume> kept(closet);
        refreshAction = [kept](std::shared_ptr<CharacterSettingData> character, MaxBannerCallback,
                               GrowthEffectCallback) {
            if (CharacterCostume* shown = kept.Get()) shown->Set(std::move(character), nullptr, nullptr);
        };
        if (curData != nullptr && closet != nullptr) closet->Set(curData, nullptr, nullptr);
        return;
    }
    if (engine::GameObject* frame = baseFormPanel.Get()) frame->SetActive(true);
    if (closet != nullptr) closet->Close();
}

void UIPanel_CharacterManagement::ShowMaxBanner(bool on) {
    if (engine::GameObject* banner = obj_max.Get()) banner->SetActive(on);
}

void UIPanel_CharacterManagement::PlayEffect(engine::Vector3 position, bool success, bool puzzle) {
    // Searches again whenever the reference is empty; if no popup is found, the effect is skipped.
    if (popupEffect.Get() == nullptr)
        popupEffect = engine::Engine::Current().FindObjectOfType<Popup_ReinforceEffect>(true);
    if (Popup_ReinforceEffect* popup = popupEffect.Get()) popup->PlayEffect(position.x, position.y, success, puzzle);
}

void UIPanel_CharacterManagement::OnButtonChangeCharacter(std::int32_t step) {
    const UserDataManager::CharacterList& roster = UserDataManager::Instance().characters;
    if (roster.empty()) return;
    const auto found = std::find(roster.begin(), roster.end(), curData);
    const int n = static_cast<int>(roster.size());
    // With three entries, index 2 and step 1 give 3, which wraps to 0; index 0 and step -1 give
    // -1, which wraps to 2. A record not in the roster counts as -1, so next shows the first entry
    // and previous the last. Overshoot is not carried over: any index past the end becomes 0.
    int i = (found == roster.end() ? -1 : static_cast<int>(found - roster.begin())) + step;
    if (i > n - 1) i = 0;
    if (i < 0) i = n - 1;
    curData = roster[static_cast<std::size_t>(i)];
    ForgetNew(curData->id);
    if (CharacterBasicInfo* header = characterBasicInfo.Get()) header->Set(curData);
    Refresh();
}

void UIPanel_CharacterManagement::Close() {
    // Cleared before the stack close, so a tab switched on during it finds no character to set up.
    curData.reset();
    refreshAction = nullptr;
    UIPanel::Close();
}

void UIPanel_CharacterManagement::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    skill = map.Remap(skill);
    stat = map.Remap(stat);
    artifact = map.Remap(artifact);
    costume = map.Remap(costume);
    affinity = map.Remap(affinity);
    toggle = map.Remap(toggle);
    for (auto& tab : tabs) tab = map.Remap(tab);
    characterBasicInfo = map.Remap(characterBasicInfo);
    baseFormPanel = map.Remap(baseFormPanel);
    obj_max = map.Remap(obj_max);
    popupEffect = map.Remap(popupEffect);
    // Awake adds the copy's own listeners to its remapped tabs, so the record copied from the
    // source is dropped.
    tabListeners_.Forget();
}

}  // namespace plumvale
