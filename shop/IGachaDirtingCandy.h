// What the star-candy gacha asks of the star-candy draw presentation of the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gamedata/definitions/Item.h"

namespace plumvale {

/// The presentation of a star-candy draw (`UIPanel_GachaDirtingCandy`). The star-candy gacha finds
/// the component implementing it in the loaded scene by this type; a scene without one has no
/// presentation, and the gacha then only logs the items. Main thread only.
class IGachaDirtingCandy {
public:
    virtual ~IGachaDirtingCandy() = default;

    /// Plays the presentation of the drawn goods `items` (flat, in reply order), the goods already
    /// credited. `qtys` holds one costume-ticket quantity per item (0 for none; a shorter list
    /// counts as zeros): the presentation credits their sum to the CostumeTicket wallet once per
    /// draw, when its item sequence ends, or at `Close` or the next `Set` if it was cut short.
    /// `oneMore` (may be empty) is the one-more button's action.
    virtual void Set(std::vector<GoodsInfo::Item> items, std::vector<std::int32_t> qtys,
                     std::function<void()> oneMore) = 0;
    /// The price on the one-more button, with thousands separators.
    virtual void SetOneMoreQty(std::int64_t qty) = 0;
};

}  // namespace plumvale
