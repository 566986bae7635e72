// Flattening a goods bundle into its display list.
#include "gamedata/definitions/GoodsDataWithType.h"

#include <utility>

namespace plumvale::GoodsInfo {

// Flattens a bundle into `itemlist` in three passes: amounts, then plain ids, then counted
// materials and pieces. The two local tables pair each field with its kind and also fix the
// display order, so moving a row moves the item in the list.
GoodsDataWithType::GoodsDataWithType(const GoodsData& data) {
    const std::pair<GoodsType, std::int64_t> amounts[] = {
        {GoodsType::Gold, data.Gold},
        {GoodsType::Diamond, data.Diamond},
        {GoodsType::ArtifactSeal, data.ArtifactSeal},
        {GoodsType::EnhanceStone, data.EnhanceStone},
        {GoodsType::HighEnhanceStone, data.HighEnhanceStone},
        {GoodsType::CostumeTicket, data.CostumeTicket},
        {GoodsType::SweepTicket, data.SweepTicket},
        {GoodsType::StarCandy, data.StarCandy},
        {GoodsType::StaminaPoint, data.StaminaPoint},
        {GoodsType::MazeCoin, data.MazeCoin},
        {GoodsType::Mileage, data.Mileage},
    };
    for (const auto& [type, amount] : amounts) {
        // With Gold 500, Diamond 0 and Mileage -3, only the Gold item is made.
        if (amount > 0) itemlist.emplace_back(type, amount);
    }
    // Pointers avoid copying the lists, which stay owned by `data`.
    const std::pair<GoodsType, const std::vector<std::string>*> idLists[] = {
        {GoodsType::Character, &data.Characters},
        {GoodsType::Costume, &data.Costumes},
        {GoodsType::Profile, &data.Profiles},
        {GoodsType::Background, &data.Backgrounds},
    };
    for (const auto& [type, ids] : idLists) {
        for (const auto& id : *ids) itemlist.emplace_back(type, id);
    }
    // There is no sign test here: a material with count 0 still gets its item.
    for (const auto& material : data.Materials) itemlist.emplace_back(GoodsType::Material, material.id, material.qty);
    for (const auto& piece : data.CharacterPieces)
        itemlist.emplace_back(GoodsType::CharacterPiece, piece.id, piece.qty);
}

}  // namespace plumvale::GoodsInfo
