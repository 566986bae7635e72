// The shop panel: opening, purchases, their presentation and the recovery of a pending draw.
#include "shop/UIPanel_Shop.h"

#include <optional>
#include <utility>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "shop/ShopContent.h"
#include "shop/ShopJumpTargets.h"
#include "shop/ShopRules.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Runs a shop purchase as a chain of callbacks, each passing on what the next one needs.
// `OnClickBuyProduct` stores the product and callback, the quantity box feeds `buyqty`, and
// `SendBuyItemData` sends the request. `Resp_ItemBuy` then fetches fresh state and charges the
// price, and `ShowBuyItems` plays the draw, if there is one, before `ShowRewardPanel` credits and
// confirms. A draw left pending joins the same chain at `ShowBuyItems`, with crediting switched
// off. Callbacks reach the panel through a `Ref`, since it may be gone when they run.
std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

// Null until the player's shop state has arrived. The pointer looks into `bizmeta`, so it is
// fetched anew for each use rather than kept.
const pt::PtShopMeta* ShopCounters() {
    const auto& bizmeta = UserDataManager::Instance().bizmeta;
    return bizmeta && bizmeta->has_shop() ? &bizmeta->shop() : nullptr;
}

// A price that does not parse becomes -1, which `OnClickBuyProduct` refuses; 0 remains a valid
// price.
std::int64_t PriceOf(const SD_ShopItemInfo::RowData& product) {
    return shop_rules::ParsePrice(product.Price()).value_or(-1);
}

}  // namespace

// Returns the body already loaded, or loads one under this panel. Null means loading failed;
// `Open` still opens the panel then, and the methods that pick a page skip that step.
ShopContent* UIPanel_Shop::EnsureContent() {
    if (ShopContent* loaded = content.Get()) return loaded;
    engine::GameObject* object = AddressablesManager::Instance()->Instantiate(kContentAddress, &GetGameObject());
    ShopContent* body = object != nullptr ? object->GetComponent<ShopContent>() : nullptr;
    if (body == nullptr) {
        if (object != nullptr)
            PrintLog::LogError(std::string("[UIPanel_Shop] ") + kContentAddress + " has no ShopContent");
        return nullptr;
    }
    // Stored before it is initialized, so `content` already points to the body while `Intialize`
    // runs.
    content = body;
    body->Intialize();
    return body;
}

void UIPanel_Shop::Awake() {
    UIPanel::Awake();
    ShopJumpTargets::Register();
}

void UIPanel_Shop::Open() {
    EnsureContent();
    UIPanel::Open();
    CheckUnprocessedGacha();
}

void UIPanel_Shop::Open(const std::string& category) {
    Open();
    if (ShopContent* body = content.Get()) body->OnChangeContent(category);
}

void UIPanel_Shop::OpenFirstCategory() {
    Open();
    if (ShopContent* body = content.Get()) body->OpenFirstCategory();
}

void UIPanel_Shop::OpenCatogoryIndex(std::int32_t index) {
    Open();
    if (ShopContent* body = content.Get()) body->OpenCategoryIndex(index);
}

// The body is destroyed rather than hidden, and the reference cleared, so the next `Open` builds a
// new one.
void UIPanel_Shop::Close() {
    if (ShopContent* body = content.Get()) engine::Engine::Current().Destroy(body->GetGameObject());
    content = nullptr;
    UIPanel::Close();
}

// The reference is kept between purchases and searched for again once its object is no longer
// alive. The result can still be null, which callers must handle.
UIPopup_Reward* UIPanel_Shop::RewardPopup() {
    if (!ur.IsAlive()) ur = engine::Engine::Current().FindObjectRefOfType<UIPopup_Reward>(true);
    return ur.Get();
}

IGachaDirecting* UIPanel_Shop::Presentation() {
    if (!ug.IsAlive()) ug = engine::Engine::Current().FindObjectRefOfType<IGachaDirecting>(true);
    return ug.Get();
}

// ---- Purchase ----

void UIPanel_Shop::OnClickBuyProduct(const Product* product, const std::string& name, std::function<void()> callback) {
    curtargetproduct = product;
    onpurchaseresult = std::move(callback);
    if (product == nullptr) {
        PrintLog::LogError("[UIPanel_Shop] a purchase without a product");
        return;
    }
    const std::int64_t price = PriceOf(*product);
    if (price < 0) {
        PrintLog::LogError("[UIPanel_Shop] " + product->Id() + " has no whole price; it cannot be bought");
        return;
    }
    // Tests the price of one unit only: with a price of 300, a wallet of 299 is refused and 300
    // passes. The slider's maximum limits larger quantities.
    if (UserDataManager::Instance().Get_CurrenyValue(shop_rules::PriceCurrency(*product)) < price) {
        MessageBox::Instance()->AddSystemMessage(pt::NotEnoughWealth, nullptr);
        return;
    }
    OpenBuyItemSliderMessageBox(name);
}

// -1 also stands for no product chosen, not just for an unlimited one.
std::int64_t UIPanel_Shop::CheckItemStock() const {
    return curtargetproduct != nullptr ? shop_rules::RemainingStock(ShopCounters(), *curtargetproduct) : -1;
}

void UIPanel_Shop::OpenBuyItemSliderMessageBox(const std::string& name) {
    const Product* product = curtargetproduct;
    if (product == nullptr) return;
    const std::int64_t wallet = UserDataManager::Instance().Get_CurrenyValue(shop_rules::PriceCurrency(*product));
    MessageBox::MessageData data;
    data.type = eMessageBoxType::Wealth;
    data.type_msg = eMessageBox::Slider;
    data.title = Tr("MessageBox/Title_ItemBuy");
    data.positive_name = data.title;
    data.negative_name = Tr("SystemText/MsgBox_Cancel");
    data.msg = engine::Format(Tr("MessageBox/Desc_ItemBuy"), name);
    data.goodsType = shop_rules::PriceCurrency(*product);
    data.min = 1;
    // The upper bound is worked out from the wallet, the unit price and the remaining stock as
    // they are when the box opens.
    data.max = shop_rules::MaxBuyQuantity(wallet, PriceOf(*product), CheckItemStock());
    engine::Ref<UIPanel_Shop> self(this);
    data.onChanged = [self](float value) {
        if (UIPanel_Shop* panel = self.Get()) panel->OnSliderValueChanged(value);
    };
    data.onResult = [self](bool ok) {
        if (UIPanel_Shop* panel = self.Get()) panel->SendBuyItemData(ok);
    };
    MessageBox::Instance()->AddMessage(std::move(data));
}

void UIPanel_Shop::OnSliderValueChanged(float value) {
    // The cast drops the fraction, so 3.9 counts as 3. The label shows the total for that whole
    // number: at a price of 250 it reads 750.
    buyqty = static_cast<std::int32_t>(value);
    if (curtargetproduct == nullptr) return;
    if (engine::Text* qty = MessageBox::Instance()->Get_Text_Qty()) {
        qty->text = engine::NumberFormat::Format(PriceOf(*curtargetproduct) * buyqty, "N0");
    }
}

void UIPanel_Shop::SendBuyItemData(bool ok) {
    const Product* product = curtargetproduct;
    // Cancelling, a quantity below 1 or a missing product sends nothing.
    if (!ok || buyqty <= 0 || product == nullptr) return;
    pt::PtShopReq request;
    request.set_itemid(product->Id());
    request.set_quantity(buyqty);
    // The reply applies to what was asked for, whatever the slider shows by then.
    const std::int32_t quantity = buyqty;
    // The product is captured as a bare pointer, which is sound because it points to a row of the
    // static tables. It also keeps this purchase apart from a later change of `curtargetproduct`.
    engine::Ref<UIPanel_Shop> self(this);
    RestAPIRequest::Instance()->Req_BuyItem(request,
                                            [self, product, quantity](const pt::PtGachaCharacterResult& reply) {
                                                if (UIPanel_Shop* panel = self.Get())
                                                    panel->Resp_ItemBuy(reply, product, quantity);
                                            });
}

void UIPanel_Shop::Resp_ItemBuy(const pt::PtGachaCharacterResult& reply, const Product* product,
                                std::int32_t quantity) {
    // A refused purchase ends here, before any charge, credit or presentation.
    if (reply.code() != pt::SUCCEED) return;
    // Copied out of the reply because the callback of the second request may run after `reply` is
    // gone.
    std::vector<std::string> drawn(reply.characters().begin(), reply.characters().end());
    const std::int64_t starcandy = reply.starcandy();
    engine::Ref<UIPanel_Shop> self(this);
    RestAPIRequest::Instance()->Req_UserInfo(
        pt::BizMeta, [self, product, quantity, drawn, starcandy](const pt::PtUserResp& state) {
            UserDataManager& user = UserDataManager::Instance();
            user.Set_UserData(state);
            // The charge is applied after the fresh state is stored, using the quantity that was
            // requested: 4 units at 300 take 1200.
            user.Pay_CurrencyValue(shop_rules::PriceCurrency(*product), PriceOf(*product) * quantity);
            if (UIPanel_Shop* panel = self.Get()) panel->ShowBuyItems(product, drawn, starcandy, true, quantity);
        });
}

void UIPanel_Shop::ShowBuyItems(const Product* product, const std::vector<std::string>& gachalist,
                                std::int64_t starcandy, bool add, std::int32_t buyqty) {
    if (product == nullptr) return;
    GoodsInfo::GoodsData bundle;
    if (const GoodsInfo::GoodsData* goods = product->Goods()) {
        // Works on a clone, so the goods in the shop table stay untouched. A product without goods
        // leaves the bundle empty, and a draw can still be shown.
        bundle = goods->Clone();
    } else {
        PrintLog::LogError("[UIPanel_Shop] " + product->Id() + " sells no goods");
    }
    if (gachalist.empty()) {
        ShowRewardPanel(bundle, add, buyqty);
        return;
    }
    // The draw comes once per purchase, whatever its quantity.
    GoodsInfo::GoodsData drawn;
    drawn.Characters = gachalist;
    drawn.StarCandy = starcandy;
    std::vector<const CharacterDatas::CharacterInfo*> infos;
    const GameDataManager* data = GameDataManager::Instance();
    for (const std::string& id : gachalist) {
        const CharacterDatas::CharacterInfo* info = data != nullptr ? data->Get_CharacterInfo(id) : nullptr;
        if (info == nullptr) PrintLog::LogError("[UIPanel_Shop] the drawn character " + id + " is not in the table");
        // An unknown id keeps its place as a null entry, so `infos[i]` still belongs to
        // `gachalist[i]`.
        infos.push_back(info);
    }
    std::vector<bool> owns;
    UserDataManager::Instance().Add_CharacterWithGacha(infos, owns);

    engine::Ref<UIPanel_Shop> self(this);
    // Captures the goods and the draw by value, because it may run only when the presentation
    // ends, long after this method has returned.
    auto completed = [self, bundle, add, buyqty, drawn] {
        if (UIPanel_Shop* panel = self.Get()) panel->ShowRewardPanel(bundle, add, buyqty, drawn);
    };
    IGachaDirecting* presentation = Presentation();
    // Without a presentation in the scene, the draw is logged and the reward step runs at once, so
    // the purchase still completes.
    if (presentation == nullptr) {
        std::string cards;
        for (std::size_t i = 0; i < gachalist.size(); ++i) {
            cards += (i == 0 ? "" : ", ") + gachalist[i] + (i < owns.size() && owns[i] ? " (owned)" : "");
        }
        PrintLog::Log("[UIPanel_Shop] drawn: " + cards + "; star candy " + std::to_string(starcandy));
        completed();
        return;
    }
    std::vector<const CharacterDatas::CharacterInfo*> shown;
    std::vector<bool> shownOwns;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // Entries not in the table are left out of both lists together. If the second of three ids
        // is unknown, entries 0 and 2 move to 0 and 1, each with its own owned flag.
        if (infos[i] == nullptr) continue;
        shown.push_back(infos[i]);
        shownOwns.push_back(owns[i]);
    }
    presentation->Set(std::move(shown), std::move(shownOwns), nullptr, std::move(completed));
    presentation->SetActiveOneMoreButton(false);
}

void UIPanel_Shop::ShowRewardPanel(const GoodsInfo::GoodsData& items, bool add, std::int32_t buyqty,
                                   const GoodsInfo::GoodsData& drawn) {
    // A draw counts as present when it differs from an empty `GoodsData`, which is also the
    // default argument used for plain purchases.
    const bool hasDraw = drawn != GoodsInfo::GoodsData();
    if (UIPopup_Reward* popup = RewardPopup()) {
        popup->Set(items, buyqty);
        // A second Set before the popup closes appends to what it shows.
        if (hasDraw) popup->Set(drawn, 1);
    } else {
        PrintLog::LogError("[UIPanel_Shop] no reward popup in the scene");
    }
    if (add) {
        UserDataManager& user = UserDataManager::Instance();
        user.Add_Rewards(items, buyqty);
        if (hasDraw) user.Add_Rewards(drawn, 1);
    }
    // The member is emptied before the call, so the callback runs once, and one it stores for a
    // new purchase is not wiped afterwards.
    if (auto callback = std::exchange(onpurchaseresult, nullptr)) callback();
    engine::Ref<UIPanel_Shop> self(this);
    // Sent after every reward display, with or without a draw. The locally held result is cleared
    // only on success, so after a failure a later `Open` can offer the recovery again.
    RestAPIRequest::Instance()->Req_UnprocessedGacha([self](const pt::PtResponse& reply) {
        if (UIPanel_Shop* panel = self.Get()) {
            panel->Resp_UnprocessedGacha(reply);
        } else if (reply.code() == pt::SUCCEED) {
            if (auto& bizmeta = UserDataManager::Instance().bizmeta) bizmeta->mutable_shop()->clear_gacharesult();
        }
    });
}

void UIPanel_Shop::Resp_UnprocessedGacha(const pt::PtResponse& reply) {
    if (reply.code() != pt::SUCCEED) return;
    if (auto& bizmeta = UserDataManager::Instance().bizmeta) {
        if (bizmeta->has_shop()) bizmeta->mutable_shop()->clear_gacharesult();
    }
}

// ---- Pending draw recovery ----

void UIPanel_Shop::CheckUnprocessedGacha() {
    const pt::PtShopMeta* counters = ShopCounters();
    // `recoveryQueued_` stops a second box from being queued when the shop is reopened before the
    // first is answered.
    if (counters == nullptr || !counters->has_gacharesult() || recoveryQueued_) return;
    // Held as a copy, since the shop state it comes from may be replaced or cleared before the box
    // is answered.
    const pt::PtShopGachaResult pending = counters->gacharesult();
    recoveryQueued_ = true;
    MessageBox::MessageData data;
    data.type = eMessageBoxType::Confirm;
    data.title = Tr("SystemAlert/Title");
    data.msg = Tr("MessageBox/Desc_MissingProduct");
    data.confirm_name = Tr("SystemText/MsgBox_Confirm");
    engine::Ref<UIPanel_Shop> self(this);
    // The answer itself is ignored; any result continues the recovery. The flag is dropped first,
    // so if the product is not found, the next `Open` can ask again.
    data.onResult = [self, pending](bool) {
        UIPanel_Shop* panel = self.Get();
        if (panel == nullptr) return;
        panel->recoveryQueued_ = false;
        const GameDataManager* tables = GameDataManager::Instance();
        const Product* product = tables != nullptr ? tables->Get_ShopItemInfo(pending.pkgid()) : nullptr;
        if (product == nullptr) {
            PrintLog::LogError("[UIPanel_Shop] the pending draw's product " + pending.pkgid() +
                               " is not in the shop table; it stays pending");
            return;
        }
        // Passing false for `add` means `ShowRewardPanel` displays the goods without calling
        // `Add_Rewards`. The quantity is fixed at 1.
        panel->ShowBuyItems(product, {pending.ids().begin(), pending.ids().end()}, pending.starcandy(), false, 1);
    };
    MessageBox::Instance()->AddMessage(std::move(data));
}

// The purchase callback and the waiting box belong to the source panel, so a copy starts without
// them and looks up the presentation itself.
void UIPanel_Shop::OnCloned(const engine::CloneMap&) {
    ug = nullptr;
    onpurchaseresult = nullptr;
    recoveryQueued_ = false;
}

}  // namespace plumvale
