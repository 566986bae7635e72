// Registration of the shop screens' component types with their fields.
#include "shop/ShopComponentTypes.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/registry/ComponentRegistry.h"
#include "shop/GachaComponentTypes.h"
#include "shop/GachaDirectingComponentTypes.h"
#include "shop/InventoryItem.h"
#include "shop/InventoryItemList.h"
#include "shop/MailContents.h"
#include "shop/MailListItem.h"
#include "shop/Menu_Coupon.h"
#include "shop/Menu_Inventory.h"
#include "shop/ShopCategoryButton.h"
#include "shop/ShopContent.h"
#include "shop/ShopItem.h"
#include "shop/UIPanel_Mail.h"
#include "shop/UIPanel_Shop.h"
#include "shop/WealthEffect.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Ties the names used in template and scene files to the members and methods of the shop, mail and
// menu components. RegisterShopComponentTypes is the entry: it runs once, registers the shared UI
// types first, then each group here, then the two gacha groups. Panels pass through a helper that
// adds the common panel fields before their own are chained on. The quoted names are the contract
// with the files, so renaming a member is harmless while changing its string breaks the binding.
template <class T>
engine::ComponentTypeBuilder<T>& StackPanelFields(engine::ComponentTypeBuilder<T>& type) {
    // The member pointers belong to UIPanel, so T must derive from it. The builder is returned by
    // reference so that callers can go on chaining their own fields.
    return PanelFields(type).Field("nameID", &UIPanel::nameID).Field("addopenpanel", &UIPanel::addopenpanel, true);
}

void RegisterShopTypes() {
    // The builder is kept in a variable because the helper takes a non-const reference, which a
    // temporary cannot bind to.
    auto panel = ComponentRegistry::Register<UIPanel_Shop>(UIPanel_Shop::kComponentName);
    StackPanelFields(panel)
        .Operation("OpenFirstCategory", &UIPanel_Shop::OpenFirstCategory)
        .Operation<std::int32_t>("OpenCatogoryIndex", &UIPanel_Shop::OpenCatogoryIndex);

    // "dic_content_keys" before "dic_content_values": the pages go to the keys in list order.
    ComponentRegistry::Register<ShopContent>(ShopContent::kComponentName)
        .Field("loopgridview", &ShopContent::loopgridview)
        .Setter<std::vector<std::string>>("dic_content_keys",
                                          [](ShopContent& body, const std::vector<std::string>& keys) {
                                              // Starting from an empty dictionary makes the list
                                              // from the file the whole set of keys, with nothing
                                              // left from an earlier read.
                                              body.dic_content.clear();
                                              // Each key gets an empty page for now, to be filled
                                              // by the values setter. A key listed twice makes one
                                              // entry, so the pages after it would pair with
                                              // different keys than their list positions suggest.
                                              for (const auto& key : keys) body.dic_content.insert_or_assign(key, {});
                                          })
        .Setter<std::vector<engine::Ref<engine::GameObject>>>(
            "dic_content_values",
            [](ShopContent& body, const std::vector<engine::Ref<engine::GameObject>>& pages) {
                // Pairs by position: with keys A, B, C and pages p0, p1, entry A gets p0, B gets
                // p1 and C keeps its empty reference. Pages beyond the last key are ignored. Run
                // before the keys are set, the loop would find no entries and drop the whole list.
                std::size_t i = 0;
                for (auto& entry : body.dic_content) {
                    if (i < pages.size()) entry.second = pages[i++];
                }
            })
        .Field("btns", &ShopContent::btns)
        .Field("obj_wealthframe", &ShopContent::obj_wealthframe)
        .Field("img_wealthicon", &ShopContent::img_wealthicon)
        .Field("txt_wealthqty", &ShopContent::txt_wealthqty);

    ComponentRegistry::Register<ShopCategoryButton>(ShopCategoryButton::kComponentName)
        .Field("key", &ShopCategoryButton::key)
        .Field("tg", &ShopCategoryButton::tg);

    // The buy handler is registered as an operation here, while ShopItem::Set also hooks the same
    // method to the button in code.
    ComponentRegistry::Register<ShopItem>(ShopItem::kComponentName)
        .Field("txt_name", &ShopItem::txt_name)
        .Field("txt_stock", &ShopItem::txt_stock)
        .Field("txt_own", &ShopItem::txt_own)
        .Field("img_tribe", &ShopItem::img_tribe)
        .Field("img_job", &ShopItem::img_job)
        .Field("img_priceicon", &ShopItem::img_priceicon)
        .Field("img_producticon", &ShopItem::img_producticon)
        .Field("txt_price", &ShopItem::txt_price)
        .Field("btn_buy", &ShopItem::btn_buy)
        .Field("fitter", &ShopItem::fitter)
        .Field("layout", &ShopItem::layout)
        .Operation("OnClickBtn_Buy", &ShopItem::OnClickBtn_Buy);

    ComponentRegistry::Register<WealthEffect>(WealthEffect::kComponentName)
        .Field("txt_wealth", &WealthEffect::txt_wealth)
        .Field("txt_add", &WealthEffect::txt_add)
        .Field("sfx_clipName", &WealthEffect::sfx_clipName);
}

void RegisterMailTypes() {
    // The mailbox takes the stack panel fields, whereas the open mail below takes only the plain
    // panel fields and so has no "nameID" or "addopenpanel" binding.
    auto panel = ComponentRegistry::Register<UIPanel_Mail>(UIPanel_Mail::kComponentName);
    StackPanelFields(panel)
        .Field("mailcontents", &UIPanel_Mail::mailcontents)
        .Field("loopGridView", &UIPanel_Mail::loopGridView)
        .Field("text_nomail", &UIPanel_Mail::text_nomail)
        .Field("canvas", &UIPanel_Mail::canvas)
        .Field("firstShownItemCount", &UIPanel_Mail::firstShownItemCount)
        .Operation("OnButtonMailItem", &UIPanel_Mail::OnButtonMailItem);

    auto contents = ComponentRegistry::Register<MailContents>(MailContents::kComponentName);
    PanelFields(contents)
        .Field("txt_title", &MailContents::txt_title)
        .Field("txt_content", &MailContents::txt_content)
        .Field("scrollrect", &MailContents::scrollrect)
        .Field("tf_parent", &MailContents::tf_parent)
        .Field("prefab_item", &MailContents::prefab_item)
        .Operation("OnClick_Reward", &MailContents::OnClick_Reward);

    ComponentRegistry::Register<MailListItem>(MailListItem::kComponentName)
        .Field("txt_title", &MailListItem::txt_title)
        .Field("txt_expiredate", &MailListItem::txt_expiredate)
        .Field("img_icon", &MailListItem::img_icon)
        .Operation("OnClick", &MailListItem::OnClick);
}

// The menu pages and the item list use PanelFields directly; the single inventory item is no panel
// here and lists its fields itself.
void RegisterMenuPageTypes() {
    auto inventory = ComponentRegistry::Register<Menu_Inventory>(Menu_Inventory::kComponentName);
    PanelFields(inventory)
        .Field("itemList", &Menu_Inventory::itemList)
        .Field("obj_price", &Menu_Inventory::obj_price)
        .Field("img_itemicon", &Menu_Inventory::img_itemicon)
        .Field("sprite_nonitem", &Menu_Inventory::sprite_nonitem)
        .Field("txt_itemname", &Menu_Inventory::txt_itemname)
        .Field("txt_itemdesc", &Menu_Inventory::txt_itemdesc)
        .Field("txt_itemprice", &Menu_Inventory::txt_itemprice)
        .Field("btn_sell", &Menu_Inventory::btn_sell)
        .Operation("OnClick_SellItem", &Menu_Inventory::OnClick_SellItem);

    auto list = ComponentRegistry::Register<InventoryItemList>(InventoryItemList::kComponentName);
    PanelFields(list)
        .Field("text_noitem", &InventoryItemList::text_noitem)
        .Field("gridView", &InventoryItemList::gridView);

    // The first three members are declared in ItemIcon, the base, and are bound through its member
    // pointers; only the check mark and the click belong to InventoryItem itself.
    ComponentRegistry::Register<InventoryItem>(InventoryItem::kComponentName)
        .Field("img_icon", &ItemIcon::img_icon)
        .Field("txt_qty", &ItemIcon::txt_qty)
        .Field("tooltip", &ItemIcon::tooltip, true)
        .Field("img_check", &InventoryItem::img_check)
        .Operation("OnClick", &InventoryItem::OnClick);

    auto coupon = ComponentRegistry::Register<Menu_Coupon>(Menu_Coupon::kComponentName);
    PanelFields(coupon)
        .Field("input", &Menu_Coupon::input)
        .Operation("OnButtonClick_Use", &Menu_Coupon::OnButtonClick_Use);
}

}  // namespace

void RegisterShopComponentTypes() {
    // One flag guards all the groups, so a type added to one of them is registered once however
    // many screens call this.
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so that a call coming back here from one of them returns at once
    // instead of registering the types twice.
    registered = true;
    // The UI types come first because the shop's types stand on them; keep new groups after this
    // call.
    RegisterUiComponentTypes();
    RegisterShopTypes();
    RegisterMailTypes();
    RegisterMenuPageTypes();
    RegisterGachaComponentTypes();
    RegisterGachaDirectingComponentTypes();
}

}  // namespace plumvale
