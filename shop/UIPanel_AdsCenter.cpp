// The advertisement centre.
#include "shop/UIPanel_AdsCenter.h"

#include <chrono>

#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Wait.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Image.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/DayRule.h"
#include "player/UserDataManager.h"
#include "startup/AdmobManager.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Lets the player earn a limited number of advertisement rewards a day, with a cooldown between
// views. `Set` draws the steps and the button from the player's `adcenterdata`; a click then leads
// through the question, the advertisement and the reward request to `ResultSucceed`, which updates
// that record. The button is either on or, while views remain, turned on again by the single
// countdown. Clock values are in milliseconds, the cooldown `time` in seconds.
std::int64_t TrustedNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(DayRule::Now().time_since_epoch()).count();
}

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

}  // namespace

void UIPanel_AdsCenter::Set() {
    UIPanel::Open();
    AdCenterData& record = UserDataManager::Instance().adcenterdata;
    // The count belongs to one day. It is reset in the shared record itself, so the later checks
    // see the new day too.
    if (DayRule::IsEarlierDay(record.timestamp)) record.viewcount = 0;
    const GameDataManager* data = GameDataManager::Instance();
    const SD_AdCenterInfo::RowData* info = data != nullptr ? data->Get_AdCenterInfo() : nullptr;
    const std::vector<const GoodsInfo::GoodsData*> rewards =
        info != nullptr ? info->Get_RewardList() : std::vector<const GoodsInfo::GoodsData*>{};
    const GoodsInfo::GoodsData none;
    for (std::size_t i = 0; i < items.size(); ++i) {
        AdRewardItem* step = items[i].Get();
        if (step == nullptr) continue;
        // Steps are numbered from 1. A step beyond the reward list gets the empty goods, so it
        // does not keep an older reward.
        step->Set(static_cast<int>(i) + 1, i < rewards.size() && rewards[i] != nullptr ? *rewards[i] : none);
        // With a `viewcount` of 2, the steps at index 0 and 1 are marked as received.
        if (static_cast<std::int64_t>(i) < record.viewcount) step->Receive();
    }
    if (record.viewcount >= kViewsADay) {
        // Turning the button off does not end a countdown, and one left running would turn it on
        // again after the day's last view.
        StopTimer();
        SetButton(false);
        if (engine::Text* text = text_timer.Get()) text->text.clear();
        return;
    }
    if (info == nullptr) {
        PrintLog::LogWarning("The advertisement centre has no table row");
        SetButton(false);
        return;
    }
    // Must be set before `IsAbleAdReward` and `SetTimer`, which both compute with it.
    time = info->Timer();
    if (IsAbleAdReward()) {
        SetButton(true);
    } else {
        SetButton(false);
        SetTimer();
    }
}

void UIPanel_AdsCenter::SetButton(bool on) {
    engine::Button* button = btn_play.Get();
    auto* image = button != nullptr ? button->GetComponent<engine::Image>() : nullptr;
    if (on) {
        // Only switching on ends the countdown; switching off leaves it alone, so callers start or
        // stop it themselves.
        StopTimer();
        if (button != nullptr) button->interactable = true;
        if (image != nullptr) image->material.clear();
        if (engine::Text* text = text_timer.Get()) text->text.clear();
    } else {
        if (button != nullptr) button->interactable = false;
        if (image != nullptr) image->material = grayscale;
    }
}

bool UIPanel_AdsCenter::IsAbleAdReward() const {
    const AdCenterData& record = UserDataManager::Instance().adcenterdata;
    if (record.viewcount >= kViewsADay) return false;
    // Widened to 64 bits before the multiplication, which could overflow 32 bits. With a `time` of
    // 60, a view stamped 1000000 allows the next from 1060001 on.
    return TrustedNowMs() - record.timestamp > std::int64_t{time} * 1000;
}

void UIPanel_AdsCenter::SetTimer() {
    // Counts from the recorded last view, so reopening the panel continues the cooldown instead of
    // restarting it.
    StartTimer(UserDataManager::Instance().adcenterdata.timestamp + std::int64_t{time} * 1000);
}

// Counts a full cooldown from now, for use right after a reward.
void UIPanel_AdsCenter::SetTimerImediately() { StartTimer(TrustedNowMs() + std::int64_t{time} * 1000); }

void UIPanel_AdsCenter::StartTimer(std::int64_t endMs) {
    // Ends the running countdown first, so two never write the same text.
    StopTimer();
    coroutine_timer = StartRoutine(CoroutineTimer(endMs));
}

void UIPanel_AdsCenter::StopTimer() {
    if (coroutine_timer.IsRunning()) StopRoutine(coroutine_timer);
    coroutine_timer = {};
}

engine::Routine UIPanel_AdsCenter::CoroutineTimer(std::int64_t endMs) {
    const std::int64_t leftMs = endMs - TrustedNowMs();
    // Rounded up, so the button never turns on before the cooldown has passed.
    std::int64_t remaining = leftMs > 0 ? (leftMs + 999) / 1000 : 0;
    // The clock is read only once, above; from here each wait takes one second off. 125 remaining
    // seconds show as "(02:05)".
    while (remaining > 0) {
        if (engine::Text* text = text_timer.Get())
            text->text = engine::Format("({0:00}:{1:00})", remaining / 60, remaining % 60);
        co_await engine::WaitForSeconds(1.0f);
        --remaining;
    }
    // Cleared before the button is turned on, because `SetButton(true)` calls `StopTimer`, which
    // would otherwise stop this routine from within itself.
    coroutine_timer = {};
    SetButton(true);
}

void UIPanel_AdsCenter::OnClickShowAd() {
    MessageBox::MessageData question;
    question.type = eMessageBoxType::YesNo;
    question.title = Tr("MessageBox/Title_ShowAds");
    question.msg = Tr("MessageBox/Desc_ShowAds");
    engine::Ref<UIPanel_AdsCenter> self(this);
    // The answer may come after the panel is gone, so the reference is resolved only then.
    question.onResult = [self](bool yes) {
        if (UIPanel_AdsCenter* panel = self.Get()) panel->OnResult(yes);
    };
    MessageBox::Instance()->AddMessage(std::move(question));
}

void UIPanel_AdsCenter::OnResult(bool yes) {
    if (yes) StartAd();
}

void UIPanel_AdsCenter::StartAd() {
    engine::Ref<UIPanel_AdsCenter> self(this);
    AdmobManager::Instance().ShowReward([self](bool earned) {
        if (UIPanel_AdsCenter* panel = self.Get()) panel->OnRespAdComplete(earned);
    });
}

void UIPanel_AdsCenter::OnRespAdComplete(bool earned) {
    // An advertisement that earned nothing sends no request, and the count and cooldown stay as
    // they are.
    if (!earned) return;
    engine::Ref<UIPanel_AdsCenter> self(this);
    RestAPIRequest::Instance()->Req_AdsReward(
        [self](const pt::PtAdResult& reply) {
            UIPanel_AdsCenter* panel = self.Get();
            if (panel == nullptr) return;
            if (reply.code() == pt::SUCCEED) {
                panel->ResultSucceed(reply);
                return;
            }
            // A retry repeats only the reward request, with the advertisement already counted as
            // earned, so the player need not watch another.
            RestAPIRequest::Instance()->RetryAlert(reply.code(),
                                                   RetryAction(panel, "UIPanel_AdsCenter.OnRespAdComplete", [self] {
                                                       if (UIPanel_AdsCenter* again = self.Get())
                                                           again->OnRespAdComplete(true);
                                                   }));
        },
        true, false);
}

void UIPanel_AdsCenter::ResultSucceed(const pt::PtAdResult& reply) {
    const GoodsInfo::GoodsData goods(reply.goods());
    UserDataManager& user = UserDataManager::Instance();
    user.Add_Rewards(goods, 1);
    AdCenterData& record = user.adcenterdata;
    record.viewcount += 1;
    // The reply's timestamp is what the next `Set` measures the day and the cooldown from.
    record.timestamp = reply.timestamp();
    const std::int32_t count = reply.count();
    // The reply counts views from 1, so 3 marks the step at index 2. A count outside the day's
    // views or the wired steps is only logged; the goods are credited already.
    if (count >= 1 && count <= kViewsADay && static_cast<std::size_t>(count) <= items.size()) {
        if (AdRewardItem* step = items[static_cast<std::size_t>(count - 1)].Get()) step->Receive();
    } else {
        PrintLog::LogWarning("Advertisement centre: no step for view " + std::to_string(count));
    }
    if (UIPopup_Reward* popup = popup_adreward.Get()) popup->Set(goods, 1);
    // Off first, then the countdown that will turn it on again; after the day's last view none is
    // started.
    SetButton(false);
    if (record.viewcount < kViewsADay) {
        SetTimerImediately();
    } else {
        StopTimer();
        if (engine::Text* text = text_timer.Get()) text->text.clear();
    }
}

// A copy runs no countdown of the original.
void UIPanel_AdsCenter::OnCloned(const engine::CloneMap&) { coroutine_timer = {}; }

}  // namespace plumvale
