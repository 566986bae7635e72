// The development server's character growth: the representative, skill, affinity, piece level,
// artifacts and costumes, each checked against the character's definition and the tables.
#include <array>

#include "app/dev_server/DevServerArea.h"

namespace plumvale::devserver {
namespace {

using GoodsInfo::GoodsType;

/// The highest character-piece level.
constexpr std::int32_t kMaxPieceLevel = 10;

/// The bundle's amount of each currency, in `GoodsType` order.
constexpr std::array<std::int64_t GoodsInfo::GoodsData::*, 10> kCurrencies = {
    &GoodsInfo::GoodsData::Gold,         &GoodsInfo::GoodsData::Diamond,          &GoodsInfo::GoodsData::ArtifactSeal,
    &GoodsInfo::GoodsData::EnhanceStone, &GoodsInfo::GoodsData::HighEnhanceStone, &GoodsInfo::GoodsData::CostumeTicket,
    &GoodsInfo::GoodsData::SweepTicket,  &GoodsInfo::GoodsData::StarCandy,        &GoodsInfo::GoodsData::MazeCoin,
    &GoodsInfo::GoodsData::Mileage};

/// A step's cost list as one bundle of currencies, stamina, materials and pieces; none when an
/// entry names another kind of goods.
std::optional<GoodsInfo::GoodsData> CostOf(const std::vector<CharacterDatas::MaterialInfo>& materials) {
    GoodsInfo::GoodsData cost;
    for (const CharacterDatas::MaterialInfo& entry : materials) {
        // A copy: reading the kind rewrites a plural alias, and the table's rows are shared.
        const GoodsType kind = CharacterDatas::MaterialInfo(entry).GoodsType();
        const auto index = static_cast<std::size_t>(kind);
        if (index < kCurrencies.size()) {
            cost.*kCurrencies[index] += entry.Qty;
        } else if (kind == GoodsType::StaminaPoint) {
            cost.StaminaPoint += entry.Qty;
        } else if (kind == GoodsType::Material) {
            cost.Materials.emplace_back(entry.Id, entry.Qty);
        } else if (kind == GoodsType::CharacterPiece) {
            cost.CharacterPieces.emplace_back(entry.Id, entry.Qty);
        } else {
            return std::nullopt;
        }
    }
    return cost;
}

/// The seven growth endpoints, each on an owned character (else `InvalidRequest`), answered
/// with `PtResponse` but for the artifact's `PtBoolResp`. A currency short is `NotEnoughWealth`,
/// pieces or materials short `NotEnoughItem`, any other refusal (at the cap, a wrong target
/// level, a chance enhancement of an unmade artifact, a costume bought twice or not owned)
/// `InvalidRequest`.
class GrowthArea final : public DevServerArea {
public:
    explicit GrowthArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.AddGame<pt::PtString>("PUT", "/api/game/user/represent_character",
                                     [this](const pt::PtString& id, const auto&) { return Represent(id.value()); });
        routes.AddGame<pt::PtEnhanceSkill>(
            "POST", "/api/game/character/skill/enhance",
            [this](const pt::PtEnhanceSkill& request, const auto&) { return EnhanceSkill(request); });
        routes.AddGame<pt::PtString>("POST", "/api/game/character/affinity/enhance",
                                     [this](const pt::PtString& id, const auto&) { return RaiseAffinity(id.value()); });
        routes.AddGame<pt::PtString>(
            "POST", "/api/game/character/piece/enhance",
            [this](const pt::PtString& id, const auto&) { return RaisePieceLevel(id.value()); });
        routes.AddGame<pt::PtEnhanceArtifact>(
            "POST", "/api/game/character/artifact/enhance",
            [this](const pt::PtEnhanceArtifact& request, const auto&) { return EnhanceArtifact(request); });
        routes.AddGame<pt::PtCostumeReq>(
            "POST", "/api/game/character/costume/buy",
            [this](const pt::PtCostumeReq& request, const auto&) { return BuyCostume(request); });
        routes.AddGame<pt::PtCostumeReq>(
            "POST", "/api/game/character/costume/change",
            [this](const pt::PtCostumeReq& request, const auto&) { return WearCostume(request); });
    }

private:
    /// A growth of one owned character with its definition: `grow` checks and changes the draft.
    template <class Change>
    Outcome Grow(const std::string& id, Change grow) {
        const auto* row = context_.tables.Find<SD_CharacterInfo>([](const auto& r) { return r.Id(); }, id);
        return context_.player.Change([&](PlayerState::Draft& draft) {
            pt::PtUserCharacter* character = draft.Character(id);
            if (character == nullptr || row == nullptr) {
                return Outcome::Refuse(pt::InvalidRequest, "character " + id + " is not owned");
            }
            return grow(draft, *character, row->Data());
        });
    }

    static Outcome AtCap(const std::string& what) {
        return Outcome::Refuse(pt::InvalidRequest, what + " is at its cap");
    }

    /// Takes a step's cost list; one naming goods that are no cost is `InvalidRequest`.
    static Outcome TakeCost(PlayerState::Draft& draft, const std::vector<CharacterDatas::MaterialInfo>& materials) {
        std::optional<GoodsInfo::GoodsData> cost = CostOf(materials);
        if (!cost) return Outcome::Refuse(pt::InvalidRequest, "the step's cost names goods that cannot be paid");
        return draft.Take(*cost);
    }

    /// PUT "/api/game/user/represent_character" with `PtString`: the character becomes the
    /// representative.
    DevServerReply Represent(const std::string& id) {
        return DevServerReply::Result(Grow(id, [&](PlayerState::Draft& draft, auto&, const auto&) {
            draft.Player().mutable_info()->set_representcharacter(id);
            return Outcome();
        }));
    }

    /// POST "/api/game/character/skill/enhance" with `PtEnhanceSkill`: `targetLevel` must be the
    /// level + 1 and the level below the last index of `upgrade_price`; `upgrade_price[level]`
    /// gold is taken.
    DevServerReply EnhanceSkill(const pt::PtEnhanceSkill& request) {
        return DevServerReply::Result(Grow(request.character(), [&](PlayerState::Draft& draft, auto& character,
                                                                    const CharacterDatas::CharacterInfo& info) {
            const std::int32_t level = character.skilllevel();
            const auto& prices = info.activeskillinfo.upgrade_price;
            if (request.targetlevel() != level + 1) {
                return Outcome::Refuse(pt::InvalidRequest, "the skill is at level " + std::to_string(level) + ", not " +
                                                               std::to_string(request.targetlevel() - 1));
            }
            if (level < 0 || level + 1 >= static_cast<std::int64_t>(prices.size())) return AtCap("the skill");
            if (Outcome paid = draft.Take(GoodsType::Gold, prices[static_cast<std::size_t>(level)]); !paid) return paid;
            character.set_skilllevel(level + 1);
            return Outcome();
        }));
    }

    /// POST "/api/game/character/affinity/enhance" with `PtString` {character}: the gifts of step
    /// `affinity` are taken, below the number of steps.
    DevServerReply RaiseAffinity(const std::string& id) {
        return DevServerReply::Result(
            Grow(id, [&](PlayerState::Draft& draft, auto& character, const CharacterDatas::CharacterInfo& info) {
                const std::int32_t level = character.affinity();
                if (level < 0 || level >= static_cast<std::int64_t>(info.giftinfo.size())) return AtCap("the affinity");
                if (Outcome paid = TakeCost(draft, info.giftinfo[static_cast<std::size_t>(level)].materials); !paid) {
                    return paid;
                }
                character.set_affinity(level + 1);
                return Outcome();
            }));
    }

    /// POST "/api/game/character/piece/enhance" with `PtString` {character}: below level 10, the
    /// pieces of the piece-level table's row of the level and the character's grade are taken. A
    /// level without a cost row costs nothing, as the client then takes nothing.
    DevServerReply RaisePieceLevel(const std::string& id) {
        return DevServerReply::Result(
            Grow(id, [&](PlayerState::Draft& draft, auto& character, const CharacterDatas::CharacterInfo& info) {
                const std::int32_t level = character.piecelv();
                if (level < 0 || level >= kMaxPieceLevel) return AtCap("the piece level");
                const auto& rows = context_.tables.Rows<SD_CharacterPieceLevelInfo>();
                if (static_cast<std::size_t>(level) < rows.size()) {
                    const auto& row = rows[static_cast<std::size_t>(level)];
                    const std::int32_t need = info.grade == 1   ? row.Grade1()
                                              : info.grade == 2 ? row.Grade2()
                                              : info.grade == 3 ? row.Grade3()
                                                                : 0;
                    if (Outcome paid = draft.TakePieces(id, std::max(need, 0)); !paid) return paid;
                }
                character.set_piecelv(level + 1);
                return Outcome();
            }));
    }

    /// POST "/api/game/character/artifact/enhance" with `PtEnhanceArtifact`: slot 0 or 1, the
    /// artifact's level L (`artifacts` holds L + 1, 0 unmade) below its last step. Type 0 pays the
    /// next step's `fix_materials` and succeeds; type 1, on a made artifact, pays its
    /// `prob_materials` and succeeds with its `probability`, drawn from the run's source. The
    /// materials go either way; `PtBoolResp` {0, whether the level rose}.
    DevServerReply EnhanceArtifact(const pt::PtEnhanceArtifact& request) {
        bool success = false;
        Outcome outcome = Grow(request.character(), [&](PlayerState::Draft& draft, pt::PtUserCharacter& character,
                                                        const CharacterDatas::CharacterInfo& info) {
            if (request.slot() != 0 && request.slot() != 1) {
                return Outcome::Refuse(pt::InvalidRequest, "no artifact slot " + std::to_string(request.slot()));
            }
            if (request.enhancetype() != 0 && request.enhancetype() != 1) {
                return Outcome::Refuse(pt::InvalidRequest,
                                       "no enhancement type " + std::to_string(request.enhancetype()));
            }
            const auto slot = static_cast<std::size_t>(request.slot());
            const CharacterDatas::ArtifactInfo* artifact = info.Get_ArtifactInfo(request.slot());
            if (artifact == nullptr) return Outcome::Refuse(pt::InvalidRequest, "the character has no such artifact");
            while (character.artifacts_size() < 2) character.add_artifacts(0);
            const std::int32_t wire = character.artifacts(static_cast<int>(slot));
            const std::int64_t level = wire <= 0 ? -1 : wire - 1;
            if (level + 1 >= static_cast<std::int64_t>(artifact->gradeinfo.size())) return AtCap("the artifact");
            const bool chance = request.enhancetype() == 1;
            if (chance && level < 0) {
                return Outcome::Refuse(pt::InvalidRequest, "an artifact not made has no chance enhancement");
            }
            const CharacterDatas::ArtifactGradeInfo& step = artifact->gradeinfo[static_cast<std::size_t>(level + 1)];
            if (Outcome paid = TakeCost(draft, chance ? step.prob_materials : step.fix_materials); !paid) return paid;
            success = !chance || draft.Chance(step.probability);
            if (success) character.set_artifacts(static_cast<int>(slot), static_cast<std::int32_t>(level + 2));
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        pt::PtBoolResp reply;
        reply.set_code(pt::SUCCEED);
        reply.set_value(success);
        return DevServerReply::Protobuf(reply);
    }

    /// The costume row `costume` of `character`; none when the table has no such row of it.
    const SD_CostumeInfo::RowData* CostumeOf(const pt::PtCostumeReq& request) const {
        const auto* row = context_.tables.Find<SD_CostumeInfo>([](const auto& r) { return r.Id(); }, request.costume());
        return row != nullptr && row->Cid() == request.character() ? row : nullptr;
    }

    /// POST "/api/game/character/costume/buy" with `PtCostumeReq`: a costume of the character not
    /// owned yet, paid with `price` of its `pricetype`, becomes owned.
    DevServerReply BuyCostume(const pt::PtCostumeReq& request) {
        const SD_CostumeInfo::RowData* row = CostumeOf(request);
        return DevServerReply::Result(Grow(request.character(), [&](PlayerState::Draft& draft, auto&, const auto&) {
            if (row == nullptr)
                return Outcome::Refuse(pt::InvalidRequest, "no costume " + request.costume() + " of it");
            if (draft.Owns(GoodsType::Costume, row->Id())) {
                return Outcome::Refuse(pt::InvalidRequest, "costume " + row->Id() + " is owned already");
            }
            if (Outcome paid = draft.Take(row->PriceType(), row->Price()); !paid) return paid;
            draft.Player().mutable_inventory()->add_costumes(row->Id());
            return Outcome();
        }));
    }

    /// POST "/api/game/character/costume/change" with `PtCostumeReq`: an owned costume of the
    /// character becomes its `wornCostume`.
    DevServerReply WearCostume(const pt::PtCostumeReq& request) {
        const SD_CostumeInfo::RowData* row = CostumeOf(request);
        return DevServerReply::Result(
            Grow(request.character(), [&](PlayerState::Draft& draft, auto& character, const auto&) {
                if (row == nullptr || !draft.Owns(GoodsType::Costume, row->Id())) {
                    return Outcome::Refuse(pt::InvalidRequest, "costume " + request.costume() + " of it is not owned");
                }
                character.set_worncostume(row->Id());
                return Outcome();
            }));
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeGrowthArea(DevServerContext& context) {
    return std::make_unique<GrowthArea>(context);
}

}  // namespace plumvale::devserver
