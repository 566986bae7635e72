// One item slot of the star-candy draw.
#include "shop/GachaStarCandyItem.h"

#include <string>

#include "core/PrintLog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Axis.h"
#include "engine/tween/Tweens.h"
#include "gamedata/tables/GameDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

namespace {

// Runs one slot through closed, open and, for an already owned costume, turned into tickets. Set
// comes first: it stores the goods, brings both icons back to their starting scales and decides
// whether the slot may turn. PlayOpenCardAni then scales the item up and starts the effects by
// grade once that scale completes. PlayCostumeTicketAni swaps the two icons along x and does
// nothing unless Set raised the ticket flag. Missing icons and effects are skipped, so a partly
// wired slot still works.
void Hide(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect.Get() != nullptr) effect->GetGameObject().SetActive(false);
}

void ShowAndPlay(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect.Get() == nullptr) return;
    // Set leaves the effect's object inactive, so it is switched on before playing.
    effect->GetGameObject().SetActive(true);
    effect->Play();
}

void SetScale(ItemIcon* icon, engine::Vector3 scale) {
    if (icon != nullptr) icon->GetGameObject().GetTransform().SetLocalScale(scale);
}

}  // namespace

std::int32_t GachaStarCandyItem::GradeOf(const GoodsInfo::Item& goods) {
    const GameDataManager* tables = GameDataManager::Instance();
    // Without loaded tables the grade is 0 and nothing is logged.
    if (tables == nullptr) return 0;
    const auto kind = static_cast<std::int32_t>(goods.type);
    const char* missing = nullptr;
    if (kind >= 0 && kind <= static_cast<std::int32_t>(GoodsInfo::GoodsType::StaminaPoint)) {
        if (const auto* row = tables->Get_WealthInfo(goods.type)) return row->Grade();
        missing = "wealth";
    } else if (goods.type == GoodsInfo::GoodsType::Costume) {
        if (const auto* row = tables->Get_CostumeInfoById(goods.id)) return row->Grade();
        missing = "costume";
    } else if (goods.type == GoodsInfo::GoodsType::Background) {
        if (const auto* row = tables->Get_BackgroundInfoByID(goods.id)) return row->Grade();
        missing = "background";
    } else if (goods.type == GoodsInfo::GoodsType::Material) {
        if (const auto* row = tables->Get_MaterialItemInfo(goods.id)) return row->Grade();
        missing = "material";
    } else if (goods.type == GoodsInfo::GoodsType::CharacterPiece) {
        if (const auto* row = tables->Get_CharacterPieceInfo(goods.id)) return row->Grade();
        missing = "character piece";
    } else {
        return 0;
    }
    // Reached only when a lookup failed, so `missing` has been set; unsupported kinds returned
    // above.
    PrintLog::LogError(std::string("[GachaStarCandyItem] no ") + missing + " row for " + goods.id + "; grade 0");
    return 0;
}

void GachaStarCandyItem::Set(const GoodsInfo::Item& goods, std::int64_t tickets) {
    Hide(fx);
    Hide(fx_ssr);
    curitem = goods;
    if (ItemIcon* icon = item.Get()) {
        // A scale still running from the previous draw would go on writing over the closed scale
        // set below.
        engine::Tweens::Kill(icon->GetGameObject());
        icon->Set(goods);
        SetScale(icon, {0.0f, 0.0f, 0.0f});
    }
    if (ItemIcon* icon = costumeticket.Get()) {
        engine::Tweens::Kill(icon->GetGameObject());
        // Only x starts at 0, because the turn animates x alone; y and z must already be 1.
        SetScale(icon, {0.0f, 1.0f, 1.0f});
    }
    // Cleared first so a reused slot does not keep the last draw's turn. It becomes true only with
    // a positive quantity and an icon to show it, while `qty` keeps the quantity either way.
    ticket = false;
    qty = tickets;
    if (tickets > 0 && costumeticket.Get() != nullptr) {
        costumeticket->Set(GoodsInfo::Item(GoodsInfo::GoodsType::CostumeTicket, tickets));
        ticket = true;
    }
}

void GachaStarCandyItem::PlayOpenCardAni() {
    // Read now and captured by value, so the effects match the item that was opened even if
    // `curitem` changes meanwhile.
    const std::int32_t grade = GradeOf(curitem);
    if (clip_item.data != nullptr) {
        if (AudioFXManager* effects = AudioFXManager::Instance()) effects->PlayOneShot(clip_item, 0.0f);
    }
    ItemIcon* icon = item.Get();
    // The sound has already played by here; without an icon there is no scale to complete, so no
    // effects follow.
    if (icon == nullptr) return;
    engine::Tween open = engine::Tweens::Scale(icon->GetGameObject(), 1.0f, time);
    if (!ease.Empty()) open.SetEase(ease);
    engine::Ref<GachaStarCandyItem> self(this);
    open.OnCompleted([self, grade] {
        GachaStarCandyItem* slot = self.Get();
        if (slot == nullptr) return;
        ShowAndPlay(slot->fx);
        // Grade 1 plays both effects; grade 2, or the fallback 0, plays `fx` alone.
        if (grade == 1) ShowAndPlay(slot->fx_ssr);
    });
}

void GachaStarCandyItem::PlayCostumeTicketAni() {
    if (!ticket) return;
    ItemIcon* tickets = costumeticket.Get();
    if (tickets != nullptr) {
        tickets->GetGameObject().SetActive(true);
        // Both scales are linear and equally long, so the icons cross: at 0.075 s a fully opened
        // item and the tickets are each at x 0.5.
        engine::Tweens::ScaleAxis(tickets->GetGameObject(), engine::Axis::X, 1.0f, kTicketTurnSeconds)
            .SetEase(engine::Ease::Linear);
    }
    if (ItemIcon* icon = item.Get()) {
        engine::Tweens::ScaleAxis(icon->GetGameObject(), engine::Axis::X, 0.0f, kTicketTurnSeconds)
            .SetEase(engine::Ease::Linear);
    }
}

void GachaStarCandyItem::OnDisable() {
    if (item.Get() != nullptr) item->Clear();
    if (costumeticket.Get() != nullptr) costumeticket->Clear();
}

}  // namespace plumvale
