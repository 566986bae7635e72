// The mailbox panel.
#include "shop/UIPanel_Mail.h"

#include <algorithm>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "shop/MailListItem.h"

namespace plumvale {

// Shows the player's mail list, held by `UserDataManager`, through a recycling grid. `Open` resets
// the fade-in state, requests the mailbox and subscribes to the list. The reply passes through
// `SetMailData`, which merges it and redraws; other list changes reach `CheckMailListEmpty`
// through the subscription. That method sets the grid's count, and the grid asks
// `OnGetItemByIndex` for its rows. `first` and `delay` are shared between those calls, so each
// fading row starts where the one before it left off.
MovingPanel* UIPanel_Mail::Moving() {
    if (!movingPanel.IsAlive()) movingPanel = GetGameObject().GetComponentInChildren<MovingPanel>(true);
    return movingPanel.Get();
}

// The grid starts with no rows; the count comes later from `CheckMailListEmpty`. The callback
// holds a `Ref`, so it yields no row once the panel is gone.
void UIPanel_Mail::Awake() {
    engine::Ref<UIPanel_Mail> self(this);
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int row, int column) {
            UIPanel_Mail* panel = self.Get();
            return panel != nullptr ? panel->OnGetItemByIndex(view, index, row, column) : nullptr;
        });
    }
}

void UIPanel_Mail::Open() {
    first = true;
    delay = 0.25f;
    UIPanel::Open();
    open_ = true;
    if (MovingPanel* moving = Moving()) {
        moving->Set();
        moving->PlayInAnimation();
    }
    engine::Ref<UIPanel_Mail> self(this);
    RestAPIRequest::Instance()->Req_UserInfo(pt::MailBox, [self](const pt::PtUserResp& reply) {
        if (UIPanel_Mail* panel = self.Get()) panel->SetMailData(reply);
    });
    mailListener_ = UserDataManager::Instance().maildata.Subscribe([self] {
        UIPanel_Mail* panel = self.Get();
        if (panel != nullptr && !panel->merging_) panel->CheckMailListEmpty();
    });
}

void UIPanel_Mail::Close() {
    UIPanel::Close();
    // Cleared before the grid is emptied, so a row requested from here on gets null from
    // `OnGetItemByIndex`.
    open_ = false;
    if (MailContents* contents = mailcontents.Get()) contents->Close();
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        grid->SetItemCount(0);
        grid->EmptyPool(kRowTemplate);
    }
    mailListener_.Reset();
}

void UIPanel_Mail::SetMailData(const pt::PtUserResp& reply) {
    BV_MailData& list = UserDataManager::Instance().maildata;
    // List changes during the loop are ignored by the listener set in `Open`, so ten new mails
    // cause the single redraw below.
    merging_ = true;
    for (const pt::PtUserMail& mail : reply.mailbox()) {
        // Looked up again for each mail, so an id repeated within one reply is added once.
        const auto& held = list.Datas();
        const bool known = std::any_of(held.begin(), held.end(), [&](const auto& m) { return m->id == mail.id(); });
        if (!known) list.AddFirst(std::make_shared<MailData>(mail));
    }
    merging_ = false;
    CheckMailListEmpty();
    // The opening's cascade covers the rows of its first drawing; rows made later show at once.
    first = false;
}

void UIPanel_Mail::CheckMailListEmpty() {
    const std::size_t count = UserDataManager::Instance().maildata.Datas().size();
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        const std::vector<int> shown = grid->ShownIndices();
        grid->SetItemCount(static_cast<int>(count));
        // Rows the new count brings are drawn by it (the opening's fade-in among them); asking for
        // them again would show them at once.
        for (int index : shown) {
            // Skips rows that fell off the end: if rows 0 to 4 were shown and three mails remain,
            // only 0 to 2 are refreshed.
            if (static_cast<std::size_t>(index) < count) grid->RefreshItem(index);
        }
    }
    if (engine::Text* empty = text_nomail.Get()) empty->GetGameObject().SetActive(count == 0);
}

engine::GameObject* UIPanel_Mail::OnGetItemByIndex(engine::RecyclingGridView& view, int index, int, int) {
    const auto& mails = UserDataManager::Instance().maildata.Datas();
    if (!open_ || index < 0 || static_cast<std::size_t>(index) >= mails.size()) return nullptr;
    engine::GameObject* item = view.TakeItem(kRowTemplate);
    MailListItem* row = item != nullptr ? item->GetComponent<MailListItem>() : nullptr;
    if (row == nullptr) return nullptr;
    engine::Ref<UIPanel_Mail> self(this);
    auto select = [self](const std::shared_ptr<MailData>& data) {
        if (UIPanel_Mail* panel = self.Get()) panel->OnSelectItem(data);
    };
    // With the default `delay` and `delayValue`, the first three rows wait 0.25, 0.30 and 0.35
    // seconds. The delay grows in the order the grid asks for rows. Making the last row of the
    // cascade clears `first`, so rows drawn again later appear at once.
    if (first && index < firstShownItemCount) {
        row->Set(mails[static_cast<std::size_t>(index)], select, false);
        row->PlayFadeIn(kRowFadeSeconds, delay);
        delay += delayValue;
        if (index + 1 == firstShownItemCount) first = false;
    } else {
        row->Set(mails[static_cast<std::size_t>(index)], select, true);
    }
    return item;
}

void UIPanel_Mail::OnSelectItem(const std::shared_ptr<MailData>& data) {
    if (MailContents* contents = mailcontents.Get()) contents->Set(data);
}

void UIPanel_Mail::OnButtonMailItem() {
    if (engine::CanvasGroup* group = canvas.Get()) {
        group->SetAlpha(1.0f);
        group->blocksRaycasts = true;
    }
}

// A copy of an open panel starts closed and gives out no rows until its own `Open`.
void UIPanel_Mail::OnCloned(const engine::CloneMap&) {
    open_ = false;
    merging_ = false;
}

}  // namespace plumvale
