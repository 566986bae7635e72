// InventoryItemList: the inventory's grid of held materials, character pieces and currencies.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/Item.h"
#include "shop/InventoryItem.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading block. The list is built from the player state when the page opens and after each
/// sale; between them it does not follow the player state. Main thread only.
class InventoryItemList final : public engine::Copyable<InventoryItemList, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "InventoryItemList";
    static constexpr const char* kCellTemplate = "MaterialItemObject";

    engine::Ref<engine::Text> text_noitem;
    engine::Ref<engine::RecyclingGridView> gridView;
    std::function<void(InventoryItem&)> onSelect;
    std::vector<GoodsInfo::Item> items;

    /// Keeps `callback`, rebuilds the list and fades in.
    void Set(std::function<void(InventoryItem&)> callback);
    /// Materials, then character pieces (each with its count, in the player state's order), then
    /// the currencies ArtifactSeal to Mileage held above 0; never gold and diamonds.
    void Refresh();
    /// Fades out and empties the grid and its pool of cells.
    void Close() override;
    /// The grid's cell `index`; none while closed or past the list.
    engine::GameObject* OnGetItemByIndex(engine::RecyclingGridView& view, int index, int row, int column);

    /// The list `Refresh` shows for the player state now.
    static std::vector<GoodsInfo::Item> HeldItems();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    bool initialised_ = false;
    /// Between `Set` and `Close`.
    bool open_ = false;
};

}  // namespace plumvale
