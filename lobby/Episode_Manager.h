// Episode_Manager: the list of the episodes of one story chapter; its first cells fade in one
// after another.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingListView.h"
#include "gamedata/tables/SD_StoryModeInfo.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

class Chapter_Manager;

/// The list's cells are copies of its template "EpisodeItem", made while the list is open. The
/// story screen's list closes the chapter grid while it shows; the theme theatre's
/// (`themeEpisode`) leaves the grid alone. Main thread only.
class Episode_Manager final : public engine::Copyable<Episode_Manager, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Episode_Manager";
    static constexpr const char* kItemTemplate = "EpisodeItem";
    /// Seconds each of the first cells takes to fade in.
    static constexpr float kFadeInSeconds = 0.25f;
    using Rows = std::vector<const SD_StoryModeInfo::RowData*>;

    engine::Ref<engine::RecyclingListView> listView;
    bool themeEpisode = false;
    Rows curList;
    SD_StoryModeInfo::StoryInfo_Category category = SD_StoryModeInfo::StoryInfo_Category::Main;
    /// How many cells fade in one after another when the list is filled.
    int firstShownItemCount = 0;
    bool first = false;
    /// Seconds before the next of the first cells starts fading, growing by `delayValue`.
    float delay = 0.25f;
    float delayValue = 0.05f;

    /// The scene's chapter grid, found on first use.
    Chapter_Manager* chapter_Manager();

    /// Shows the episodes of `chapter` of `storyCategory` and opens the list.
    void Set(SD_StoryModeInfo::StoryInfo_Category storyCategory, int chapter);
    /// Closes the list, opens the chapter grid again and empties the list.
    void Close() override;
    /// Empties and closes the list, the chapter grid untouched (the theme theatre).
    void CloseThemeEpisode();
    /// An empty pool, then no cells.
    void ClearListViewItems();
    /// Fills every shown cell again.
    void RefreshShown();

    engine::GameObject* OnGetItemByIndex(engine::RecyclingListView& view, int index);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    bool Shows();
    engine::Ref<Chapter_Manager> chapterManager_;
};

}  // namespace plumvale
