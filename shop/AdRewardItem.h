// AdRewardItem: one step of the advertisement centre's daily ladder: its number, its reward and
// the received mark.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsData.h"
#include "ui/ItemIcon.h"

namespace plumvale {

/// Main thread only.
class AdRewardItem : public engine::Copyable<AdRewardItem> {
public:
    static constexpr const char* kComponentName = "AdRewardItem";

    engine::Ref<engine::Text> text_day;
    engine::Ref<ItemIcon> item;
    engine::Ref<engine::GameObject> image_receive;

    /// The step's number, the first goods item of `reward` with its name, the mark hidden.
    void Set(int count, const GoodsInfo::GoodsData& reward);
    /// Shows the received mark.
    void Receive();
    /// Whether the mark shows.
    bool Received() const;
};

}  // namespace plumvale
