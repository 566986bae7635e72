// The goods icon.
#include "ui/ItemIcon.h"

#include <utility>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "ui/Popup_ItemToolTip.h"

namespace plumvale {

using GoodsInfo::GoodsType;
using GoodsInfo::Item;

namespace {

// Turns a goods item into a sprite, an amount text and a press tooltip, using the table row for
// its goods type. Set(item) stores the item, clears the icon, asks PictureOf for an address and
// goes on through the address and sprite overloads, which write the image and text. SetWithPrefix
// and SetWithName run Set first and then rewrite the text. A press feeds the stored item to
// TooltipOf and opens the popup at the icon's rectangle; a release closes it. Tables can return
// null, so its callers test the pointer before use.
const GameDataManager* Tables() { return GameDataManager::Instance(); }

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

// The row's icon is a pattern that takes the tier number, so the amount picks the picture. For
// example, 5000 gold is tier 2 and the pattern is filled with 2.
std::string TieredIcon(GoodsType type, std::int64_t amount, int tier) {
    if (amount <= 0) return {};
    const GameDataManager* tables = Tables();
    const SD_WealthInfo::RowData* row = tables == nullptr ? nullptr : tables->Get_WealthInfo(type);
    if (row == nullptr) return {};
    return engine::Format(row->Icon(), tier);
}

// Tests the enum's numeric range, ends included, so it depends on the order of GoodsType: a
// currency declared outside Gold to StaminaPoint would get no icon, name or tooltip from the
// wealth table.
bool IsWealth(GoodsType type) {
    return static_cast<int>(type) >= static_cast<int>(GoodsType::Gold) &&
           static_cast<int>(type) <= static_cast<int>(GoodsType::StaminaPoint);
}

// The translated `name` of a row; empty without one.
template <class Row>
std::string NameOfRow(const Row* row) {
    return row == nullptr ? std::string() : Tr(row->Name());
}

}  // namespace

engine::RectTransform* ItemIcon::rt() {
    // Looked up again whenever the cached rectangle is gone, provided there is an image to take it
    // from.
    if (rect_.Get() == nullptr && img_icon.Get() != nullptr) rect_ = &img_icon->GetRectTransform();
    return rect_.Get();
}

// Each bound belongs to the tier above it: 2999 is tier 1, 3000 is tier 2 and 100000 is tier 4.
int ItemIcon::GoldTier(std::int64_t amount) {
    if (amount < 3000) return 1;
    if (amount < 10000) return 2;
    if (amount < 100000) return 3;
    return 4;
}

// The bounds work as in GoldTier but lie lower: 299 is tier 1, 300 is tier 2 and 1000 is tier 4.
int ItemIcon::DiaTier(std::int64_t amount) {
    if (amount < 300) return 1;
    if (amount < 500) return 2;
    if (amount < 1000) return 3;
    return 4;
}

std::string ItemIcon::Get_GoldIconPathWithQty(std::int64_t amount) {
    return TieredIcon(GoodsType::Gold, amount, GoldTier(amount));
}

std::string ItemIcon::Get_DiaIconPathWithQty(std::int64_t amount) {
    return TieredIcon(GoodsType::Diamond, amount, DiaTier(amount));
}

// Two kinds of miss differ here. An empty address still lets Set write the amount beside a blank
// picture, while nullopt makes Set stop at the cleared icon with no amount.
std::optional<ItemIcon::Picture> ItemIcon::PictureOf(const Item& item) {
    const GameDataManager* tables = Tables();
    Picture picture;
    switch (item.type) {
        case GoodsType::Gold:
            picture.address = Get_GoldIconPathWithQty(item.qty);
            return picture;
        case GoodsType::Diamond:
            picture.address = Get_DiaIconPathWithQty(item.qty);
            return picture;
        case GoodsType::Character:
            // Characters, costumes and profiles switch the tooltip off, as TooltipOf has no
            // content for them.
            picture.tooltip = false;
            if (tables != nullptr) {
                if (const auto* info = tables->Get_CharacterInfo(item.id))
                    picture.address = info->Get_PathCardMini(3, "Basic");
            }
            return picture;
        case GoodsType::Costume:
            picture.tooltip = false;
            picture.address = GameDataManager::Get_PathCharacterItemCard(item.id);
            return picture;
        case GoodsType::Profile:
            picture.tooltip = false;
            if (tables != nullptr) {
                if (const auto* row = tables->Get_ProfilePictureInfo(item.id))
                    picture.address = row->GetPath_ItemImage();
            }
            return picture;
        case GoodsType::Background:
            if (tables != nullptr) {
                if (const auto* row = tables->Get_BackgroundInfoByID(item.id)) picture.address = row->Icon();
            }
            return picture;
        case GoodsType::Material: {
            const auto* row = tables == nullptr ? nullptr : tables->Get_MaterialItemInfo(item.id);
            if (row == nullptr) {
                PrintLog::LogWarning("[ItemIcon] Not exist MaterialItemInfo : " + item.id);
                return std::nullopt;
            }
            picture.address = row->Icon();
            return picture;
        }
        case GoodsType::CharacterPiece: {
            const auto* row = tables == nullptr ? nullptr : tables->Get_CharacterPieceInfo(item.id);
            if (row == nullptr) {
                PrintLog::LogWarning("[ItemIcon] Not exist CharacterPieceInfo : " + item.id);
                return std::nullopt;
            }
            picture.address = row->Itemicon();
            return picture;
        }
        default:
            // Types without a case of their own end here; one outside the wealth range keeps an
            // empty address.
            if (IsWealth(item.type) && tables != nullptr) {
                if (const auto* row = tables->Get_WealthInfo(item.type)) picture.address = row->Icon();
            }
            return picture;
    }
}

std::string ItemIcon::NameOf(const Item& item) {
    const GameDataManager* tables = Tables();
    if (tables == nullptr) return {};
    switch (item.type) {
        case GoodsType::Character: {
            const auto* info = tables->Get_CharacterInfo(item.id);
            // Get_Name is used as it comes, whereas the other kinds pass a term from their row
            // through Tr.
            return info == nullptr ? std::string() : info->Get_Name();
        }
        case GoodsType::Costume: {
            const auto* row = tables->Get_CostumeInfoById(item.id);
            return row == nullptr ? std::string() : Tr(row->SkinName());
        }
        case GoodsType::Profile:
            return NameOfRow(tables->Get_ProfilePictureInfo(item.id));
        case GoodsType::Background:
            return NameOfRow(tables->Get_BackgroundInfoByID(item.id));
        case GoodsType::Material:
            return NameOfRow(tables->Get_MaterialItemInfo(item.id));
        case GoodsType::CharacterPiece:
            return NameOfRow(tables->Get_CharacterPieceInfo(item.id));
        default:
            return IsWealth(item.type) ? NameOfRow(tables->Get_WealthInfo(item.type)) : std::string();
    }
}

// Returns the name and description as untranslated keys. The owned amount is the player's current
// holding, not the quantity of the item on the icon.
ItemIcon::TooltipContent ItemIcon::TooltipOf(const Item& item) {
    const GameDataManager* tables = Tables();
    if (tables == nullptr) return {};
    UserDataManager& user = UserDataManager::Instance();
    if (IsWealth(item.type)) {
        const auto* row = tables->Get_WealthInfo(item.type);
        if (row == nullptr) return {};
        return {row->Name(), row->Desc(), user.Get_CurrenyValue(item.type)};
    }
    if (item.type == GoodsType::Material) {
        const auto* row = tables->Get_MaterialItemInfo(item.id);
        if (row == nullptr) return {};
        return {row->Name(), row->Desc(), user.Get_MaterialItemQty(row->Id())};
    }
    if (item.type == GoodsType::CharacterPiece) {
        const auto* row = tables->Get_CharacterPieceInfo(item.id);
        if (row == nullptr) return {};
        return {row->Name(), row->Desc(), user.Get_CharacterPieceQty(row->Id())};
    }
    return {};
}

void ItemIcon::Set(const Item& newItem) {
    item = newItem;
    // Stands only when the early return below is taken; otherwise the flag from PictureOf replaces
    // it.
    tooltip = true;
    Clear();
    std::optional<Picture> picture = PictureOf(newItem);
    if (!picture) return;
    tooltip = picture->tooltip;
    Set(picture->address, newItem.qty);
}

// With an empty address or no loader the sprite stays null, and the sprite overload then blanks
// the picture instead of keeping the old one.
void ItemIcon::Set(const std::string& address, std::int64_t amount) {
    engine::SpritePtr sprite;
    if (!address.empty()) {
        if (AddressablesManager* loader = AddressablesManager::Instance())
            sprite = loader->LoadAsset<engine::Sprite>(address);
    }
    Set(std::move(sprite), amount);
}

void ItemIcon::Set(engine::SpritePtr sprite, std::int64_t amount) {
    if (img_icon.Get() != nullptr) img_icon->sprite = std::move(sprite);
    if (txt_qty.Get() != nullptr)
        txt_qty->text = amount < 1 ? std::string() : engine::NumberFormat::Format(amount, "N0");
}

// Replaces the text that Set wrote, so the amount appears even when Set would hide it: prefix "x"
// with quantity 0 gives "x 0".
void ItemIcon::SetWithPrefix(const Item& newItem, std::string_view prefix) {
    Set(newItem);
    if (txt_qty.Get() != nullptr)
        txt_qty->text = engine::Format("{0} {1}", prefix, engine::NumberFormat::Format(newItem.qty, "N0"));
}

void ItemIcon::SetWithName(const Item& newItem) {
    Set(newItem);
    // Reads back the amount that Set has just written, so Set must run first. With a quantity of 0
    // that part is empty and the name is followed by a blank alone.
    if (txt_qty.Get() != nullptr) txt_qty->text = NameOf(newItem) + " " + txt_qty->text;
}

void ItemIcon::SetVisible(bool on) {
    if (img_icon.Get() != nullptr) img_icon->SetEnabled(on);
    if (txt_qty.Get() != nullptr) txt_qty->SetEnabled(on);
}

void ItemIcon::Clear() {
    if (img_icon.Get() != nullptr) img_icon->sprite = nullptr;
    if (txt_qty.Get() != nullptr) txt_qty->text.clear();
}

// Down and Up are a pair: the first opens the tooltip and the second closes it, so both must be
// received.
bool ItemIcon::ReceivesPointer(engine::PointerEventType type) const {
    return type == engine::PointerEventType::Down || type == engine::PointerEventType::Up;
}

void ItemIcon::OnPointerEvent(engine::PointerEvent& event) {
    if (event.type == engine::PointerEventType::Down) {
        OnPointerDown(event);
    } else if (event.type == engine::PointerEventType::Up) {
        OnPointerUp(event);
    }
}

void ItemIcon::OnPointerDown(engine::PointerEvent&) {
    // No item is stored while only the address or sprite forms of Set have been used, and such an
    // icon has nothing to explain.
    if (!tooltip || !item) return;
    engine::RectTransform* target = rt();
    if (target == nullptr) return;
    // Built at the moment of the press, so the owned amount is up to date even if the icon was set
    // long before.
    TooltipContent content = TooltipOf(*item);
    if (Popup_ItemToolTip* popup = Popup_ItemToolTip::Instance()) {
        popup->Set(*target, content.namekey, content.desckey, content.owned);
    }
}

void ItemIcon::OnPointerUp(engine::PointerEvent&) {
    if (!tooltip) return;
    if (Popup_ItemToolTip* popup = Popup_ItemToolTip::Instance()) popup->Close();
}

void ItemIcon::OnCloned(const engine::CloneMap& map) {
    img_icon = map.Remap(img_icon);
    txt_qty = map.Remap(txt_qty);
    // Dropped so that rt() takes the rectangle from the remapped image; a copied one would place
    // the tooltip by the source icon.
    rect_ = nullptr;
}

}  // namespace plumvale
