// The Friendship tab and its gift slots.
#include "characters/CharacterAffinity.h"

#include <utility>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/Popup_ItemToolTip.h"

namespace plumvale {
namespace {

/// The icon of gift row `id`; none for a missing row.
engine::SpritePtr GiftIcon(const std::string& id) {
    // The row is needed first because it supplies the address of the icon. A missing data manager
    // is treated like a missing row.
    GameDataManager* data = GameDataManager::Instance();
    const SD_GiftInfo::RowData* row = data != nullptr ? data->Get_GiftInfo(id) : nullptr;
    if (row == nullptr) return nullptr;
    return AddressablesManager::Instance()->LoadAsset<engine::Sprite>(row->Icon());
}

// A reference that resolves to nothing is skipped, so callers need not check which objects are
// set.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// Redraws the whole tab from curData, which Keep must have stored first. OnClick_AffinityUp calls
// it again after a successful upgrade. Without a character it returns early and the tab is not
// opened.
void CharacterAffinity::Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
                            GrowthEffectCallback effect) {
    Keep(std::move(character), std::move(max), std::move(effect));
    if (curData == nullptr) return;
    const CharacterDatas::CharacterInfo* info = curData->infodata();
    // A character without an info row counts as having no steps, which sends it to the cap branch
    // below.
    const std::size_t steps = info != nullptr ? info->giftinfo.size() : 0;
    const std::int32_t level = curData->affinity_level;
    // Levels are stored from zero and shown from one: affinity_level 0 reads as 1.
    if (engine::Text* t = text_level.Get())
        t->text = engine::Format(Tr("UI_Lobby/Level_CharacterManagement"), level + 1);
    // Hides every slot first; GiftItem::Set shows again the ones the step needs. A step with two
    // gifts shown after one with three would otherwise keep the old third slot.
    for (const auto& slot : giftItems) {
        if (GiftItem* item = slot.Get()) item->GetGameObject().SetActive(false);
    }
    engine::Image* icon = image_affinityIcon.Get();
    // The level is the index of the next step to pay for. With five steps, levels 0 to 4 have one
    // and level 5 is the cap. The test for a negative level comes first, so the cast sees only
    // values from zero up.
    if (level < 0 || static_cast<std::size_t>(level) >= steps) {
        ShowMax(true);
        SetActive(obj_detail, false);
        SetActive(obj_materials, false);
        // The cap's icon is the last step's; a character without steps shows none.
        if (icon != nullptr) icon->sprite = steps > 0 ? GiftIcon(info->giftinfo.back().id) : nullptr;
    } else {
        ShowMax(false);
        SetActive(obj_detail, true);
        SetActive(obj_materials, true);
        const CharacterDatas::GiftInfo& step = info->giftinfo[static_cast<std::size_t>(level)];
        if (icon != nullptr) icon->sprite = GiftIcon(step.id);
        // Starts true, so a step that lists no gifts leaves the button enabled; one short gift is
        // enough to turn it off.
        bool enough = true;
        for (std::size_t j = 0; j < step.materials.size(); ++j) {
            // Gifts and slots pair up by index. A gift beyond the last slot is logged and blocks
            // the upgrade, since the player could not see what is asked: with three slots, j = 3
            // is reported as gift 4.
            GiftItem* item = j < giftItems.size() ? giftItems[j].Get() : nullptr;
            if (item == nullptr) {
                PrintLog::LogError("[CharacterAffinity] no gift slot for gift " + std::to_string(j + 1) + " of " +
                                   step.id);
                enough = false;
                continue;
            }
            item->Set(step.materials[j]);
            // Read only after Set, which works out full for this gift; before it the slot would
            // still hold the previous gift's answer.
            if (!item->full) enough = false;
        }
        if (ButtonDirecting* b = btn_affinityup.Get()) b->SetInteractable(enough);
    }
    if (engine::Text* t = text_desc.Get()) t->text = curData->Get_CharacterAffinityDesc(level);
    ButtonDirecting* b = btn_affinityup.Get();
    if (b != nullptr && b->GetGameObject().ActiveInHierarchy()) {
        // The listener holds a Ref instead of this and looks the tab up at click time, so a click
        // does nothing once the tab is gone.
        engine::Ref<CharacterAffinity> self(this);
        b->AddListener([self] {
            if (CharacterAffinity* tab = self.Get()) tab->OnClick_AffinityUp();
        });
        if (engine::Text* label = b->GetGameObject().GetComponentInChildren<engine::Text>()) {
            label->text = Tr("UI_Lobby/Affinity_LevelUp");
        }
    }
    Open();
}

// Asks the server first and changes nothing locally until it agrees. The reply handler then uses
// up the gifts, raises the level and redraws.
void CharacterAffinity::OnClick_AffinityUp() {
    if (curData == nullptr) return;
    pt::PtString request;
    request.set_value(curData->id);
    engine::Ref<CharacterAffinity> self(this);
    // Shared ownership keeps the character alive until the reply comes. The tab may have closed or
    // turned to another character by then, yet the upgrade must still land on the one that was
    // sent.
    std::shared_ptr<CharacterSettingData> grown = curData;
    RestAPIRequest::Instance()->Req_CharacterAffinityUpgrade(request, [self, grown](const pt::PtResponse& reply) {
        // Any other code leaves the level and the inventory as they were.
        if (reply.code() != pt::SUCCEED) return;
        CharacterAffinity* tab = self.Get();
        if (tab != nullptr && tab->image_affinityIcon.Get() != nullptr) {
            tab->PlayEffect(tab->image_affinityIcon->GetGameObject().GetTransform().Position(), true, false);
        }
        const CharacterDatas::CharacterInfo* info = grown->infodata();
        // Read before the level is raised, because the gifts paid belong to the step being left.
        // Level 2 uses up the materials of giftinfo[2] and then becomes 3; raising it first would
        // charge for the next step.
        const std::int32_t level = grown->affinity_level;
        if (info != nullptr && level >= 0 && static_cast<std::size_t>(level) < info->giftinfo.size()) {
            for (const CharacterDatas::MaterialInfo& gift : info->giftinfo[static_cast<std::size_t>(level)].materials) {
                UserDataManager::Instance().Use_MaterialItemQty(gift.Id, gift.Qty);
            }
        }
        grown->affinity_level += 1;
        // The player's data is up to date by now; what remains only concerns the display.
        if (tab == nullptr) return;
        // Redraws only if the tab still shows the upgraded character, so a late reply does not
        // switch the player back to it. The header is refreshed in either case.
        if (tab->curData == grown) tab->Set(grown, nullptr, nullptr);
        tab->RefreshHeader();
    });
}

void CharacterAffinity::OnClickHelpIcon() {
    Popup_Help* help = helppopup.Get();
    if (help == nullptr || curData == nullptr) return;
    const CharacterDatas::CharacterInfo* info = curData->infodata();
    const std::int32_t level = curData->affinity_level;
    // At the cap there is no step of the level: the last step's gift stands for it.
    engine::SpritePtr icon;
    if (info != nullptr && !info->giftinfo.empty()) {
        // Limits the level to a valid index: with five steps, 5 becomes 4 and -1 becomes 0. The
        // check for an empty list above keeps size() - 1 from wrapping around.
        const std::size_t step =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(level, 0)), info->giftinfo.size() - 1);
        icon = GiftIcon(info->giftinfo[step].id);
    }
    engine::Text* title = text_name.Get();
    // The popup's callback shares ownership of this character, so its descriptions stay available
    // and unchanged in subject even if the tab moves on to another one.
    std::shared_ptr<CharacterSettingData> shown = curData;
    help->Set_AffinityAndSkill(icon, title != nullptr ? title->text : std::string(), level,
                               [shown](int at) { return shown->Get_CharacterAffinityDesc(at); });
}

// Passes each object reference through the clone map so that a copied tab works on its own
// objects. A new reference field needs a line here as well.
void CharacterAffinity::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    text_name = map.Remap(text_name);
    text_level = map.Remap(text_level);
    text_desc = map.Remap(text_desc);
    image_affinityIcon = map.Remap(image_affinityIcon);
    for (auto& slot : giftItems) slot = map.Remap(slot);
    btn_affinityup = map.Remap(btn_affinityup);
    obj_materials = map.Remap(obj_materials);
    obj_detail = map.Remap(obj_detail);
    helppopup = map.Remap(helppopup);
    cb = map.Remap(cb);
}

// Fills in the tooltip's anchor from the icon only when none was assigned; OnPointerEvent shows no
// tooltip without it.
void GiftItem::Awake() {
    if (rt_img.Get() == nullptr && image_icon.Get() != nullptr) {
        rt_img = image_icon->GetGameObject().GetComponent<engine::RectTransform>();
    }
}

void GiftItem::Set(const CharacterDatas::MaterialInfo& material) {
    GetGameObject().SetActive(true);
    curQty = UserDataManager::Instance().Get_MaterialItemQty(material.Id);
    needQty = material.Qty;
    // The counts first: a gift whose row is missing never keeps another gift's counts.
    if (engine::Text* t = text_ownQty.Get()) t->text = CharacterGrowthTab::HeldText(curQty, needQty, true);
    // Holding exactly the needed number counts: 5 of 5 is full, 4 of 5 is not. Set before the row
    // lookup, so the tab gets a valid answer even when that lookup fails.
    full = curQty >= needQty;
    GameDataManager* data = GameDataManager::Instance();
    // Becomes null for a missing row, which also turns off the tooltip in OnPointerEvent.
    matdata = data != nullptr ? data->Get_MaterialItemInfo(material.Id) : nullptr;
    engine::Image* icon = image_icon.Get();
    if (matdata == nullptr) {
        PrintLog::LogError("[GiftItem] no material data " + material.Id);
        // Clears the picture, as the slot is reused and could still show an earlier gift.
        if (icon != nullptr) icon->sprite = nullptr;
        return;
    }
    if (icon != nullptr) AddressablesManager::Instance()->LoadAsset_Image(matdata->Icon(), *icon, false);
}

bool GiftItem::ReceivesPointer(engine::PointerEventType type) const {
    return type == engine::PointerEventType::Down || type == engine::PointerEventType::Up;
}

// The tooltip lasts as long as the press: Down opens it and Up closes it. The quantity shown is
// the one read by the last Set.
void GiftItem::OnPointerEvent(engine::PointerEvent& event) {
    if (event.type == engine::PointerEventType::Down) {
        engine::RectTransform* rect = rt_img.Get();
        if (matdata != nullptr && rect != nullptr) {
            Popup_ItemToolTip::Instance()->Set(*rect, matdata->Name(), matdata->Desc(), curQty);
        }
    } else if (event.type == engine::PointerEventType::Up) {
        // Asks IsShutDown before touching Instance, so a release that arrives during shutdown does
        // not reach for the popup.
        if (!Popup_ItemToolTip::IsShutDown()) Popup_ItemToolTip::Instance()->Close();
    }
}

// Only the object references are remapped; matdata points at a row of the static tables, not at a
// scene object.
void GiftItem::OnCloned(const engine::CloneMap& map) {
    image_icon = map.Remap(image_icon);
    rt_img = map.Remap(rt_img);
    text_ownQty = map.Remap(text_ownQty);
}

}  // namespace plumvale
