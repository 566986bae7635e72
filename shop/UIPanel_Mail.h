// UIPanel_Mail: the lobby's mailbox: the server's mails merged into the player's mail list and
// shown in a grid, the first rows fading in one after another.
#pragma once

#include <cstdint>
#include <memory>

#include "core/ComponentSubscription.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "player/MailData.h"
#include "protocol/Messages.h"
#include "shop/MailContents.h"
#include "ui/MovingPanel.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A stack panel. It follows the mail list (which outlives it) only while open. Main thread only.
class UIPanel_Mail final : public engine::Copyable<UIPanel_Mail, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Mail";
    static constexpr const char* kRowTemplate = "MailItem";
    /// Seconds each row's fade-in takes.
    static constexpr float kRowFadeSeconds = 0.25f;

    engine::Ref<MailContents> mailcontents;
    engine::Ref<engine::RecyclingGridView> loopGridView;
    engine::Ref<engine::Text> text_nomail;
    engine::Ref<engine::CanvasGroup> canvas;
    /// How many rows of an opening fade in one after another.
    std::int32_t firstShownItemCount = 0;
    /// The opening's rows are still fading in.
    bool first = false;
    /// The next row's fade delay, seconds.
    float delay = 0.25f;
    /// Added to the delay per row.
    float delayValue = 0.05f;
    /// The sliding panel among the children, found on first use.
    engine::Ref<MovingPanel> movingPanel;

    /// Slides in, asks the server for the mailbox (32) and follows the mail list.
    void Open() override;
    /// Closes through the stack and the open mail, empties the grid and stops following the list.
    void Close() override;
    /// Adds the reply's mails the list lacks (by id) at its front, in reply order, then redraws.
    void SetMailData(const pt::PtUserResp& reply);
    /// Grid count = mails, every shown row redrawn, `text_nomail` shown exactly without mail.
    void CheckMailListEmpty();
    void OnSelectItem(const std::shared_ptr<MailData>& data);
    /// Makes `canvas` opaque and lets it take touches.
    void OnButtonMailItem();
    /// The grid's row `index`; none while closed or past the list.
    engine::GameObject* OnGetItemByIndex(engine::RecyclingGridView& view, int index, int row, int column);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    MovingPanel* Moving();

    ComponentSubscription mailListener_;
    /// Between `Open` and `Close`.
    bool open_ = false;
    /// While the opening's reply is merged: one redraw for the whole reply.
    bool merging_ = false;
};

}  // namespace plumvale
