// The flat display list of a goods bundle: what reward and product screens show, in order.
#pragma once

#include <vector>

#include "gamedata/definitions/GoodsData.h"
#include "gamedata/definitions/Item.h"

namespace plumvale::GoodsInfo {

class GoodsDataWithType {
public:
    /// Fills `itemlist`: each amount above 0 in the order Gold, Diamond, ArtifactSeal,
    /// EnhanceStone, HighEnhanceStone, CostumeTicket, SweepTicket, StarCandy, StaminaPoint,
    /// MazeCoin, Mileage (stamina before the last two currencies); then one item per character,
    /// costume, profile and background id (count 0); then materials and character pieces with
    /// their counts, whatever their sign.
    explicit GoodsDataWithType(const GoodsData& data);

    std::vector<Item> itemlist;
};

}  // namespace plumvale::GoodsInfo
