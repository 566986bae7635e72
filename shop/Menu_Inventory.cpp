// The inventory page: selection detail and selling.
#include "shop/Menu_Inventory.h"

#include <utility>

#include "core/PrintLog.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Layout.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "shop/ShopRules.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

using GoodsInfo::GoodsType;

// Runs the inventory page from selection to sale. SelectItem looks up the table row of the clicked
// cell and stores it with the item's kind; OnClick_SellItem copies what it needs of both into a
// Sale and opens a quantity box, whose slider feeds Refresh_Info. On a yes, Send posts the sale,
// and OnSellResult changes the player state and shows a confirmation, after which Initialize
// rebuilds the grid and clears the selection. Callbacks hold the page through a Ref and do nothing
// once it is gone.
std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->text = std::move(value);
}

// Relies on the enum's order and covers the same range as InventoryItemList::HeldItems; the two
// must change together, or listed currencies end up as an unknown kind here.
bool IsSecondaryCurrency(GoodsType type) { return type >= GoodsType::ArtifactSeal && type <= GoodsType::Mileage; }

}  // namespace

void Menu_Inventory::Open() {
    Initialize();
    CanvasGroupControl::Open();
}

void Menu_Inventory::Initialize() {
    engine::Ref<Menu_Inventory> self(this);
    // Set also rebuilds the list, so calling Initialize after a sale brings the amounts up to
    // date.
    if (InventoryItemList* list = itemList.Get()) {
        list->Set([self](InventoryItem& cell) {
            if (Menu_Inventory* page = self.Get()) page->SelectItem(cell);
        });
    }
    if (engine::Image* icon = img_itemicon.Get()) icon->sprite = sprite_nonitem;
    SetText(txt_itemname, Tr("UI_Lobby/Name_NoSelectedItem"));
    SetText(txt_itemdesc, Tr("UI_Lobby/Desc_NoSelectedItem"));
    SetText(txt_itemprice, "");
    ShowPrice(false);
    curItem = nullptr;
    materialData = nullptr;
    wealthData = nullptr;
}

void Menu_Inventory::Close() {
    if (InventoryItemList* list = itemList.Get()) list->Close();
    CanvasGroupControl::Close();
}

void Menu_Inventory::ShowPrice(bool on) {
    if (engine::GameObject* row = obj_price.Get()) row->SetActive(on);
    if (engine::Button* button = btn_sell.Get()) button->GetGameObject().SetActive(on);
}

void Menu_Inventory::Relayout() {
    if (!rt.IsAlive()) {
        if (engine::GameObject* row = obj_price.Get()) rt = row->GetComponent<engine::RectTransform>();
    }
    // Called after the texts are set, so the row is laid out for the new price.
    if (engine::RectTransform* rect = rt.Get()) engine::Layout::RebuildNow(*rect);
}

void Menu_Inventory::SelectItem(InventoryItem& cell) {
    // Must run before curItem is replaced. When the same cell is clicked twice this hides its
    // mark, and InventoryItem::OnClick shows it again after the callback.
    if (InventoryItem* previous = curItem.Get()) previous->UnSelect();
    curItem = &cell;
    if (engine::Image* icon = img_itemicon.Get()) {
        engine::Image* shown = cell.img_icon.Get();
        icon->sprite = shown != nullptr ? shown->sprite : nullptr;
    }
    const GameDataManager* tables = GameDataManager::Instance();
    const GoodsInfo::Item& item = cell.curItem;
    // Without a row nothing of it can be shown or sold: the previous item's price row, sell
    // button and row must not stay behind.
    auto missing = [this](const std::string& what) {
        PrintLog::Log("[Menu_Inventory] " + what);
        ShowPrice(false);
        materialData = nullptr;
        wealthData = nullptr;
    };
    std::string name, desc, priceText;
    if (IsSecondaryCurrency(item.type)) {
        // The kind tells which of the two row pointers counts. Choosing a currency after a
        // material leaves materialData set, but UnitPrice and OnClick_SellItem look only at the
        // pointer matching the kind.
        type = ItemType::Wealth;
        wealthData = tables != nullptr ? tables->Get_WealthInfo(item.type) : nullptr;
        if (wealthData == nullptr) return missing("no wealth data of " + std::string(MemberName(item.type)));
        // A price kind of None marks a row that cannot be sold: price row and button are hidden
        // and the price text stays empty.
        const bool sellable = wealthData->PriceType() != GoodsType::None;
        ShowPrice(sellable);
        if (sellable) priceText = engine::NumberFormat::Format(wealthData->Price(), "N0");
        name = wealthData->Name();
        desc = wealthData->Desc();
    } else if (item.type == GoodsType::Material) {
        type = ItemType::Material;
        materialData = tables != nullptr ? tables->Get_MaterialItemInfo(item.id) : nullptr;
        if (materialData == nullptr) {
            return missing("no material data of " + item.id + " (" + std::string(MemberName(item.type)) + ")");
        }
        const bool sellable = materialData->PriceType() != GoodsType::None;
        ShowPrice(sellable);
        if (sellable) priceText = engine::NumberFormat::Format(materialData->Price(), "N0");
        name = materialData->Name();
        desc = materialData->Desc();
    } else if (item.type == GoodsType::CharacterPiece) {
        const auto* piece = tables != nullptr ? tables->Get_CharacterPieceInfo(item.id) : nullptr;
        if (piece == nullptr) return missing("no character piece data of " + item.id);
        // Pieces have no sale branch, so row and button are hidden whatever was selected before.
        ShowPrice(false);
        name = piece->Name();
        desc = piece->Desc();
    } else {
        return missing("no inventory kind " + std::string(MemberName(item.type)));
    }
    SetText(txt_itemname, Tr(name));
    SetText(txt_itemdesc, Tr(desc));
    SetText(txt_itemprice, priceText);
    Relayout();
}

std::int64_t Menu_Inventory::UnitPrice() const {
    // 0 stands for no row, so the total comes out as 0 instead of a read through null.
    if (type == ItemType::Wealth) return wealthData != nullptr ? wealthData->Price() : 0;
    return materialData != nullptr ? materialData->Price() : 0;
}

void Menu_Inventory::OnClick_SellItem() {
    const UserDataManager& user = UserDataManager::Instance();
    Sale sale;
    sale.type = type;
    std::int64_t held = 0;
    if (type == ItemType::Wealth && wealthData != nullptr) {
        // A currency is sent under its enum member's name, a material under its table id.
        sale.itemId = std::string(MemberName(wealthData->Wealthtype()));
        sale.wealthtype = wealthData->Wealthtype();
        sale.pricetype = wealthData->PriceType();
        held = user.Get_CurrenyValue(sale.wealthtype);
    } else if (type == ItemType::Material && materialData != nullptr) {
        sale.itemId = materialData->Id();
        sale.pricetype = materialData->PriceType();
        held = user.Get_MaterialItemQty(sale.itemId);
    } else {
        PrintLog::LogError("[Menu_Inventory] the sell button without a sellable selection");
        return;
    }
    MessageBox::MessageData data;
    data.type = eMessageBoxType::Wealth;
    data.type_msg = eMessageBox::Slider;
    data.title = Tr("MessageBox/Title_ItemSell");
    data.msg = Tr("MessageBox/Desc_ItemSell");
    data.positive_name = Tr("MessageBox/Title_ItemSell");
    data.negative_name = Tr("SystemText/MsgBox_Cancel");
    data.min = 1;
    data.max = shop_rules::QuantityLimit(held);
    data.goodsType = sale.pricetype;
    engine::Ref<Menu_Inventory> self(this);
    data.onChanged = [self](float value) {
        if (Menu_Inventory* page = self.Get()) page->Refresh_Info(value);
    };
    // The sale's item and price kind were fixed when the box opened; only the quantity is read at
    // the answer, as the slider can move until then. The lambda is mutable because it fills in and
    // moves its own copy.
    data.onResult = [self, sale](bool ok) mutable {
        Menu_Inventory* page = self.Get();
        if (!ok || page == nullptr || page->sellqty <= 0 || sale.itemId.empty()) return;
        sale.quantity = page->sellqty;
        page->Send(std::move(sale));
    };
    MessageBox::Instance()->AddMessage(std::move(data));
}

void Menu_Inventory::Refresh_Info(float value) {
    // The cast drops fractions: 3.9 becomes 3, and at a unit price of 50 the total is 150. The
    // product is 64-bit, so 5000 pieces at 2000000 give 10000000000 without overflow.
    sellqty = static_cast<std::int32_t>(value);
    price = UnitPrice() * sellqty;
    if (engine::Text* qty = MessageBox::Instance()->Get_Text_Qty())
        qty->text = engine::NumberFormat::Format(price, "N0");
}

void Menu_Inventory::Send(Sale sale) {
    pt::PtShopReq request;
    request.set_itemid(sale.itemId);
    request.set_quantity(sale.quantity);
    engine::Ref<Menu_Inventory> self(this);
    // The reply applies to this copy, whatever is selected by then.
    RestAPIRequest::Instance()->Req_SellItem(request, [self, sale](const pt::PtIntResp& reply) {
        if (Menu_Inventory* page = self.Get()) page->OnSellResult(reply, sale);
    });
}

void Menu_Inventory::OnSellResult(const pt::PtIntResp& reply, const Sale& sale) {
    // A refused sale leaves holdings, selection and grid as they were.
    if (reply.code() != pt::SUCCEED) return;
    UserDataManager& user = UserDataManager::Instance();
    if (sale.type == ItemType::Wealth) {
        // Widened before the sign changes; a sale of 5 passes -5.
        user.Add_CurrencyValue(sale.wealthtype, -static_cast<std::int64_t>(sale.quantity));
    } else {
        user.Set_MaterialItemQty(sale.itemId, -static_cast<std::int64_t>(sale.quantity));
    }
    // The server's figure, not the client's price x quantity.
    user.Add_CurrencyValue(sale.pricetype, reply.value());
    MessageBox::MessageData data;
    data.type = eMessageBoxType::Confirm;
    data.title = Tr("MessageBox/Title_SellSuccess");
    data.msg = Tr("MessageBox/DesSellItem");
    data.confirm_name = Tr("SystemText/MsgBox_Confirm");
    engine::Ref<Menu_Inventory> self(this);
    data.onResult = [self](bool) {
        // The refresh waits for the box to be answered, and either answer triggers it.
        if (Menu_Inventory* page = self.Get()) page->Initialize();
    };
    MessageBox::Instance()->AddMessage(std::move(data));
}

}  // namespace plumvale
