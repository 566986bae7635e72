// The Skill tab, the skill card and the compact skill row.
#include "characters/CharacterSkill.h"

#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/CharacterSkillInfoItem.h"
#include "characters/SkillDetailItem.h"
#include "engine/core/CloneMap.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// Fills the Skill tab, the skill card and the compact row from a skill definition and a level,
// with shared helpers for the icon and level text. In the tab, Set keeps the character, fills the
// fields and opens; the button then sends an upgrade request. Gold and level change only when the
// reply reports success, after which the tab is filled again from the same record.
constexpr const char* kLevelTerm = "UI_Lobby/Level_CharacterManagement";

std::string LevelText(int level) {
    // Levels are stored from 0 and shown from 1: a stored 0 reads as 1, a stored 4 as 5.
    return engine::Format(CharacterGrowthTab::Tr(kLevelTerm), engine::NumberFormat::Format(level + 1, "N0"));
}

void LoadIcon(const std::string& address, const engine::Ref<engine::Image>& image) {
    if (engine::Image* target = image.Get()) AddressablesManager::Instance()->LoadAsset_Image(address, *target, true);
}

}  // namespace

void CharacterSkill::Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
                         GrowthEffectCallback effect) {
    Keep(std::move(character), std::move(max), std::move(effect));
    // Filled before opening, so the fade does not begin on the previous character's skill.
    OnClickActiveSkill();
    Open();
}

// Also runs after each upgrade, so it sets every part for both cases, below the cap and at it.
// Without a character or definition the tab keeps what it showed.
void CharacterSkill::OnClickActiveSkill() {
    if (curData == nullptr) return;
    const CharacterDatas::CharacterInfo* info = curData->infodata();
    if (info == nullptr) return;
    const CharacterDatas::SkillInfo& skillInfo = info->activeskillinfo;
    const int level = curData->activeskill_level;
    // The price at index `level` is the cost of going from `level` to level + 1.
    const std::int64_t price = skillInfo.Get_UpgradePrice(level);
    LoadIcon(skillInfo.Get_IconPath(), img_icon);
    if (engine::Text* t = txt_name.Get()) t->text = skillInfo.Get_Name();
    if (engine::Text* t = txt_level.Get()) t->text = LevelText(level);
    if (engine::Text* t = txt_desc.Get()) t->text = curData->GetCharacterActiveSkillDesc(level);
    // Cleared first, as the banner may still be on from a character at the cap.
    ShowMax(false);
    // With 5 prices, levels 0 to 3 can grow and 4 is the cap. The cast matters for an empty list:
    // 0 - 1 gives -1 as an int, so level 0 counts as capped, where an unsigned size would wrap to
    // a huge number.
    const bool belowCap = level < static_cast<int>(skillInfo.upgrade_price.size()) - 1;
    engine::GameObject* block = obj_detail.Get();
    if (belowCap) {
        if (block != nullptr) block->SetActive(true);
        if (ButtonDirecting* b = btn_reinforce.Get()) {
            // Gold equal to the price is enough. With less, the price stays visible and only the
            // button is disabled.
            b->SetInteractable(UserDataManager::Instance().Get_CurrenyValue(GoodsInfo::GoodsType::Gold) >= price);
        }
        if (engine::Text* t = txt_upgradeprice.Get()) t->text = engine::NumberFormat::Format(price, "N0");
    } else {
        if (block != nullptr) block->SetActive(false);
        ShowMax(true);
    }
    ButtonDirecting* b = btn_reinforce.Get();
    // Depends on the SetActive calls above: at the cap the block is hidden, and a button inside it
    // gets no listener or label.
    if (b != nullptr && b->GetGameObject().ActiveInHierarchy()) {
        engine::Ref<CharacterSkill> self(this);
        b->AddListener([self] {
            if (CharacterSkill* tab = self.Get()) tab->OnClick_ActiveSkillUpgrade();
        });
        if (engine::Text* label = b->GetGameObject().GetComponentInChildren<engine::Text>()) {
            label->text = Tr("UI_Lobby/TitleReinforceSkill");
        }
    }
}

// Asks the server for the next level and changes nothing locally until the reply arrives.
void CharacterSkill::OnClick_ActiveSkillUpgrade() {
    if (curData == nullptr) return;
    pt::PtEnhanceSkill request;
    request.set_character(curData->id);
    request.set_targetlevel(curData->activeskill_level + 1);
    engine::Ref<CharacterSkill> self(this);
    // The reply works on this record, not on curData, because the tab may show another character
    // by then. The shared pointer also keeps the record alive.
    std::shared_ptr<CharacterSettingData> grown = curData;
    RestAPIRequest::Instance()->Req_CharacterEnhanceSkill(request, [self, grown](const pt::PtResponse& reply) {
        if (reply.code() != pt::SUCCEED) return;
        CharacterSkill* tab = self.Get();
        const CharacterDatas::CharacterInfo* info = grown->infodata();
        if (tab != nullptr && tab->img_icon.Get() != nullptr) {
            tab->PlayEffect(tab->img_icon->GetGameObject().GetTransform().Position(), true, false);
        }
        // Read before the level is raised: going from 2 to 3 costs the price at 2, and reading it
        // later would charge the price at 3.
        const std::int64_t price =
            info != nullptr ? info->activeskillinfo.Get_UpgradePrice(grown->activeskill_level) : -1;
        UserDataManager::Instance().Pay_CurrencyValue(GoodsInfo::GoodsType::Gold, price);
        grown->activeskill_level += 1;
        // Gold and level are already updated at this point, so the growth counts even when the tab
        // is gone.
        if (tab == nullptr) return;
        // Refills only if the tab still shows the grown character. It comes after the payment and
        // the new level because the button and price are worked out from both.
        if (tab->curData == grown) {
            tab->OnClickActiveSkill();
            tab->Open();
        }
        tab->RefreshHeader();
    });
}

void CharacterSkill::OnClickHelpIcon() {
    Popup_Help* help = helppopup.Get();
    if (help == nullptr || curData == nullptr) return;
    engine::Image* icon = img_icon.Get();
    engine::Text* name = txt_name.Get();
    // The popup's description function keeps this record, so its texts stay with this character
    // even if the tab moves on to another.
    std::shared_ptr<CharacterSettingData> shown = curData;
    help->Set_AffinityAndSkill(icon != nullptr ? icon->sprite : nullptr, name != nullptr ? name->text : std::string(),
                               shown->activeskill_level,
                               [shown](int level) { return shown->GetCharacterActiveSkillDesc(level); });
}

// Includes the inherited cg and cb, which the clone must also have remapped.
void CharacterSkill::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    img_icon = map.Remap(img_icon);
    txt_name = map.Remap(txt_name);
    txt_level = map.Remap(txt_level);
    txt_desc = map.Remap(txt_desc);
    txt_upgradeprice = map.Remap(txt_upgradeprice);
    btn_reinforce = map.Remap(btn_reinforce);
    obj_detail = map.Remap(obj_detail);
    helppopup = map.Remap(helppopup);
    cb = map.Remap(cb);
}

// The description is passed in because the two callers differ: SetActiveSkill uses the character's
// own text for its level, Set the definition's general one.
void SkillDetailItem::Show(const CharacterDatas::SkillInfo& skill, int level, const std::string& description) {
    LoadIcon(skill.Get_IconPath(), img_icon);
    if (engine::Text* t = txt_level.Get()) t->text = LevelText(level);
    if (engine::Text* t = txt_name.Get()) t->text = skill.Get_Name();
    if (engine::Text* t = txt_desc.Get()) t->text = description;
}

void SkillDetailItem::SetActiveSkill(const CharacterSettingData& character) {
    const CharacterDatas::CharacterInfo* info = character.infodata();
    if (info == nullptr) return;
    Show(info->activeskillinfo, character.activeskill_level,
         character.GetCharacterActiveSkillDesc(character.activeskill_level));
}

void SkillDetailItem::Set(const CharacterDatas::SkillInfo& skill, int level) {
    Show(skill, level, skill.Get_Description());
}

void SkillDetailItem::OnCloned(const engine::CloneMap& map) {
    img_icon = map.Remap(img_icon);
    txt_level = map.Remap(txt_level);
    txt_name = map.Remap(txt_name);
    txt_desc = map.Remap(txt_desc);
}

void CharacterSkillInfoItem::Set(const CharacterDatas::SkillInfo& skill, int level, std::function<void()> callback) {
    curtype = std::move(callback);
    LoadIcon(skill.Get_IconPath(), img_icon);
    if (engine::Text* t = txt_name.Get()) t->text = skill.Get_Name();
    if (engine::Text* t = txt_level.Get()) t->text = LevelText(level);
    const std::int64_t price = skill.Get_UpgradePrice(level);
    if (engine::Text* t = txt_upgradeprice.Get()) {
        // The top level is told by the price here, not by the list's length as in the tab.
        t->text = price <= 0 ? CharacterGrowthTab::Tr("UI_Lobby/SkillMaxLevel")
                             : engine::Format(CharacterGrowthTab::Tr("UI_Lobby/SkillUpgradePrice"), price);
    }
}

// Without this, Set on a cloned row would write to the original's icon and texts.
void CharacterSkillInfoItem::OnCloned(const engine::CloneMap& map) {
    img_icon = map.Remap(img_icon);
    txt_name = map.Remap(txt_name);
    txt_upgradeprice = map.Remap(txt_upgradeprice);
    txt_level = map.Remap(txt_level);
}

}  // namespace plumvale
