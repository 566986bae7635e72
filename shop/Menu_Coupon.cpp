// The coupon page.
#include "shop/Menu_Coupon.h"

#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "gamedata/definitions/GoodsData.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"

namespace plumvale {

// Sends a typed coupon code and applies the reply. OnButtonClick_Use posts the field's text, and
// Response_Coupon credits the goods, empties the field and shows the popup; any code but SUCCEED
// changes nothing here.
void Menu_Coupon::Open() {
    if (engine::InputField* field = input.Get()) field->SetText("");
    CanvasGroupControl::Open();
}

void Menu_Coupon::OnButtonClick_Use() {
    pt::PtString request;
    // Without a field the request still goes out, its value left unset.
    if (engine::InputField* field = input.Get()) request.set_value(field->GetText());
    engine::Ref<Menu_Coupon> self(this);
    RestAPIRequest::Instance()->Req_CouponReward(request, [self](const pt::PtGoodsPackageResp& reply) {
        if (Menu_Coupon* page = self.Get()) page->Response_Coupon(reply);
    });
}

void Menu_Coupon::Response_Coupon(const pt::PtGoodsPackageResp& reply) {
    if (reply.code() != pt::SUCCEED) return;
    const GoodsInfo::GoodsData goods(reply);
    UserDataManager::Instance().Add_Rewards(goods, 1);
    if (engine::InputField* field = input.Get()) field->SetText("");
    // Searched again whenever the kept reference is dead; without a popup the goods stay credited.
    if (!pr.IsAlive()) pr = engine::Engine::Current().FindObjectRefOfType<UIPopup_Reward>(true);
    if (UIPopup_Reward* popup = pr.Get()) {
        popup->Set(goods, 1);
    } else {
        PrintLog::LogError("[Menu_Coupon] no reward popup in the scene");
    }
}

}  // namespace plumvale
