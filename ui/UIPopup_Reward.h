// UIPopup_Reward: the popup that shows what the player has just received, as a strip of goods
// icons that pop in one after another.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsData.h"
#include "gamedata/definitions/Item.h"
#include "ui/CanvasGroupControl.h"
#include "ui/RewardItemIcon.h"

namespace plumvale {

/// It grants nothing: the caller applies the goods to the player state itself. Each screen that
/// grants goods holds its own instance; a control of the popup closes it. The entrance and the
/// reveal wait on the scaled clock; the fades of the panel base on the unscaled one.
///
/// Kept as it behaves in the game: a second `Set` before the popup closes appends to what is
/// shown, and `Open` before `Set` runs the entrance twice (two entrance routines). Main thread
/// only.
class UIPopup_Reward : public engine::Copyable<UIPopup_Reward, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_Reward";
    /// The name of the strip's item template.
    static constexpr const char* kItemTemplate = "RewardItemIcon";
    /// Seconds between two items appearing, and each icon's pop-in delay.
    static constexpr float kRevealSeconds = 0.15f;

    struct ItemData {
        GoodsInfo::Item item;
        /// True until the item's icon has been shown once.
        bool first = true;
    };

    engine::Ref<engine::RecyclingListView> listView;
    /// The strip's frame; its width is set to fit the items.
    engine::Ref<engine::RectTransform> rt;
    std::vector<ItemData> items;
    /// Width of one icon.
    float itemsize = 0.0f;
    /// Run on every close; kept after it runs.
    std::function<void()> onClose;
    engine::Ref<engine::Image> title;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Text> desc;
    /// Gap between icons, from the list's first item template.
    float padding = 0.0f;
    /// The widest strip: `shownItemCount` icons with their gaps.
    float maxsize = 0.0f;
    /// True from open to close; item views are made only while it is true.
    bool isOpen = false;
    /// Icons that fit without scrolling.
    int shownItemCount = 7;
    /// Icons made since the popup last opened.
    std::vector<engine::Ref<RewardItemIcon>> itemicons;

    /// Shows every item of `data`, each amount times `value` when `value` > 1, then opens.
    void Set(const GoodsInfo::GoodsData& data, int value);
    /// Shows the items of every bundle in order, without a multiplier, then opens.
    void SetMultiple(const std::vector<GoodsInfo::GoodsData>& datas);

    /// The base open (0.25 s fade-in), the strip back at its start, title, background and touch
    /// text transparent white, then the entrance.
    void Open() override;
    /// Runs `onClose`, empties the strip and its pool of icons and the items, then the base close.
    void Close() override;

    /// The strip's item provider: an icon for `index` while open, none otherwise.
    engine::GameObject* OnGetItemByIndex(engine::RecyclingListView& list, int index);

    /// The title fades in over 0.25 s while its width bounces from 0.3 to 1 over 0.5 s.
    void ShowTitle();
    /// The background fades in over 0.25 s while its height bounces from 0.3 to 1 over 0.5 s.
    void ShowBackGround();
    /// The touch-to-close text fades in over 0.25 s.
    void ShowTouchDesc();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// The creation hook: the strip's provider, `padding` and `maxsize`.
    void Awake() override;

private:
    void Append(const GoodsInfo::GoodsData& data, int value);
    void ShowItems();
    engine::Routine Reveal(int count);
    engine::Routine Entrance();
};

}  // namespace plumvale
