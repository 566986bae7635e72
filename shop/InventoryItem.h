// InventoryItem: one cell of the inventory's grid (the cell template "MaterialItemObject").
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "gamedata/definitions/Item.h"
#include "ui/ItemIcon.h"

namespace plumvale {

/// A goods icon with a selection mark; its own button calls `OnClick`. Main thread only.
class InventoryItem final : public engine::Copyable<InventoryItem, ItemIcon> {
public:
    static constexpr const char* kComponentName = "InventoryItem";

    engine::Ref<engine::Image> img_check;
    std::function<void(InventoryItem&)> onClick;
    GoodsInfo::Item curItem;

    /// Shows `item` with its amount, unmarked and without the press tooltip.
    void Set(const GoodsInfo::Item& item, std::function<void(InventoryItem&)> callback);
    /// The callback with this cell, then the mark.
    void OnClick();
    /// Hides the mark.
    void UnSelect();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Mark(bool on);
};

}  // namespace plumvale
