// The stamina bar, its countdown and the paid refill.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/StaminaProgressbar.h"
#include "lobby/StaminaTimer.h"
#include "lobby/UIPopup_FatigueRecovery.h"
#include "net/RestAPIRequest.h"
#include "player/DayRule.h"
#include "player/UserDataManager.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Keeps the player's stamina display and its refills in step with the server. A change of the
// player's stamina amount redraws the bar, which below the maximum starts a countdown from the
// stored charge time; the countdown's end requests the timed recharge, and the reply is written
// back to the player state, which redraws again. The popup buys a refill with diamonds and writes
// to that same state, so the bars follow it without a direct call. The charge time has to be
// stored before the amount, since the redraw set off by the amount reads it.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(DayRule::Now().time_since_epoch()).count();
}

/// "(mm:ss)" of whole minutes and seconds.
std::string Countdown(double remaining) {
    // Both parts are cut, not rounded: 450.9 seconds gives 7 minutes and 30 seconds, shown as
    // "(07:30)".
    const auto minutes = static_cast<std::int64_t>(remaining / 60.0);
    const auto seconds = static_cast<std::int64_t>(std::fmod(remaining, 60.0));
    return engine::Format("({0:00}:{1:00})", minutes, seconds);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.Get()) shown->text = std::move(value);
}

}  // namespace

// ---- StaminaTimer -------------------------------------------------------------------------------

void StaminaTimer::SetEmpty() {
    handle_.Stop();
    handle_.Reset();
    if (engine::Text* shown = text.Get()) {
        shown->text.clear();
        shown->GetGameObject().SetActive(false);
    }
}

void StaminaTimer::SetTimer(std::function<void()> onEnd) {
    engine::Text* shown = text.Get();
    if (shown != nullptr) {
        // SetEmpty deactivates the text's object, so it has to be active again before the check
        // below, which would otherwise refuse to start.
        shown->GetGameObject().SetActive(true);
        shown->text.clear();
    }
    const std::int64_t charged = UserDataManager::Instance().staminarechargetime.value();
    PrintLog::Log("[StaminaTimer] charged at " + std::to_string(charged));
    // The old countdown is stopped before the early return, so a hidden timer keeps no earlier
    // routine or callback running.
    handle_.Stop();
    handle_.Reset();
    if (shown == nullptr || !shown->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
    // Charge time, period and clock are all in milliseconds. A charge 150 s ago leaves (600000 -
    // 150000) / 1000 = 450 seconds; a charge more than ten minutes old gives a negative value,
    // which skips the loop in the routine.
    const double remaining = static_cast<double>(charged + kPeriodMs - NowMs()) / 1000.0;
    handle_ = StartRoutine(Countdown(remaining, std::move(onEnd)));
}

engine::Routine StaminaTimer::Countdown(double remaining, std::function<void()> onEnd) {
    while (remaining > 0.0) {
        // The namespace is spelled out because the plain name would find this member routine
        // instead of the formatting helper. From 2.5 the text shows 2, 1 and 0 seconds, and the
        // end comes after the third wait.
        SetText(text, plumvale::Countdown(remaining));
        co_await engine::WaitForSecondsRealtime(1.0f);
        remaining -= 1.0;
    }
    // Cleared before the callback, so a countdown started from inside it keeps the handle it
    // stores.
    handle_.Reset();
    if (onEnd) onEnd();
}

void StaminaTimer::OnCloned(const engine::CloneMap& map) {
    text = map.Remap(text);
    // The copied handle stands for the source's routine; it is dropped without a stop so that the
    // source goes on counting.
    handle_.Reset();
}

// ---- StaminaProgressbar -------------------------------------------------------------------------

void StaminaProgressbar::Awake() {
    subscriptions_.Add(UserDataManager::Instance().cur_staminapoint.Subscribe([this] { Set_StaminaValue(); }));
    // Draws the first state without waiting for a change of the amount.
    Set_StaminaValue();
}

void StaminaProgressbar::Set_StaminaValue() {
    const UserDataManager& user = UserDataManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    const std::int64_t max = data != nullptr ? data->Get_MaxStaminaValue(user.level.value()) : -1;
    const std::int64_t cur = user.cur_staminapoint.value();
    if (engine::Slider* slider = progress_fatigue.Get()) {
        // Divided as doubles, since integer division would show 30 of 120 as 0 instead of 0.25. A
        // maximum of zero or less, such as the -1 used without game data, shows a full bar.
        slider->SetValue(max > 0 ? static_cast<float>(static_cast<double>(cur) / static_cast<double>(max)) : 1.0f);
    }
    SetText(txt_fatigue, engine::Format("{0} / {1} ", cur, max));
    StaminaTimer* countdown = timer.Get();
    if (countdown == nullptr) return;
    if (cur < max) {
        engine::Ref<StaminaProgressbar> self(this);
        countdown->SetTimer([self] {
            if (StaminaProgressbar* bar = self.Get()) bar->RechargeSP();
        });
    } else {
        countdown->SetEmpty();
    }
}

void StaminaProgressbar::ApplyRecharge(const pt::PtStaminaResult& reply) {
    // A refusal or a reply without stamina leaves the player state untouched.
    if (reply.code() != pt::SUCCEED || !reply.has_stamina()) return;
    UserDataManager& user = UserDataManager::Instance();
    // The charge time first: the amount's change redraws the bars, which count from it.
    user.staminarechargetime.value(reply.stamina().chargedat());
    user.staminadata.rechargecount = reply.paidchargecount();
    user.cur_staminapoint.value(reply.stamina().amount());
}

void StaminaProgressbar::RechargeSP() {
    // A redraw while the recharge is out restarts an expired countdown: one request is enough.
    if (recharging_) return;
    recharging_ = true;
    engine::Ref<StaminaProgressbar> self(this);
    RestAPIRequest::Instance()->Req_RechargeSP(
        false,
        [self](const pt::PtStaminaResult& reply) {
            // Lowered before the reply is applied: the new amount redraws this bar, and a
            // countdown that has already run out there must be able to send the next request. The
            // reply is applied even if the bar is gone.
            if (StaminaProgressbar* bar = self.Get()) bar->recharging_ = false;
            ApplyRecharge(reply);
        },
        false, true);
}

void StaminaProgressbar::OnCloned(const engine::CloneMap& map) {
    progress_fatigue = map.Remap(progress_fatigue);
    txt_fatigue = map.Remap(txt_fatigue);
    timer = map.Remap(timer);
    // A pending reply lowers the flag of the bar that asked, so a clone that kept a raised flag
    // would never send its own recharge.
    recharging_ = false;
}

// ---- UIPopup_FatigueRecovery --------------------------------------------------------------------

void UIPopup_FatigueRecovery::Open() {
    const UserDataManager& user = UserDataManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    const int level = user.level.value();
    const std::int64_t paid = user.staminadata.rechargecount;
    const std::int64_t limit = data != nullptr ? data->Get_StaminaRechargeCount(level) : -1;
    const std::int64_t cur = user.cur_staminapoint.value();
    // A price past the list (-1) means no refill is left, as the limit does.
    const std::int32_t price =
        data != nullptr && paid >= 0 && paid < limit ? data->Get_DiaValueForStamina(level, static_cast<int>(paid)) : -1;
    // Without game data the limit is -1 and the price stays -1, so this return also guards the use
    // of the data pointer below.
    if (paid >= limit || cur >= kStaminaCeiling || price < 0) {
        lobby::QueueConfirm("MessageBox/Title_FatigueRecoveryOver", "MessageBox/Desc_FatigueRecoveryOver");
        if (IsOpen()) Close();
        return;
    }
    staminaCount = data->Get_MaxStaminaValue(level);
    diaCount = price;
    SetText(text_curSP, std::to_string(cur));
    // A refill adds one full maximum on top of the current amount, up to the ceiling: 30 with a
    // maximum of 100 previews 130 if the ceiling allows it. A negative maximum counts as 0.
    SetText(text_nextSP, std::to_string(std::min(cur + std::max<std::int64_t>(staminaCount, 0), kStaminaCeiling)));
    SetText(text_diaCount, std::to_string(diaCount));
    SetText(text_remain, engine::Format(lobby::Tr("UI_Lobby/SP_RecoveryRemainCount"), limit - paid));
    CanvasGroupControl::Open();
}

void UIPopup_FatigueRecovery::OnClickBuy() {
    UserDataManager& user = UserDataManager::Instance();
    if (user.diamond.value() < diaCount) {
        MessageBox::Instance()->AddSystemMessage(pt::NotEnoughWealth, nullptr);
        return;
    }
    engine::Ref<UIPopup_FatigueRecovery> self(this);
    // Copied so that the amount deducted is the one shown at the click, even if the popup is
    // reopened with another price before the reply.
    const std::int32_t price = diaCount;
    RestAPIRequest::Instance()->Req_RechargeSP(true, [self, price](const pt::PtStaminaResult& reply) {
        if (reply.code() != pt::SUCCEED) return;
        UserDataManager& player = UserDataManager::Instance();
        player.staminadata.rechargecount = reply.paidchargecount();
        if (reply.has_stamina()) player.cur_staminapoint.value(reply.stamina().amount());
        player.Pay_CurrencyValue(GoodsInfo::GoodsType::Diamond, price);
        if (UIPopup_FatigueRecovery* popup = self.Get()) popup->Close();
        lobby::QueueConfirm("MessageBox/Title_FatigueRecovery", "MessageBox/Desc_FatigueRecovery");
    });
}

void UIPopup_FatigueRecovery::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    text_curSP = map.Remap(text_curSP);
    text_nextSP = map.Remap(text_nextSP);
    text_diaCount = map.Remap(text_diaCount);
    text_remain = map.Remap(text_remain);
    btn_buy = map.Remap(btn_buy);
}

}  // namespace plumvale
