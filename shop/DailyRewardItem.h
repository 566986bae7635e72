// DailyRewardItem: one day cell of the attendance sheet: the day's number, its reward and the
// stamp.
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsData.h"
#include "ui/ItemIcon.h"

namespace plumvale {

/// The stamp's fade runs on the scaled clock. Main thread only.
class DailyRewardItem : public engine::Copyable<DailyRewardItem> {
public:
    static constexpr const char* kComponentName = "DailyRewardItem";
    /// Seconds of the stamp's landing.
    static constexpr float kStampSeconds = 1.5f;

    engine::Ref<engine::Text> text_day;
    /// The goods icon; the first one among the children when left empty.
    engine::Ref<ItemIcon> item;
    engine::Ref<engine::Image> image_check;
    GoodsInfo::GoodsData curReward;
    std::function<void(DailyRewardItem&)> action;

    /// The icon, looked up among the children on first use; none without one.
    ItemIcon* Icon();
    /// Day text "UI_Lobby/Day" with `day`, the first goods item of `reward` as "x <amount>", the
    /// stamp transparent white; `callback` runs when the stamp animation ends.
    void Set(int day, const GoodsInfo::GoodsData& reward, std::function<void(DailyRewardItem&)> callback);
    /// The stamp opaque at once.
    void Check();
    /// The stamp fades in over 1.5 s, linearly; then the callback with this cell.
    void PlayStampAnimation();
};

}  // namespace plumvale
