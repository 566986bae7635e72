// Menu_Background: the background tab of the settings menu: every lobby background as a grid of
// thumbnails, the one in use checked.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingGridView.h"
#include "gamedata/tables/SD_BackgroundInfo.h"
#include "lobby/BackgroundItem.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading block of the settings menu. Main thread only.
class Menu_Background final : public engine::Copyable<Menu_Background, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Menu_Background";
    static constexpr const char* kCellTemplate = "BackgroundItem";

    engine::Ref<engine::RecyclingGridView> gridView;
    /// The rows shown.
    std::vector<const SD_BackgroundInfo::RowData*> datas;
    /// The cell carrying the check mark.
    engine::Ref<BackgroundItem> curItem;

    /// Every row of the background table, the block fading in.
    void Open() override;
    /// No cells, the cell pool emptied, the block fading out.
    void Close() override;
    /// The grid's cell provider.
    engine::GameObject* onGetItemByRowColumn(engine::RecyclingGridView& grid, int index, int row, int column);
    /// The check moves from `curItem` to `item`.
    void OnChangedItem(BackgroundItem& item);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Start() override { Prepare(); }

private:
    void Prepare();
    bool prepared_ = false;
};

}  // namespace plumvale
