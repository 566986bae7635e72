// The character summary popup of party formation and its two pages.
#include "characters/UIPanel_CharacterSummaryInfo.h"

#include <utility>

#include "characters/CharacterBasicInfo.h"
#include "engine/core/CloneMap.h"

namespace plumvale {

// Drives a popup that shows one character at a time on a stat page or a skill page. Set stores the
// formation and opens the popup, then RefreshData fills the identity fields and shows the stat
// page; the arrows come back through RefreshData with another character of the same formation. The
// toggle handlers fill a page from curData before opening it, which is why RefreshData stores the
// character first.
void SummarySkillInfo::Set(const CharacterSettingData& character) {
    if (SkillDetailItem* item = activeskill.Get()) item->SetActiveSkill(character);
}

void SummarySkillInfo::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    activeskill = map.Remap(activeskill);
    passiveskil = map.Remap(passiveskil);
}

void UIPanel_CharacterSummaryInfo::Awake() {
    listeners_.Add(toggle_stat, *this, &UIPanel_CharacterSummaryInfo::OnStatValueChanged);
    listeners_.Add(toggle_skill, *this, &UIPanel_CharacterSummaryInfo::OnSkillValueChanged);
}

void UIPanel_CharacterSummaryInfo::OnDestroy() { listeners_.Clear(); }

void UIPanel_CharacterSummaryInfo::Set(std::shared_ptr<CharacterSettingData> entry, PartySettingManager& source) {
    // Stored before RefreshData runs, because that asks this formation for the character's index.
    partySettingMng = &source;
    Open();
    RefreshData(std::move(entry));
}

void UIPanel_CharacterSummaryInfo::RefreshData(std::shared_ptr<CharacterSettingData> character) {
    // A null character changes nothing, so an arrow step that finds nobody keeps the current one
    // on display.
    if (character == nullptr) return;
    curData = std::move(character);
    PartySettingManager* formation = partySettingMng.Get();
    curIndex = formation != nullptr ? formation->Get_IndexByCharacterData(curData) : -1;
    CharacterBasicInfo::FillIdentity(*curData, txt_name.Get(), txt_costume.Get(), img_jobicon.Get(), txt_job.Get(),
                                     img_tribeicon.Get(), txt_tribe.Get(), spine.Get());
    // Switched silently and followed by a direct call, so the stat page is refilled even when its
    // toggle was already on.
    if (engine::Toggle* page = toggle_stat.Get()) page->SetIsOnWithoutNotify(true);
    OnStatValueChanged(true);
}

void UIPanel_CharacterSummaryInfo::OnStatValueChanged(bool on) {
    SummaryStatInfo* page = statinfo.Get();
    if (page == nullptr) return;
    if (!on) {
        page->Close();
        return;
    }
    if (curData != nullptr) page->Set(*curData);
    page->Open();
    // The skill page's toggle went off without telling it.
    if (SummarySkillInfo* other = skillinfo.Get(); other != nullptr && other->IsOpen()) other->Close();
}

void UIPanel_CharacterSummaryInfo::OnSkillValueChanged(bool on) {
    SummarySkillInfo* page = skillinfo.Get();
    if (page == nullptr) return;
    if (!on) {
        page->Close();
        return;
    }
    if (curData != nullptr) page->Set(*curData);
    page->Open();
}

void UIPanel_CharacterSummaryInfo::OnClick_CharacterChange(std::int32_t step) {
    PartySettingManager* formation = partySettingMng.Get();
    if (formation == nullptr) return;
    // From index 4, step 1 asks for 5 and step -1 for 3; curIndex itself moves only in
    // RefreshData.
    RefreshData(formation->Get_CharacterBySortOrder(curIndex + step));
}

void UIPanel_CharacterSummaryInfo::Close() {
    if (SummaryStatInfo* page = statinfo.Get()) page->Close();
    if (SummarySkillInfo* page = skillinfo.Get()) page->Close();
    CanvasGroupControl::Close();
}

void UIPanel_CharacterSummaryInfo::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    txt_name = map.Remap(txt_name);
    txt_costume = map.Remap(txt_costume);
    img_jobicon = map.Remap(img_jobicon);
    txt_job = map.Remap(txt_job);
    img_tribeicon = map.Remap(img_tribeicon);
    txt_tribe = map.Remap(txt_tribe);
    statinfo = map.Remap(statinfo);
    skillinfo = map.Remap(skillinfo);
    toggle_stat = map.Remap(toggle_stat);
    toggle_skill = map.Remap(toggle_skill);
    spine = map.Remap(spine);
    partySettingMng = map.Remap(partySettingMng);
    // The copied listener records belong to the source panel's toggles, so the clone drops them;
    // Awake adds its own.
    listeners_.Forget();
}

}  // namespace plumvale
