// The achievement panel.
#include "shop/UIPanel_Achievement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"

namespace plumvale {

// Opens the achievement list with what the player state already holds, then refreshes it from the
// server. `Open` sends the request and shows the first tab at once; `Resp_UserInfo` stores the
// reply and redraws whichever tab is on by then. The tabs share the one slot manager found here,
// and `Close` empties it.
AchievementSlot_Manager* UIPanel_Achievement::SlotManager() {
    if (achievementSlot_Manager.Get() == nullptr) {
        achievementSlot_Manager = engine::Engine::Current().FindObjectOfType<AchievementSlot_Manager>(true);
    }
    return achievementSlot_Manager.Get();
}

void UIPanel_Achievement::Open() {
    if (IsOpen() || hide) return;
    UIPanel::Open();
    // A flag rather than a test for an empty list, so a panel without sliding parts does not
    // search again and wired parts do not suppress the search.
    if (!movingFound_) {
        movingFound_ = true;
        for (MovingPanel* part : GetGameObject().GetComponentsInChildren<MovingPanel>(true))
            movingPanel.emplace_back(part);
    }
    for (auto& part : movingPanel) {
        if (MovingPanel* moving = part.Get()) {
            moving->Set();
            moving->PlayInAnimation();
        }
    }
    // The reply may come after the panel is destroyed; the reference then yields null.
    engine::Ref<UIPanel_Achievement> self(this);
    RestAPIRequest::Instance()->Req_UserInfo(
        kGameMeta,
        [self](const pt::PtUserResp& reply) {
            if (UIPanel_Achievement* panel = self.Get()) panel->Resp_UserInfo(reply);
        },
        true, true);
    ComputeTabs();
    AchievementToggle* first = toggles.empty() ? nullptr : toggles.front().Get();
    if (first == nullptr) return;
    // Switched on silently and then reported by hand, so the list is filled exactly once even if
    // the toggle was on already.
    if (engine::Toggle* toggle = first->mytoggle.Get()) toggle->SetIsOnWithoutNotify(true);
    first->OnValueChanged(true);
}

void UIPanel_Achievement::ComputeTabs() {
    AchievementSlot_Manager* manager = SlotManager();
    for (auto& tab : toggles) {
        AchievementToggle* toggle = tab.Get();
        if (toggle == nullptr) continue;
        if (manager != nullptr) {
            toggle->Set(*manager);
        } else {
            toggle->SetData();
        }
    }
}

void UIPanel_Achievement::Resp_UserInfo(const pt::PtUserResp& reply) {
    // Stored before the check below, so the new state is kept even when the panel is no longer
    // shown.
    UserDataManager::Instance().Set_UserData(reply);
    // Shown from the first frame of its fade-in, which a quick reply may beat.
    engine::CanvasGroup* group = canvasGroup();
    if (group == nullptr || !group->blocksRaycasts) return;
    ComputeTabs();
    for (auto& tab : toggles) {
        AchievementToggle* toggle = tab.Get();
        engine::Toggle* shown = toggle != nullptr ? toggle->mytoggle.Get() : nullptr;
        if (shown != nullptr && shown->IsOn()) {
            toggle->OnValueChanged(true);
            // One list serves all tabs, so only the first tab found on is shown.
            break;
        }
    }
}

void UIPanel_Achievement::Close() {
    if (AchievementSlot_Manager* manager = SlotManager()) manager->ClearItems();
    UIPanel::Close();
}

}  // namespace plumvale
