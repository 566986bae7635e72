// The Artifact tab: the shown slot's level, costs, chance and bonus lines, and its making and
// enhancement.
#include "characters/CharacterArtifact.h"

#include <utility>

#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "gamedata/definitions/EnumText.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

using GoodsInfo::GoodsType;

// Drives the tab that makes and enhances a character's two artifacts. Set keeps the record and
// calls RefreshInfo, which has SetRequiredWealth choose the next step's costs and the buttons,
// then fills in the level, name, icon and bonus lines. SetRequiredWealth leaves the chosen costs
// in materials, and Enhance copies them when it sends its request, so choosing costs must come
// before enhancing. A successful reply pays that copy, raises the level in the record if the
// attempt worked, and redraws the tab while the same character is still shown.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Takes a component reference and switches the object that owns it; an unset reference is skipped.
template <class T>
void SetActive(const engine::Ref<T>& component, bool on) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(on);
}

// A missing button counts as inactive. The button's own flag is read, not whether its parents are
// active.
bool IsActive(const engine::Ref<ButtonDirecting>& button) {
    ButtonDirecting* b = button.Get();
    return b != nullptr && b->GetGameObject().ActiveSelf();
}

}  // namespace

void CharacterArtifact::Awake() {
    if (ItemIcon* icon = itemicon.Get()) icon->tooltip = false;
    listeners_.Add(toggle_fixenhance, *this, &CharacterArtifact::OnFixEnhanceValueChanged);
    // A selector's position in slotToggles is its slot number, so the order of the list matters.
    // An empty entry is skipped without shifting the numbers of those after it.
    for (std::size_t slot = 0; slot < slotToggles.size(); ++slot) {
        engine::Toggle* selector = slotToggles[slot].Get();
        if (selector == nullptr) continue;
        engine::Ref<CharacterArtifact> self(this);
        const auto index = static_cast<std::int32_t>(slot);
        // Switching from one slot to the other can notify both toggles; acting only on the one
        // turned on gives a single redraw, for the new slot.
        selector->onValueChanged.Add([self, index](bool on) {
            if (CharacterArtifact* tab = self.Get(); tab != nullptr && on) tab->StatArtifactValueChanged(index);
        });
    }
}

// Only the guaranteed option's listener was added through listeners_. The slot selectors'
// callbacks are not in it; they look the tab up through their own reference on each call.
void CharacterArtifact::OnDestroy() { listeners_.Clear(); }

void CharacterArtifact::Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
                            GrowthEffectCallback effect) {
    Open();
    curIndex = 0;
    Keep(std::move(character), std::move(max), std::move(effect));
    // The selector is set without notifying, so StatArtifactValueChanged does not run here; the
    // RefreshInfo below draws the tab once, whether or not the toggle was already on.
    if (engine::Toggle* first = toggle.Get()) first->SetIsOnWithoutNotify(true);
    RefreshInfo();
}

void CharacterArtifact::StatArtifactValueChanged(std::int32_t slot) {
    curIndex = slot;
    RefreshInfo();
}

// The option changes the costs and chance but not the artifact's name, level or bonus lines, so
// only the cost part is redone. The new state is read through FixedOption, not from the argument.
void CharacterArtifact::OnFixEnhanceValueChanged(bool) {
    const CharacterDatas::CharacterInfo* info = curData != nullptr ? curData->infodata() : nullptr;
    const CharacterDatas::ArtifactInfo* artifactInfo = info != nullptr ? info->Get_ArtifactInfo(curIndex) : nullptr;
    if (artifactInfo == nullptr) return;
    SetRequiredWealth(*artifactInfo);
    Relayout();
}

bool CharacterArtifact::FixedOption() const {
    const engine::Toggle* option = toggle_fixenhance.Get();
    return option != nullptr && option->IsOn();
}

// Also gives -1 when there is no record or the slot lies outside its artifact list, so callers
// handle those cases as an artifact not made.
std::int32_t CharacterArtifact::Level() const {
    if (curData == nullptr || curIndex < 0 || static_cast<std::size_t>(curIndex) >= curData->artifactinfo.size()) {
        return -1;
    }
    return curData->artifactinfo[static_cast<std::size_t>(curIndex)];
}

void CharacterArtifact::RefreshInfo() {
    if (curData == nullptr) return;
    const CharacterDatas::CharacterInfo* info = curData->infodata();
    const CharacterDatas::ArtifactInfo* artifactInfo = info != nullptr ? info->Get_ArtifactInfo(curIndex) : nullptr;
    if (artifactInfo == nullptr) {
        PrintLog::LogError("[CharacterArtifact] " + curData->id + " has no artifact row of slot " +
                           std::to_string(curIndex));
        return;
    }
    // Done before the artifact data is looked up, so costs and buttons are current even when that
    // row is missing and the method returns early.
    SetRequiredWealth(*artifactInfo);
    const std::int32_t level = Level();
    const auto steps = static_cast<std::int32_t>(artifactInfo->gradeinfo.size());
    if (engine::Text* t = text_level.Get()) {
        t->text = level < 0 ? Tr("UI_Lobby/Artifact_Level0")
                            : engine::Format(Tr("UI_Lobby/Level_CharacterManagement"), level);
    }
    engine::Ref<CharacterArtifact> self(this);
    // With 5 steps, levels 0 to 3 bind the enhance button, and level -1 binds the make button,
    // which sends type 0. The enhance callback reads the option when clicked, so toggling it needs
    // no new binding: 0 is guaranteed, 1 is by chance.
    if (level >= 0 && level < steps - 1) {
        if (ButtonDirecting* b = btn_Reinforce.Get()) {
            b->AddListener([self] {
                if (CharacterArtifact* tab = self.Get()) tab->Enhance(tab->FixedOption() ? 0 : 1);
            });
        }
    } else if (ButtonDirecting* b = btn_Make.Get()) {
        b->AddListener([self] {
            if (CharacterArtifact* tab = self.Get()) tab->Enhance(0);
        });
    }
    GameDataManager* data = GameDataManager::Instance();
    const SD_ArtifactInfo::RowData* row = data != nullptr ? data->Get_ArtifactData(artifactInfo->id) : nullptr;
    if (row == nullptr) {
        PrintLog::LogError("[CharacterArtifact] no artifact data " + artifactInfo->id);
        return;
    }
    if (engine::Text* t = text_name.Get()) t->text = Tr(row->Name());
    if (engine::Text* t = text_desc.Get()) t->text = Tr(row->Desc());
    if (ItemIcon* icon = itemicon.Get()) {
        icon->Set(row->Icon(), level);
        if (engine::Image* picture = icon->img_icon.Get()) picture->material = level < 0 ? grayscale : std::string();
    }
    // Slot 1 is the skill artifact and takes its lines from the skill description; the other slot
    // uses the stat description.
    const std::vector<std::string> lines =
        curIndex == 1 ? curData->Get_ArtifactSkillDesc(-10) : curData->Get_ArtifactStatDesc(-10);
    // Text fields beyond the last line are emptied, so nothing from a slot with more lines stays
    // visible. Lines beyond the last field are not shown.
    for (std::size_t i = 0; i < text_options.size(); ++i) {
        if (engine::Text* t = text_options[i].Get()) t->text = i < lines.size() ? lines[i] : std::string();
    }
}

void CharacterArtifact::SetRequiredWealth(const CharacterDatas::ArtifactInfo& info) {
    const std::int32_t level = Level();
    const auto steps = static_cast<std::int32_t>(info.gradeinfo.size());
    // With 5 steps the cap is level 4. An artifact without steps also ends here, since -1 >= 0 -
    // 1, which keeps the lookup of the next step below from reading an empty list.
    if (level >= steps - 1) {
        SetActive(obj_confirmReinforce, false);
        SetActive(obj_detail, false);
        ShowMax(true);
        return;
    }
    ShowMax(false);
    const bool making = level < 0;
    SetActive(btn_Make, making);
    SetActive(btn_Reinforce, !making);
    SetActive(toggle_fixenhance, !making);
    SetActive(obj_detail, !making);

    // Entry level + 1 holds the costs of reaching the next level: making (level -1) uses entry 0,
    // and going from level 3 to 4 uses entry 4. The cap test above keeps this index below the step
    // count.
    const CharacterDatas::ArtifactGradeInfo& step = info.gradeinfo[static_cast<std::size_t>(level + 1)];
    // Making takes the guaranteed costs whatever the option says, matching the type 0 that the
    // make button sends.
    if (FixedOption() || making) {
        materials = step.fix_materials;
        if (engine::Text* t = text_probability.Get()) t->text = "100%";
        if (!making) SetActive(obj_confirmReinforce, true);
    } else {
        materials = step.prob_materials;
        // The chance is stored as a fraction of 1, so 0.25 is shown as 25%.
        if (engine::Text* t = text_probability.Get()) t->text = engine::Format("{0:###.#}%", step.probability * 100.0f);
    }

    // The two cost lines show different goods for making and for enhancing. The gold of an
    // enhancement is not among them; it is written on the button further down.
    const std::array<GoodsType, 2> shown = making ? std::array{GoodsType::ArtifactSeal, GoodsType::Gold}
                                                  : std::array{GoodsType::EnhanceStone, GoodsType::HighEnhanceStone};
    const std::size_t spriteIndex = making ? 0 : 1;
    const std::array<engine::Ref<engine::Text>*, 2> names = {&text_typename1, &text_typename2};
    const std::array<engine::Ref<engine::Text>*, 2> counts = {&text_type1, &text_type2};
    const std::array<engine::Ref<engine::Image>*, 2> icons = {&img_type1, &img_type2};
    const std::array<const std::vector<engine::SpritePtr>*, 2> sprites = {&sprites1, &sprites2};
    UserDataManager& user = UserDataManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    bool affordable = true;
    for (std::size_t line = 0; line < shown.size(); ++line) {
        std::int64_t amount = 0;
        bool listed = false;
        // Costs are matched by goods type, so their order does not matter for these two lines, and
        // the first match is used. A type that is not listed is logged and shown as 0.
        for (const CharacterDatas::MaterialInfo& entry : materials) {
            if (entry.GoodsType() == shown[line]) {
                amount = entry.Qty;
                listed = true;
                break;
            }
        }
        if (!listed) {
            PrintLog::LogError("[CharacterArtifact] step " + std::to_string(level + 1) + " of " + info.id +
                               " lists no " + MemberName(shown[line]) + "; 0 is shown");
        }
        const SD_WealthInfo::RowData* wealth = data != nullptr ? data->Get_WealthInfo(shown[line]) : nullptr;
        if (engine::Text* t = names[line]->Get()) t->text = wealth != nullptr ? Tr(wealth->Name()) : std::string();
        if (engine::Image* icon = icons[line]->Get(); icon != nullptr && spriteIndex < sprites[line]->size()) {
            icon->sprite = (*sprites[line])[spriteIndex];
        }
        const std::int64_t held = user.Get_CurrenyValue(shown[line]);
        if (engine::Text* t = counts[line]->Get()) t->text = HeldText(held, amount);
        // One short line is enough to disable the button: holding 30 of 20 and 5 of 10 leaves it
        // off.
        if (held < amount) affordable = false;
    }
    if (ButtonDirecting* b = making ? btn_Make.Get() : btn_Reinforce.Get()) b->SetInteractable(affordable);

    if (IsActive(btn_Reinforce)) {
        if (engine::Text* gold = text_reinforceGold.Get()) {
            if (materials.empty()) {
                PrintLog::LogError("[CharacterArtifact] step " + std::to_string(level + 1) + " of " + info.id +
                                   " has no costs; no gold is shown");
                gold->text.clear();
            } else {
                // The gold is taken by position, as the quantity of the last cost entry, so the
                // step data must list gold last.
                gold->text = engine::NumberFormat::Format(materials.back().Qty, "N0");
            }
        }
        // Runs after the gold text is set, because the fitter has to measure the new text.
        Relayout();
    }
}

// The fitter is looked up under the enhance button and kept in csf; while none is found, each call
// searches again.
void CharacterArtifact::Relayout() {
    if (csf.Get() == nullptr) {
        if (ButtonDirecting* b = btn_Reinforce.Get())
            csf = b->GetGameObject().GetComponentInChildren<engine::FitToContent>(true);
    }
    if (engine::FitToContent* fitter = csf.Get()) fitter->ApplyLayout();
}

// Sends the request for the shown slot, with type 0 for guaranteed and 1 for chance. The record,
// slot and costs are captured by value, because the player may pick another slot, option or
// character before the reply arrives.
void CharacterArtifact::Enhance(std::int32_t enhanceType) {
    if (curData == nullptr) return;
    pt::PtEnhanceArtifact request;
    request.set_character(curData->id);
    request.set_slot(curIndex);
    request.set_enhancetype(enhanceType);
    engine::Ref<CharacterArtifact> self(this);
    std::shared_ptr<CharacterSettingData> grown = curData;
    const std::int32_t slot = curIndex;
    // What the reply pays is what the tab showed when it was sent.
    std::vector<CharacterDatas::MaterialInfo> cost = materials;
    RestAPIRequest::Instance()->Req_CharacterEnhanceArtifact(
        request, [self, grown, slot, cost](const pt::PtBoolResp& reply) {
            // A request that did not succeed costs nothing and changes nothing. This differs from
            // a failed chance, which succeeds as a request but has a false value.
            if (reply.code() != pt::SUCCEED) return;
            CharacterArtifact* tab = self.Get();
            if (tab != nullptr && tab->itemicon.Get() != nullptr) {
                tab->PlayEffect(tab->itemicon->GetGameObject().GetTransform().Position(), reply.value(), false);
            }
            UserDataManager& user = UserDataManager::Instance();
            // Paid whether or not the chance worked, and even if the tab is gone. It comes before
            // RefreshInfo so that the held amounts and the button state are drawn from what is
            // left.
            for (const CharacterDatas::MaterialInfo& entry : cost) user.Pay_CurrencyValue(entry.GoodsType(), entry.Qty);
            if (reply.value() && static_cast<std::size_t>(slot) < grown->artifactinfo.size()) {
                // Making raises -1 to 0, and an enhancement from 2 gives 3.
                grown->artifactinfo[static_cast<std::size_t>(slot)] += 1;
                if (tab != nullptr) tab->RefreshHeader();
            }
            // Only the character is compared, not the slot: if the other slot is now shown, its
            // held amounts have changed too and need redrawing.
            if (tab != nullptr && tab->curData == grown) tab->RefreshInfo();
        });
}

// The popup gets the sprite and name as the tab shows them. Its callback holds the record and the
// artifact kind by value, so it keeps describing this artifact for any level asked for, even after
// the tab moves to another slot.
void CharacterArtifact::OnClickHelpIcon() {
    Popup_Help* help = helppopup.Get();
    if (help == nullptr || curData == nullptr) return;
    ItemIcon* icon = itemicon.Get();
    engine::Image* picture = icon != nullptr ? icon->img_icon.Get() : nullptr;
    engine::Text* name = text_name.Get();
    std::shared_ptr<CharacterSettingData> shown = curData;
    const bool skillArtifact = curIndex == 1;
    help->Set_Artifact(picture != nullptr ? picture->sprite : nullptr, name != nullptr ? name->text : std::string(),
                       Level(), [shown, skillArtifact](int level) {
                           return skillArtifact ? shown->Get_ArtifactSkillDesc(level)
                                                : shown->Get_ArtifactStatDesc(level);
                       });
}

// Points the clone's references at its own copies of the objects. A reference field added to the
// class needs a line here, or the clone may go on using the source's object.
void CharacterArtifact::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    toggle = map.Remap(toggle);
    for (auto& selector : slotToggles) selector = map.Remap(selector);
    itemicon = map.Remap(itemicon);
    text_name = map.Remap(text_name);
    text_level = map.Remap(text_level);
    text_desc = map.Remap(text_desc);
    for (auto& line : text_options) line = map.Remap(line);
    text_probability = map.Remap(text_probability);
    text_reinforceGold = map.Remap(text_reinforceGold);
    text_typename1 = map.Remap(text_typename1);
    text_typename2 = map.Remap(text_typename2);
    text_type1 = map.Remap(text_type1);
    text_type2 = map.Remap(text_type2);
    btn_Make = map.Remap(btn_Make);
    btn_Reinforce = map.Remap(btn_Reinforce);
    toggle_fixenhance = map.Remap(toggle_fixenhance);
    obj_detail = map.Remap(obj_detail);
    obj_confirmReinforce = map.Remap(obj_confirmReinforce);
    img_type1 = map.Remap(img_type1);
    img_type2 = map.Remap(img_type2);
    helppopup = map.Remap(helppopup);
    csf = map.Remap(csf);
    cb = map.Remap(cb);
    listeners_.Forget();
}

}  // namespace plumvale
