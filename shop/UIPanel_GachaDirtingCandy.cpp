// The star-candy draw presentation.
#include "shop/UIPanel_GachaDirtingCandy.h"

#include <string>
#include <utility>

#include "core/PrintLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

namespace {

// Plays a star-candy draw in two timed stages and credits its costume tickets once. Set fills the
// slots, adds the quantities up into pending_ and starts DropRoutine, which ends by offering the
// touch object; the tap runs ItemRoutine, which opens the slots one after another and then
// credits. pending_ holds the tickets not yet credited. Set and Close settle it too, so a
// presentation cut short loses none.
void Play(const engine::SoundClip& clip) {
    if (clip.data == nullptr) return;
    if (AudioFXManager* effects = AudioFXManager::Instance()) effects->PlayOneShot(clip, 0.0f);
}

void StopAndHide(const engine::Ref<engine::ParticleSystem>& particle) {
    if (particle.Get() == nullptr) return;
    particle->Stop();
    particle->GetGameObject().SetActive(false);
}

}  // namespace

void UIPanel_GachaDirtingCandy::Set(std::vector<GoodsInfo::Item> goods, std::vector<std::int32_t> qtys,
                                    std::function<void()> action) {
    // A one-more draw before the last one's items had all opened.
    StopAllRoutines();
    // Has to run before pending_ is overwritten below, or the tickets of the interrupted draw
    // would be lost.
    CreditTickets();

    StopAndHide(particle_drop);
    StopAndHide(particle_shake);
    Open();
    oneMore = std::move(action);
    if (image_starcandys.Get() != nullptr) image_starcandys->SetEnabled(false);
    if (content.Get() != nullptr) content->SetActive(false);
    if (image_bbg.Get() != nullptr) image_bbg->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    if (obj_touch.Get() != nullptr) obj_touch->SetActive(false);
    x = 0.0f;
    y = 0.0f;
    qty = 0;

    shown_ = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        GachaStarCandyItem* slot = items[i].Get();
        if (slot == nullptr) continue;
        const bool shown = i < goods.size();
        slot->GetGameObject().SetActive(shown);
        if (!shown) continue;
        slot->Set(goods[i], i < qtys.size() ? qtys[i] : 0);
        // This is one past the last filled slot, not a count: with slots 0 and 2 filled and slot 1
        // unset it becomes 3, so the later loops still test each slot.
        shown_ = i + 1;
    }
    // Added up apart from the slots, so goods without a slot still count: 12 goods of 5 on 10
    // slots make 60, not 50.
    for (std::size_t i = 0; i < goods.size(); ++i) {
        if (i < qtys.size()) qty += qtys[i];
    }
    if (goods.size() > items.size()) {
        PrintLog::LogError("[UIPanel_GachaDirtingCandy] " + std::to_string(goods.size() - items.size()) +
                           " items beyond the slots are not shown");
    }
    pending_ = qty;
    StartRoutine(DropRoutine());
}

engine::Routine UIPanel_GachaDirtingCandy::DropRoutine() {
    if (particle_drop.Get() != nullptr) {
        particle_drop->GetGameObject().SetActive(true);
        particle_drop->Play();
    }
    Play(clip_stardown);
    co_await engine::WaitForSeconds(particleTerm);
    if (image_starcandys.Get() != nullptr) image_starcandys->SetEnabled(true);
    // Offered only after the drop's wait, so the items cannot be opened while it is still running.
    if (obj_touch.Get() != nullptr) obj_touch->SetActive(true);
}

void UIPanel_GachaDirtingCandy::Update() {
    if (!IsOpen()) return;
    const float step = engine::Time::DeltaTime() * BgAnimationSpeed;
    // Scrolls the background diagonally at a rate independent of the frame rate: at speed 0.1 a
    // frame of 0.02 seconds moves each axis by 0.002.
    x -= step;
    y += step;
    if (engine::RawImage* bg = image_bg.Get()) {
        bg->uvRect = {x, y, bg->uvRect.width, bg->uvRect.height};
    }
}

void UIPanel_GachaDirtingCandy::OnClickTouch() {
    // Hidden at once so that a second tap cannot start a second ItemRoutine.
    if (obj_touch.Get() != nullptr) obj_touch->SetActive(false);
    StartRoutine(ItemRoutine());
}

engine::Routine UIPanel_GachaDirtingCandy::ItemRoutine() {
    if (particle_shake.Get() != nullptr) {
        particle_shake->GetGameObject().SetActive(true);
        particle_shake->Play();
    }
    Play(clip_clickdirecting);
    co_await engine::WaitForSeconds(particleTerm2);
    if (content.Get() != nullptr) content->SetActive(true);
    if (image_bbg.Get() != nullptr) engine::UiTweens::Fade(*image_bbg, 1.0f, kOpenGapSeconds);
    co_await engine::WaitForSeconds(kOpenGapSeconds);
    for (std::size_t i = 0; i < shown_; ++i) {
        if (items[i].Get() == nullptr) continue;
        items[i]->PlayOpenCardAni();
        co_await engine::WaitForSeconds(kOpenGapSeconds);
    }
    // A separate pass, so the ticket animations start together after the last item has opened.
    for (std::size_t i = 0; i < shown_; ++i) {
        if (items[i].Get() != nullptr) items[i]->PlayCostumeTicketAni();
    }
    CreditTickets();
}

void UIPanel_GachaDirtingCandy::CreditTickets() {
    if (pending_ <= 0) return;
    const std::int32_t tickets = pending_;
    // Cleared before the credit, so a further call finds nothing left to add.
    pending_ = 0;
    UserDataManager::Instance().Add_CurrencyValue(GoodsInfo::GoodsType::CostumeTicket, tickets);
}

void UIPanel_GachaDirtingCandy::SetOneMoreQty(std::int64_t price) {
    if (text_qty.Get() != nullptr) text_qty->text = engine::NumberFormat::Format(price, "N0");
    if (btn_onemore.Get() == nullptr) return;
    if (onemoreCSF.Get() == nullptr) onemoreCSF = btn_onemore->GetComponentInChildren<engine::FitToContent>(true);
    if (auto* rect = btn_onemore->GetComponent<engine::RectTransform>()) engine::Layout::RebuildNow(*rect);
}

void UIPanel_GachaDirtingCandy::OnButtonOneMore() {
    if (oneMore) oneMore();
}

void UIPanel_GachaDirtingCandy::Close() {
    StopAllRoutines();
    // Stopping the routines may have ended ItemRoutine before its credit, so what is still owed is
    // added here.
    CreditTickets();
    CanvasGroupControl::Close();
    StopAndHide(particle_drop);
    StopAndHide(particle_shake);
    for (auto& slot : items) {
        if (slot.Get() != nullptr) slot->GetGameObject().SetActive(false);
    }
}

void UIPanel_GachaDirtingCandy::OnCloned(const engine::CloneMap&) {
    oneMore = nullptr;
    onemoreCSF = {};
    // The source still owes these tickets; a clone that kept the amount would credit them a second
    // time.
    pending_ = 0;
    shown_ = 0;
}

}  // namespace plumvale
