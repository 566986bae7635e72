// The inventory's cells.
#include "shop/InventoryItem.h"

#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Shows one goods item in a cell and passes its clicks to the owner's callback.
void InventoryItem::Mark(bool on) {
    if (engine::Image* check = img_check.Get()) check->GetGameObject().SetActive(on);
}

void InventoryItem::Set(const GoodsInfo::Item& item, std::function<void(InventoryItem&)> callback) {
    curItem = item;
    Mark(false);
    onClick = std::move(callback);
    ItemIcon::Set(item);
    tooltip = false;
}

void InventoryItem::OnClick() {
    if (onClick) onClick(*this);
    // Marking comes after the callback, which may unmark the previous selection: clicking the
    // marked cell again would otherwise leave it unmarked.
    Mark(true);
}

void InventoryItem::UnSelect() { Mark(false); }

void InventoryItem::OnCloned(const engine::CloneMap& map) {
    ItemIcon::OnCloned(map);
    onClick = nullptr;
}

}  // namespace plumvale
