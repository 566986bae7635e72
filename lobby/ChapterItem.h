// ChapterItem: one cell of the story screen's chapter grid.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_StoryModeInfo.h"

namespace plumvale {

class Episode_Manager;

/// Main thread only.
class ChapterItem final : public engine::Copyable<ChapterItem> {
public:
    static constexpr const char* kComponentName = "ChapterItem";

    engine::Ref<engine::Image> image_thumb;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_chapter;
    engine::Ref<engine::GameObject> locked;

    /// The scene's episode list, found on first use.
    Episode_Manager* episode_Manager();
    /// The first button among the cell's children, found on first use.
    engine::Button* button();

    /// Thumbnail, title, "Chapter {0}." for a main-story row (empty for a side story), the lock
    /// overlay; an open chapter's button opens its episodes, a locked one's does nothing.
    void Set(const SD_StoryModeInfo::RowData& row, bool isLock);
    /// The row shown, or none.
    const SD_StoryModeInfo::RowData* Row() const { return row_; }

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Ref<Episode_Manager> episodeManager_;
    engine::Ref<engine::Button> button_;
    const SD_StoryModeInfo::RowData* row_ = nullptr;
};

}  // namespace plumvale
