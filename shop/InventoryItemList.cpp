// The inventory's grid.
#include "shop/InventoryItemList.h"

#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "player/UserDataManager.h"

namespace plumvale {

using GoodsInfo::GoodsType;

// Flattens the player's holdings into one list and feeds it to a grid that asks for cells by
// index. OnEnable hands the grid a cell callback once, with a count of 0; Refresh later rebuilds
// the list and passes its size. Cell requests yield nothing while the open flag is off, so Set
// raises it before refreshing and Close drops it before shrinking the grid.
std::vector<GoodsInfo::Item> InventoryItemList::HeldItems() {
    const UserDataManager& user = UserDataManager::Instance();
    std::vector<GoodsInfo::Item> list;
    for (const auto& [id, count] : user.materialitems) list.emplace_back(GoodsType::Material, id, count);
    for (const auto& [id, count] : user.characterPieces) list.emplace_back(GoodsType::CharacterPiece, id, count);
    // Walks the enum by number, so a kind added between these two joins the list without other
    // changes.
    for (int type = static_cast<int>(GoodsType::ArtifactSeal); type <= static_cast<int>(GoodsType::Mileage); ++type) {
        const auto kind = static_cast<GoodsType>(type);
        if (const std::int64_t held = user.Get_CurrenyValue(kind); held > 0) list.emplace_back(kind, held);
    }
    return list;
}

void InventoryItemList::OnEnable() {
    if (initialised_) return;
    engine::RecyclingGridView* grid = gridView.Get();
    // The flag goes up only once a grid is found, so a later enable tries again.
    if (grid == nullptr) return;
    initialised_ = true;
    // The callback outlives this call, so it reaches the list through a Ref and yields no cell
    // once that is dead.
    engine::Ref<InventoryItemList> self(this);
    grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int row, int column) {
        InventoryItemList* list = self.Get();
        return list != nullptr ? list->OnGetItemByIndex(view, index, row, column) : nullptr;
    });
}

void InventoryItemList::Set(std::function<void(InventoryItem&)> callback) {
    onSelect = std::move(callback);
    open_ = true;
    Refresh();
    Open();
}

void InventoryItemList::Refresh() {
    items = HeldItems();
    if (engine::Text* empty = text_noitem.Get()) empty->GetGameObject().SetActive(items.empty());
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(static_cast<int>(items.size()));
        grid->RefreshAll();
    }
}

void InventoryItemList::Close() {
    CanvasGroupControl::Close();
    open_ = false;
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(0);
        grid->EmptyPool(kCellTemplate);
    }
}

engine::GameObject* InventoryItemList::OnGetItemByIndex(engine::RecyclingGridView& view, int index, int, int) {
    if (!open_ || index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    engine::GameObject* object = view.TakeItem(kCellTemplate);
    InventoryItem* cell = object != nullptr ? object->GetComponent<InventoryItem>() : nullptr;
    if (cell == nullptr) return nullptr;
    cell->Set(items[static_cast<std::size_t>(index)], onSelect);
    return object;
}

void InventoryItemList::OnCloned(const engine::CloneMap&) {
    onSelect = nullptr;
    // The copy must hand its grid a callback bound to itself, so it starts uninitialised.
    initialised_ = false;
    open_ = false;
}

}  // namespace plumvale
