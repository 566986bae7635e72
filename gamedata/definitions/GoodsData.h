// A goods bundle: amounts of the currencies and stamina, and lists of granted ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>
#include <nlohmann/json_fwd.hpp>

#include "gamedata/definitions/GoodsType.h"
#include "gamedata/definitions/Material.h"
#include "protocol/Messages.h"

namespace plumvale::GoodsInfo {

/// What a reward, a mail, a product or a draw grants. A bundle owns its lists; nothing is
/// shared with the wire record it was built from. Amounts may be negative.
class GoodsData {
public:
    /// The empty bundle.
    GoodsData() = default;
    /// A copy of one wire record; maps are taken over in wire arrival order, one entry per key.
    explicit GoodsData(const pt::PtGoodsPackage& package);
    /// The same from a whole reply; its result code is not part of the bundle.
    explicit GoodsData(const pt::PtGoodsPackageResp& package);
    /// The sum of several records in list order: amounts added, ids and counts appended
    /// (never merged, so an id granted twice is listed twice). A sum that does not fit in 64
    /// bits makes the bundle invalid (`Valid`).
    explicit GoodsData(const google::protobuf::RepeatedPtrField<pt::PtGoodsPackage>& packages);
    explicit GoodsData(const std::vector<pt::PtGoodsPackage>& packages);

    /// A deep copy.
    GoodsData Clone() const { return *this; }

    /// The amount of a currency (0 to 9) or of `StaminaPoint`; 0 for the item kinds.
    std::int64_t AmountOf(GoodsType type) const;

    /// False when summing records overflowed an amount: the amounts are then not what was
    /// granted (an overflowing addend is left out), and `Add_Rewards` refuses the bundle whole.
    /// Not part of the stored form.
    bool Valid() const { return !overflowed_; }

    std::int64_t Gold = 0;
    std::int64_t Diamond = 0;
    std::int64_t ArtifactSeal = 0;
    std::int64_t EnhanceStone = 0;
    std::int64_t HighEnhanceStone = 0;
    std::int64_t CostumeTicket = 0;
    std::int64_t SweepTicket = 0;
    std::int64_t StarCandy = 0;
    std::int64_t StaminaPoint = 0;
    std::vector<std::string> Characters;
    std::vector<std::string> Costumes;
    std::vector<std::string> Profiles;
    std::vector<std::string> Backgrounds;
    std::vector<Material> Materials;
    std::vector<Material> CharacterPieces;
    std::int64_t MazeCoin = 0;
    std::int64_t Mileage = 0;

    friend bool operator==(const GoodsData&, const GoodsData&) = default;

private:
    template <typename Package>
    void Add(const Package& package);

    bool overflowed_ = false;
};

/// Stored form: an object with the seventeen field names above; amounts whole numbers, id lists
/// lists of texts, `Materials`/`CharacterPieces` lists of {"id", "qty"}. Strict.
void to_json(nlohmann::json& j, const GoodsData& goods);
void from_json(const nlohmann::json& j, GoodsData& goods);

}  // namespace plumvale::GoodsInfo
