// Goods bundles: building from wire records, summing and the stored form.
#include "gamedata/definitions/GoodsData.h"

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"
#include "protocol/OrderedMap.h"

namespace plumvale::GoodsInfo {

// Turns wire records into goods bundles and converts bundles to and from JSON. The constructors
// defined here hand their records to the `Add` template, which needs only accessors with the right
// names, so both message types share it. `Add` accumulates: it sums onto the amounts already
// present and appends to the lists, which lets the list constructors total several records. The
// JSON pair names each field by hand, so a new field has to go into `Add`, `to_json` and
// `from_json`; a new currency also needs a case in `AmountOf`.
template <typename Package>
void GoodsData::Add(const Package& package) {
    // Signed overflow is undefined behaviour, so the builtin does the sum and reports whether it
    // fits. With `amount` at the 64-bit maximum and `more` 1, `amount` keeps its value and the
    // flag is set; later additions do not clear it.
    auto add = [this](std::int64_t& amount, std::int64_t more) {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(amount, more, &sum)) {
            overflowed_ = true;
        } else {
            amount = sum;
        }
    };
    add(Gold, package.gold());
    add(Diamond, package.diamond());
    add(ArtifactSeal, package.artifactseal());
    add(EnhanceStone, package.enhancestone());
    add(HighEnhanceStone, package.highenhancestone());
    add(CostumeTicket, package.costumeticket());
    add(SweepTicket, package.sweepticket());
    add(StarCandy, package.starcandy());
    add(StaminaPoint, package.staminapoint());
    add(MazeCoin, package.mazecoin());
    add(Mileage, package.mileage());
    Characters.insert(Characters.end(), package.characters().begin(), package.characters().end());
    Costumes.insert(Costumes.end(), package.costumes().begin(), package.costumes().end());
    Profiles.insert(Profiles.end(), package.profiles().begin(), package.profiles().end());
    Backgrounds.insert(Backgrounds.end(), package.backgrounds().begin(), package.backgrounds().end());
    // Iterating a protobuf map directly gives no defined order, so both maps go through
    // `OrderedMap` to list their entries in arrival order.
    for (const auto& [id, count] : OrderedMap(package.materials())) Materials.emplace_back(id, count);
    for (const auto& [id, count] : OrderedMap(package.characterpieces())) CharacterPieces.emplace_back(id, count);
}

// The amounts start at 0, so adding one record cannot overflow and the bundle stays valid.
GoodsData::GoodsData(const pt::PtGoodsPackage& package) { Add(package); }

GoodsData::GoodsData(const pt::PtGoodsPackageResp& package) { Add(package); }

GoodsData::GoodsData(const google::protobuf::RepeatedPtrField<pt::PtGoodsPackage>& packages) {
    // An empty list leaves the empty, valid bundle. Overflow does not stop the loop: amounts of
    // maximum, 1 and -1 end at maximum minus 1, with the bundle marked invalid.
    for (const auto& package : packages) Add(package);
}

GoodsData::GoodsData(const std::vector<pt::PtGoodsPackage>& packages) {
    for (const auto& package : packages) Add(package);
}

std::int64_t GoodsData::AmountOf(GoodsType type) const {
    switch (type) {
        case GoodsType::Gold:
            return Gold;
        case GoodsType::Diamond:
            return Diamond;
        case GoodsType::ArtifactSeal:
            return ArtifactSeal;
        case GoodsType::EnhanceStone:
            return EnhanceStone;
        case GoodsType::HighEnhanceStone:
            return HighEnhanceStone;
        case GoodsType::CostumeTicket:
            return CostumeTicket;
        case GoodsType::SweepTicket:
            return SweepTicket;
        case GoodsType::StarCandy:
            return StarCandy;
        case GoodsType::MazeCoin:
            return MazeCoin;
        case GoodsType::Mileage:
            return Mileage;
        case GoodsType::StaminaPoint:
            return StaminaPoint;
        // Item kinds land here even when their lists have entries, as does `None`.
        default:
            return 0;
    }
}

void to_json(nlohmann::json& j, const Material& material) {
    j = nlohmann::json{{"id", material.id}, {"qty", material.qty}};
}

void from_json(const nlohmann::json& j, Material& material) {
    strict_json::ReadField(j, "id", material.id);
    strict_json::ReadField(j, "qty", material.qty);
}

void to_json(nlohmann::json& j, const GoodsData& goods) {
    j = nlohmann::json{
        {"Gold", goods.Gold},
        {"Diamond", goods.Diamond},
        {"ArtifactSeal", goods.ArtifactSeal},
        {"EnhanceStone", goods.EnhanceStone},
        {"HighEnhanceStone", goods.HighEnhanceStone},
        {"CostumeTicket", goods.CostumeTicket},
        {"SweepTicket", goods.SweepTicket},
        {"StarCandy", goods.StarCandy},
        {"StaminaPoint", goods.StaminaPoint},
        {"Characters", goods.Characters},
        {"Costumes", goods.Costumes},
        {"Profiles", goods.Profiles},
        {"Backgrounds", goods.Backgrounds},
        {"Materials", goods.Materials},
        {"CharacterPieces", goods.CharacterPieces},
        {"MazeCoin", goods.MazeCoin},
        {"Mileage", goods.Mileage},
    };
}

void from_json(const nlohmann::json& j, GoodsData& goods) {
    using strict_json::ReadField;
    // The reads go into a fresh bundle, so one that throws midway leaves `goods` as it was. On
    // success the assignment replaces everything, including the overflow flag, which starts out
    // clear.
    GoodsData read;
    ReadField(j, "Gold", read.Gold);
    ReadField(j, "Diamond", read.Diamond);
    ReadField(j, "ArtifactSeal", read.ArtifactSeal);
    ReadField(j, "EnhanceStone", read.EnhanceStone);
    ReadField(j, "HighEnhanceStone", read.HighEnhanceStone);
    ReadField(j, "CostumeTicket", read.CostumeTicket);
    ReadField(j, "SweepTicket", read.SweepTicket);
    ReadField(j, "StarCandy", read.StarCandy);
    ReadField(j, "StaminaPoint", read.StaminaPoint);
    ReadField(j, "Characters", read.Characters);
    ReadField(j, "Costumes", read.Costumes);
    ReadField(j, "Profiles", read.Profiles);
    ReadField(j, "Backgrounds", read.Backgrounds);
    ReadField(j, "Materials", read.Materials);
    ReadField(j, "CharacterPieces", read.CharacterPieces);
    ReadField(j, "MazeCoin", read.MazeCoin);
    ReadField(j, "Mileage", read.Mileage);
    goods = std::move(read);
}

}  // namespace plumvale::GoodsInfo
