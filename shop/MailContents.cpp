// The open mail.
#include "shop/MailContents.h"

#include <utility>
#include <vector>

#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/media/ObjectPools.h"
#include "gamedata/definitions/GoodsDataWithType.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/ItemIcon.h"

namespace plumvale {

// Shows one mail and claims its goods. Set fills the texts and icons and fades in, OnClick_Reward
// sends the mail's id, and OnRequestComplete applies the reply: popup, credit, removal from the
// mailbox, fade-out. A null mail leaves empty texts and no icons, and a click on it sends nothing.
UIPopup_Reward* MailContents::RewardPopup() {
    if (!ur.IsAlive()) ur = engine::Engine::Current().FindObjectRefOfType<UIPopup_Reward>(true);
    return ur.Get();
}

void MailContents::Set(std::shared_ptr<MailData> data) {
    curdata = std::move(data);
    if (engine::Text* title = txt_title.Get()) title->text = curdata != nullptr ? curdata->title : std::string();
    if (engine::Text* text = txt_content.Get()) text->text = curdata != nullptr ? curdata->msg : std::string();
    ItemSetting(curdata != nullptr ? curdata->goods.get() : nullptr);
    Open();
}

void MailContents::ItemSetting(const GoodsInfo::GoodsData* goods) {
    engine::GameObject* parent = tf_parent.Get();
    if (parent == nullptr) return;
    std::vector<engine::GameObject*> shown;
    // Children are gathered first because returning one may take it off the parent, which would
    // upset a loop running over them.
    for (engine::GameObject* child : parent->Children()) shown.push_back(child);
    for (engine::GameObject* child : shown) engine::ObjectPools::Return(*child);
    engine::GameObject* original = prefab_item.Get();
    // Checked after the clearing, so a mail without goods does not keep the previous mail's icons.
    if (goods == nullptr || original == nullptr) return;
    for (const GoodsInfo::Item& item : GoodsInfo::GoodsDataWithType(*goods).itemlist) {
        engine::GameObject& icon = engine::ObjectPools::Take(*original, parent);
        if (ItemIcon* view = icon.GetComponent<ItemIcon>()) view->Set(item);
    }
}

void MailContents::OnClick_Reward() {
    if (curdata == nullptr) return;
    pt::PtInt request;
    request.set_value(curdata->id);
    engine::Ref<MailContents> self(this);
    // The mail travels with the request: if another is opened before the reply, the claimed one is
    // still the one removed.
    std::shared_ptr<MailData> mail = curdata;
    RestAPIRequest::Instance()->Req_MailReward(request, [self, mail](const pt::PtGoodsPackageResp& reply) {
        if (MailContents* contents = self.Get()) contents->OnRequestComplete(reply, mail);
    });
}

void MailContents::OnRequestComplete(const pt::PtGoodsPackageResp& reply, const std::shared_ptr<MailData>& mail) {
    if (reply.code() != pt::SUCCEED) return;
    const GoodsInfo::GoodsData goods(reply);
    if (UIPopup_Reward* popup = RewardPopup()) {
        popup->Set(goods, 1);
    } else {
        // Only the display is lost here; the goods are still credited below.
        PrintLog::LogError("[MailContents] no reward popup in the scene");
    }
    UserDataManager& user = UserDataManager::Instance();
    user.Add_Rewards(goods, 1);
    user.maildata.Remove(mail);
    Close();
}

}  // namespace plumvale
