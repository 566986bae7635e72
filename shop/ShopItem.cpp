// The shop's product cards.
#include "shop/ShopItem.h"

#include <optional>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Layout.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "shop/ShopRules.h"
#include "shop/UIPanel_Shop.h"

namespace plumvale {
namespace {

using Category = SD_ShopItemInfo::Category;
using RefillType = SD_ShopItemInfo::Refill_Type;
using GoodsInfo::GoodsType;

// Fills one product card and passes its purchase on to the shop panel. Set draws name, price,
// stock and the category's extra details, gathering on the way whether the product can be bought,
// and applies that to the button at the end. A click hands the product to the panel with a
// callback, and the callback runs Set again so the card shows the new state. The kept product
// pointer links these steps, so Set must come before a click can buy anything.
void Show(const engine::Ref<engine::Image>& image, bool on) {
    if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(on);
}
void Show(const engine::Ref<engine::Text>& text, bool on) {
    if (engine::Text* t = text.Get()) t->GetGameObject().SetActive(on);
}
void LoadNativeSize(const std::string& address, const engine::Ref<engine::Image>& image) {
    if (engine::Image* i = image.Get()) AddressablesManager::Instance()->LoadAsset_NativeSizeImage(address, *i, false);
}

/// What the player holds of a goods item: a material's or a piece's count, else the wallet amount.
std::int64_t OwnedAmount(const GoodsInfo::Item& item) {
    // Material and piece counts are looked up by item id, whereas the other types are wallet
    // amounts looked up by type alone.
    const UserDataManager& user = UserDataManager::Instance();
    switch (item.type) {
        case GoodsType::Material:
            return user.Get_MaterialItemQty(item.id);
        case GoodsType::CharacterPiece:
            return user.Get_CharacterPieceQty(item.id);
        default:
            return user.Get_CurrenyValue(item.type);
    }
}

}  // namespace

UIPanel_Shop* ShopItem::shop() {
    // The panel is searched for on first use and kept; if it has died since, the search runs
    // again. The result can be null, which the click handler checks.
    if (!sm.IsAlive()) sm = engine::Engine::Current().FindObjectRefOfType<UIPanel_Shop>(true);
    return sm.Get();
}

void ShopItem::Relayout() {
    // The rectangle is taken from the fitter's object, not the card's own, and kept for later
    // calls. Without a fitter there is nothing to rebuild.
    if (!rt.IsAlive()) {
        if (engine::FitToContent* f = fitter.Get()) rt = f->GetGameObject().GetComponent<engine::RectTransform>();
    }
    if (engine::RectTransform* rect = rt.Get()) engine::Layout::RebuildNow(*rect);
}

void ShopItem::Set(const Product* product) {
    if (product == nullptr) {
        PrintLog::LogError("[ShopItem] Set without a product");
        Relayout();
        return;
    }
    curProduct = product;
    ButtonDirecting* button = btn_buy.Get();
    // Starts true and can only be turned false below: by an unreadable price, by used-up stock or
    // by a character already owned. One reason is enough, and a later check does not undo an
    // earlier one.
    bool buyable = true;
    if (button != nullptr) {
        engine::Ref<ShopItem> self(this);
        button->AddListener([self] {
            if (ShopItem* card = self.Get()) card->OnClickBtn_Buy();
        });
    }
    if (engine::Text* name = txt_name.Get()) name->text = engine::Localization::GetTranslation(product->Name());

    LoadNativeSize(GameDataManager::Get_ShopWealthIcon(shop_rules::PriceCurrency(*product)), img_priceicon);
    Show(img_priceicon, true);
    const std::optional<std::int64_t> price = shop_rules::ParsePrice(product->Price());
    // An unreadable price leaves the price text empty and blocks buying, so the card does not
    // offer the product for a price it cannot show.
    if (!price) {
        PrintLog::LogError("[ShopItem] " + product->Id() + " has the price \"" + product->Price() +
                           "\", not a whole number of at least 0; it cannot be bought");
        buyable = false;
    }
    if (engine::Text* text = txt_price.Get()) text->text = price ? engine::NumberFormat::Format(*price, "N0") : "";

    if (product->MaxStock() > 0) {
        engine::Text* stock = txt_stock.Get();
        if (product->RefillType() == RefillType::Infinity) {
            if (stock != nullptr) stock->text.clear();
        } else {
            // Purchases are subtracted from the limit for display: with a limit of 5 and 2 bought,
            // the text is given 3 left of 5.
            const std::int64_t bought = shop_rules::BoughtCount(
                UserDataManager::Instance().bizmeta ? &UserDataManager::Instance().bizmeta->shop() : nullptr, *product);
            if (stock != nullptr) {
                stock->text = engine::Format(engine::Localization::GetTranslation("ShopItem_MaxStock"),
                                             product->MaxStock() - bought, product->MaxStock());
            }
            // At a limit of 5, the fifth purchase makes this true and the button goes off.
            // Products with an Infinity refill skip this branch and stay buyable.
            if (bought >= product->MaxStock()) buyable = false;
        }
    }

    LoadNativeSize(product->Icon(), img_producticon);
    // The grid reuses cards, so the optional parts are hidden first; otherwise a mileage product's
    // job and tribe icons would stay on the next product. The branches below show again what
    // applies.
    Show(txt_own, false);
    Show(img_job, false);
    Show(img_tribe, false);

    const Category category = product->Category();
    if (category == Category::MazeCoinShop || category == Category::StarCandyShop) {
        const std::optional<GoodsInfo::GoodsDataWithType> items = product->GetItemList();
        if (!items || items->itemlist.empty()) {
            PrintLog::LogError("[ShopItem] " + product->Id() + " sells no goods; no owned amount to show");
        } else if (engine::Text* own = txt_own.Get()) {
            // Only the first goods item is counted, so a product that bundles several shows the
            // holding of that one.
            own->text = engine::Format(engine::Localization::GetTranslation("ShopItem_OwnQty"),
                                       OwnedAmount(items->itemlist.front()));
            own->GetGameObject().SetActive(true);
        }
    } else if (category == Category::MileageShop) {
        const GoodsInfo::GoodsData* goods = product->Goods();
        if (goods == nullptr || goods->Characters.empty()) {
            PrintLog::LogError("[ShopItem] the mileage product " + product->Id() + " sells no character");
        } else {
            const std::string& id = goods->Characters.front();
            // A character the player already has cannot be bought again, whatever stock is left.
            // The icons are still filled in for it.
            if (UserDataManager::Instance().Get_CharacterData(id) != nullptr) buyable = false;
            CharacterInfoSetting(id);
        }
    }
    // Applied once all checks are done, so the button does not switch on and off while the card is
    // being filled.
    if (button != nullptr) button->SetInteractable(buyable);
    Relayout();
}

void ShopItem::CharacterInfoSetting(const std::string& characterid) {
    const GameDataManager* data = GameDataManager::Instance();
    const CharacterDatas::CharacterInfo* info = data != nullptr ? data->Get_CharacterInfo(characterid) : nullptr;
    // The caller has hidden both icons already, so returning here leaves them hidden rather than
    // showing another character's.
    if (info == nullptr) {
        PrintLog::LogError("[ShopItem] no character " + characterid + " in the character table");
        return;
    }
    LoadNativeSize(info->Get_JobIconPath(true), img_job);
    LoadNativeSize(info->Get_TribeIconPath(true), img_tribe);
    Show(img_job, true);
    Show(img_tribe, true);
}

void ShopItem::OnClickBtn_Buy() {
    if (curProduct == nullptr) {
        PrintLog::LogError("[ShopItem] the buy button of a card without a product");
        return;
    }
    UIPanel_Shop* panel = shop();
    if (panel == nullptr) {
        PrintLog::LogError("[ShopItem] no shop panel in the scene");
        return;
    }
    // The purchase may finish after the card has been destroyed, so the callback checks the
    // reference before touching it.
    engine::Ref<ShopItem> self(this);
    engine::Text* name = txt_name.Get();
    // The panel gets the name as the card displays it, already translated, or an empty string when
    // the card has no name text.
    panel->OnClickBuyProduct(curProduct, name != nullptr ? name->text : std::string(), [self] {
        if (ShopItem* card = self.Get()) card->Resp_BuyResult();
    });
}

// Redraws whatever product the card holds now, so a card given another product while the purchase
// ran keeps that product and is merely refreshed.
void ShopItem::Resp_BuyResult() { Set(curProduct); }

}  // namespace plumvale
