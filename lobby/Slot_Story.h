// Slot_Story: an older story cell of the prototype, showing one chapter or episode row.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_StoryModeInfo.h"

namespace plumvale {

/// Main thread only.
class Slot_Story : public engine::Copyable<Slot_Story> {
public:
    static constexpr const char* kComponentName = "Slot_Story";

    engine::Ref<engine::Image> image_thumb;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_chapter;
    engine::Ref<engine::GameObject> locked;
    bool isOpened = false;

    /// Thumbnail (faded in), "Chapter {0} - {1}." or "Chapter {0}.", and the title term
    /// "<category><type>_<chapter>[_<episode>]" translated.
    virtual void Load(const SD_StoryModeInfo::RowData& row);
    /// Load, then the lock overlay as given.
    virtual void Set(const SD_StoryModeInfo::RowData& row, bool isLock);
};

}  // namespace plumvale
