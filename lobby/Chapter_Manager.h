// Chapter_Manager: the story screen's grid of the chapters of the main or the side story, with
// the lock rule of the main story's chapters.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingGridView.h"
#include "gamedata/tables/SD_StoryModeInfo.h"
#include "lobby/ChapterItem.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// The grid's cells are copies of its template "ChapterItem", made while the grid is open (from
/// its opening to the end of its closing fade). Main thread only.
class Chapter_Manager final : public engine::Copyable<Chapter_Manager, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Chapter_Manager";
    static constexpr const char* kItemTemplate = "ChapterItem";
    using Rows = std::vector<const SD_StoryModeInfo::RowData*>;

    engine::Ref<engine::RecyclingGridView> loopGridView;
    std::vector<engine::Ref<ChapterItem>> chapters;
    Rows curList;
    SD_StoryModeInfo::StoryInfo_Category category = SD_StoryModeInfo::StoryInfo_Category::Main;

    /// Shows the chapter rows of `category` from the first and opens the grid.
    void Set(SD_StoryModeInfo::StoryInfo_Category storyCategory);
    /// The base open, then every shown cell filled again.
    void Open() override;
    /// No cells and an empty pool.
    void ClearSlots();
    /// Bound to the arrows: one column on, unless the grid is at its last (first) column.
    void SnapToRight();
    void SnapToLeft();
    /// The column of the cell nearest the viewport's start.
    int NearestColumn() const;

    /// Whether the main-story chapter row at `index` of `list` is locked for a player who has read
    /// up to `mainChapter`-`mainEpisode`; side-story rows are never locked.
    static bool IsChapterLocked(const Rows& list, std::size_t index, int mainChapter, int mainEpisode);

    virtual engine::GameObject* OnGetItemByRowColumn(engine::RecyclingGridView& view, int index, int row, int column);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    bool Shows();
    void SnapToColumn(int column);
};

}  // namespace plumvale
