// The kinds of goods: ten wallet currencies, stamina points and the item kinds.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "gamedata/definitions/EnumText.h"

namespace plumvale::GoodsInfo {

/// Values 0 to 9 are the wallet currencies, in wallet order. Member names are also stored as
/// text in static data and used in icon addresses.
enum class GoodsType : std::int32_t {
    Gold = 0,
    Diamond = 1,
    ArtifactSeal = 2,
    EnhanceStone = 3,
    HighEnhanceStone = 4,
    CostumeTicket = 5,
    SweepTicket = 6,
    StarCandy = 7,
    MazeCoin = 8,
    Mileage = 9,
    StaminaPoint = 10,
    Character = 11,
    Costume = 12,
    Profile = 13,
    Background = 14,
    Material = 15,
    CharacterPiece = 16,
    None = 17,
};

using enum_text::operator<<;

}  // namespace plumvale::GoodsInfo

namespace plumvale {

template <>
struct EnumMembers<GoodsInfo::GoodsType> {
    using E = GoodsInfo::GoodsType;
    static constexpr std::array<std::pair<E, std::string_view>, 18> kMembers = {{
        {E::Gold, "Gold"},
        {E::Diamond, "Diamond"},
        {E::ArtifactSeal, "ArtifactSeal"},
        {E::EnhanceStone, "EnhanceStone"},
        {E::HighEnhanceStone, "HighEnhanceStone"},
        {E::CostumeTicket, "CostumeTicket"},
        {E::SweepTicket, "SweepTicket"},
        {E::StarCandy, "StarCandy"},
        {E::MazeCoin, "MazeCoin"},
        {E::Mileage, "Mileage"},
        {E::StaminaPoint, "StaminaPoint"},
        {E::Character, "Character"},
        {E::Costume, "Costume"},
        {E::Profile, "Profile"},
        {E::Background, "Background"},
        {E::Material, "Material"},
        {E::CharacterPiece, "CharacterPiece"},
        {E::None, "None"},
    }};
};

}  // namespace plumvale
