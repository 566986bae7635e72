// StageDetailItem: one reward slot of the stage detail: the goods icon with the first-clear and
// the already-received marks.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "gamedata/definitions/Item.h"
#include "ui/ItemIcon.h"

namespace plumvale {

/// Main thread only.
class StageDetailItem : public engine::Copyable<StageDetailItem> {
public:
    static constexpr const char* kComponentName = "StageDetailItem";

    engine::Ref<ItemIcon> itemicon;
    engine::Ref<engine::Image> image_first;
    engine::Ref<engine::Image> image_clear;

    /// Shows the slot with `item`, the first-clear mark iff `first` and the received mark iff
    /// `received`.
    void Set(const GoodsInfo::Item& item, bool first, bool received);
    /// Hides the slot.
    void Hide();
    bool FirstMark() const;
    bool ReceivedMark() const;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
