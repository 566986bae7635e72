// BackgroundItem: one cell of the background menu: the thumbnail, the check mark of the one in use
// and, for one not owned, the lock with how it is obtained.
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_BackgroundInfo.h"

namespace plumvale {

/// A cell of the menu's recycling grid. Main thread only.
class BackgroundItem final : public engine::Copyable<BackgroundItem> {
public:
    static constexpr const char* kComponentName = "BackgroundItem";
    using Changed = std::function<void(BackgroundItem&)>;

    /// The row shown; rows live with the static data.
    const SD_BackgroundInfo::RowData* data = nullptr;
    /// Run after a successful change.
    Changed onChanged;
    engine::Ref<engine::Image> image_background;
    engine::Ref<engine::Image> image_black;
    engine::Ref<engine::GameObject> icon_lock;
    engine::Ref<engine::Text> text_LockType;
    engine::Ref<engine::GameObject> icon_check;
    bool isCheck = false;
    bool isLock = false;

    void Set(const SD_BackgroundInfo::RowData& row, Changed changed, bool check, bool lock);
    void SetCheck(bool on);
    /// Locked: the lock mark with "Background/LockType_<kind>".
    void SetLock(bool on);
    void SetBlackBG(bool on);
    /// The cell's button: nothing when locked or in use; else the question, then the change.
    void OnClickItem();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
