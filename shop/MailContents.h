// MailContents: the open mail of the mailbox: its text, its goods and the claim button.
#pragma once

#include <memory>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsData.h"
#include "player/MailData.h"
#include "protocol/Messages.h"
#include "ui/CanvasGroupControl.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {

/// A fading block inside the mail panel. The goods icons are pooled copies of `prefab_item` under
/// `tf_parent`. A claim credits the server's reply, not the goods the mail shows. Main thread only.
class MailContents final : public engine::Copyable<MailContents, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "MailContents";

    engine::Ref<engine::Text> txt_title;
    engine::Ref<engine::Text> txt_content;
    engine::Ref<engine::ScrollRect> scrollrect;
    engine::Ref<engine::GameObject> tf_parent;
    /// The goods icon copied for each item (an object with an `ItemIcon`).
    engine::Ref<engine::GameObject> prefab_item;
    /// The mail shown.
    std::shared_ptr<MailData> curdata;
    /// The scene's reward popup, found on first use.
    engine::Ref<UIPopup_Reward> ur;

    /// Shows `data` and fades in.
    void Set(std::shared_ptr<MailData> data);
    /// One icon per flat item of `goods`, in order; the previous icons go back to the pool.
    void ItemSetting(const GoodsInfo::GoodsData* goods);
    /// The claim button: asks the server to open the mail shown.
    void OnClick_Reward();
    /// A successful claim of `mail`: the reply's goods shown and credited once, the mail removed
    /// from the mailbox, the block faded out.
    void OnRequestComplete(const pt::PtGoodsPackageResp& reply, const std::shared_ptr<MailData>& mail);

private:
    UIPopup_Reward* RewardPopup();
};

}  // namespace plumvale
