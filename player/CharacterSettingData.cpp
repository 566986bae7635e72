// The owned-character record: construction, base stats, combat power and costumes.
#include "player/CharacterSettingData.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/PrintLog.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"
#include "player/CharacterSettingDataComparer.h"
#include "player/StaticData.h"
#include "protocol/Messages.h"

namespace plumvale {

using CharacterDatas::AttackType;
using CharacterDatas::CharacterType;
using CharacterDatas::StatsInfo;

// Builds an owned-character record from a bare id or a server message and derives its stats,
// combat power and costume from the static tables. The constructors fill in the levels, resolve
// the definition through `infodata` and only then store `Calc_Overall` in `overall`. Stats go
// through a cache with one array per rank, which `RefreshStatsKey` invalidates when an input
// differs from the last one seen. The const getters write that cache and the definition pointer,
// so concurrent calls on one record need outside locking.
const std::array<std::string_view, 15> CharacterSettingData::activeskill_skilltags = {
    "Nor",  "True",   "Per",  "Dot",    "Drain", "Burn", "IncMP", "DecMP",
    "Heal", "Shield", "Stun", "Silent", "Aggro", "Buff", "Debuff"};
const std::array<std::string_view, 3> CharacterSettingData::activeskill_valuetags = {"Base", "Effect", "Duration"};
const std::array<std::string_view, 11> CharacterSettingData::buff_valuetags = {
    "HP", "MP", "MpRecovery", "P_ATK", "M_ATK", "P_DEF", "M_DEF", "CRIT", "CDI", "AttackDelay", "All_ATK"};

using player_detail::StaticData;

namespace {

// Slot 0 grows the base stats and slot 1 feeds the skill part of the combat power.
constexpr std::size_t kArtifactSlots = 2;
constexpr std::string_view kBasicCostume = "Basic";

/// The client's level of an artifact from the wire level: one less, with anything at or
/// below 0 (0 is "not made"; below is not a level) as -1.
std::int32_t LowerArtifactLevel(std::int32_t wire) { return wire <= 0 ? -1 : wire - 1; }

// Null means either that the static data is absent or that the id has no row; callers treat both
// alike.
const SD_CostumeInfo::RowData* CostumeRow(const std::string& costumeId) {
    const auto* data = StaticData();
    return data == nullptr ? nullptr : data->Get_CostumeInfoById(costumeId);
}

// One base stat of a definition at `rank` grown by the levels: what `Get_Stats` gives.
float GrownStat(const CharacterDatas::CharacterInfo& info, CharacterDatas::Stats stat, int rank, std::int32_t artifact,
                std::int32_t affinityLevel, std::int32_t pieceLevel) {
    const StatsInfo::Value* v = info.statsinfo.GetStatsValue(stat);
    if (v == nullptr) return 0.0f;
    const float b = v->value_base * v->GetRankValue(rank);
    const float g = StatsInfo::GetGrowthCurveCalculator(v->artifact1_add, artifact);
    const float affinity = v->affinity_add * static_cast<float>(affinityLevel);
    const float piece = v->piece_add * static_cast<float>(pieceLevel);
    const float growth = (g + affinity) + piece;
    // Growth is a fraction added on top of the ranked base. With base 100, rank factor 1.5,
    // artifact growth 0.2, affinity 0.01 at level 5 and piece 0.05 at level 1, b is 150, growth is
    // 0.3 and the result is 195. Regrouping these float sums can change the last bits.
    return b + b * growth;
}

}  // namespace

CharacterSettingData::CharacterSettingData() = default;

CharacterSettingData::CharacterSettingData(std::string_view characterId)
    : id(characterId), artifactinfo(kArtifactSlots, 0) {
    // The slots start at wire level 0, so both become -1, not made.
    for (auto& level : artifactinfo) level = LowerArtifactLevel(level);
    infodata();
    overall = Calc_Overall(1);
}

CharacterSettingData::CharacterSettingData(const pt::PtUserCharacter& c) {
    id = c.id();
    affinity_level = c.affinity();
    artifactinfo.assign(c.artifacts().begin(), c.artifacts().end());
    activeskill_level = c.skilllevel();
    characterpiece_level = c.piecelv();

    // Without a worn costume the record falls back to the character's costume whose skin is
    // "Basic". If there is none, or no static data, the error is logged and `cur_costume` is left
    // as it was.
    if (c.worncostume().empty()) {
        std::vector<const SD_CostumeInfo::RowData*> costumes;
        if (const auto* data = StaticData()) costumes = data->Get_CharacterCostumes(id);
        auto basic = std::find_if(costumes.begin(), costumes.end(),
                                  [](const auto* row) { return row->SkinName() == kBasicCostume; });
        if (basic == costumes.end()) {
            PrintLog::LogError("Not exist basic costume info : " + id);
        } else {
            cur_costume = (*basic)->Id();
        }
    } else {
        cur_costume = c.worncostume();
    }

    // The stat and skill computations read both slots; a short list from the server reads
    // as artifacts not made rather than as memory past the list.
    if (artifactinfo.size() < kArtifactSlots) {
        PrintLog::LogWarning("Character " + id + " arrived with " + std::to_string(artifactinfo.size()) +
                             " artifact levels; the missing ones read as not made");
        // Padding uses the wire value 0 and so must come before the conversion below: a lone {3}
        // becomes {3, 0}, then {2, -1}.
        artifactinfo.resize(kArtifactSlots, 0);
    }
    // This must run exactly once per list, since a second pass would lower the levels again.
    for (auto& level : artifactinfo) level = LowerArtifactLevel(level);

    infodata();
    // This has to follow the level conversion, because both the stats and the skill part read the
    // converted levels.
    overall = Calc_Overall(1);
}

// A failed lookup is tried again on the next call, so a record built before the static data was
// available can still find its definition. Once found, the row is kept and a later change of `id`
// is not followed.
const CharacterSettingData::CharacterInfo* CharacterSettingData::infodata() const {
    if (ci == nullptr) {
        if (const auto* data = StaticData()) ci = data->Get_CharacterInfo(id);
    }
    return ci;
}

// A missing slot reads as -1, the same as an artifact not made.
std::int32_t CharacterSettingData::ArtifactLevel(std::size_t index) const {
    return index < artifactinfo.size() ? artifactinfo[index] : -1;
}

float CharacterSettingData::Get_Stats(Stats stat, int rank) const {
    const auto index = static_cast<std::size_t>(stat);
    return index < 10 ? Get_AllStats(rank)[index] : 0.0f;
}

// Compares everything the stats depend on except the rank, which has its own slot. Levels can
// therefore be changed directly, with no call to announce it.
void CharacterSettingData::RefreshStatsKey() const {
    const CharacterInfo* info = infodata();
    const std::int32_t artifact = ArtifactLevel(0);
    // The byte comparison catches a definition whose stat rows were edited in place, where the
    // pointer alone would still match. It relies on the rows being plain data without pointers to
    // further contents.
    const bool same = statsKey_.info == info && statsKey_.affinity == affinity_level &&
                      statsKey_.piece == characterpiece_level && statsKey_.artifact == artifact &&
                      (info == nullptr || std::memcmp(&statsKey_.rows, &info->statsinfo, sizeof statsKey_.rows) == 0);
    if (same) return;
    statsKey_.info = info;
    if (info != nullptr) statsKey_.rows = info->statsinfo;
    statsKey_.affinity = affinity_level;
    statsKey_.piece = characterpiece_level;
    statsKey_.artifact = artifact;
    // Drops the arrays of all ranks at once; each is rebuilt when next asked for.
    statsValid_ = 0;
}

// The returned reference points into the cache, so a later call for the same rank can overwrite it
// after a level change. Copy the array to compare before and after.
const std::array<float, 10>& CharacterSettingData::Get_AllStats(int rank) const {
    // Every rank other than 2 and 3 reads as 1.
    const int slot = rank == 2 || rank == 3 ? rank - 1 : 0;
    RefreshStatsKey();
    auto& stats = stats_[static_cast<std::size_t>(slot)];
    // Each slot has one validity bit: rank 3 uses slot 2 and mask 4.
    const auto bit = static_cast<std::uint8_t>(1u << slot);
    if ((statsValid_ & bit) == 0) {
        // The key was just taken: its definition and artifact level are the current ones.
        if (const CharacterInfo* info = statsKey_.info) {
            for (std::size_t i = 0; i < stats.size(); ++i) {
                stats[i] = GrownStat(*info, static_cast<Stats>(i), slot + 1, statsKey_.artifact, affinity_level,
                                     characterpiece_level);
            }
        } else {
            // The zeros are marked valid too, but do not stick: a definition found later changes
            // the key and clears the bit.
            stats.fill(0.0f);
        }
        statsValid_ = static_cast<std::uint8_t>(statsValid_ | bit);
    }
    return stats;
}

// Computes one stat without reading or filling the cache. The rank is passed on as given, whereas
// `Get_AllStats` first turns unknown ranks into 1.
float CharacterSettingData::FreshStats(Stats stat, int rank) const {
    const CharacterInfo* info = infodata();
    if (info == nullptr) return 0.0f;
    return GrownStat(*info, stat, rank, ArtifactLevel(0), affinity_level, characterpiece_level);
}

// Adds a stat part and a skill part. `rank` reaches only the skill part; the base stats are taken
// at rank 1.
std::int32_t CharacterSettingData::Calc_Overall(int rank) const {
    const CharacterInfo* info = infodata();
    if (info == nullptr) {
        PrintLog::Log("infodata is null");
        return 0;
    }
    const std::array<float, 10>& s = Get_AllStats(1);
    auto at = [&s](Stats stat) { return s[static_cast<std::size_t>(stat)]; };
    // Any attack type other than `Physic` counts with its magic attack.
    const float atk = info->AtkType() == AttackType::Physic ? at(Stats::P_ATK) : at(Stats::M_ATK);
    const int p =
        CharacterOverallCalculator::Calc_StatOverall(atk, at(Stats::CDI), at(Stats::CRIT), at(Stats::AttackDelay),
                                                     at(Stats::HP), at(Stats::P_DEF), at(Stats::M_DEF));
    const int q = CharacterOverallCalculator::Calc_SkillOverall(info->activeskillinfo, rank, s, activeskill_level,
                                                                ArtifactLevel(1), characterpiece_level);
    // The sum passes through a float as the roster has always shown it; computed wide so
    // that two large parts cannot overflow.
    const std::int64_t sum = static_cast<std::int64_t>(p) + static_cast<std::int64_t>(q);
    // A float holds whole numbers exactly only up to 16,777,216, so a sum of 16,777,217 comes out
    // as 16,777,216.
    return CharacterOverallCalculator::FloorToInt(static_cast<float>(sum));
}

std::string CharacterSettingData::Get_CostumeName() const {
    const auto* row = CostumeRow(cur_costume);
    return row == nullptr ? std::string() : engine::Localization::GetTranslation(row->Name());
}

std::string CharacterSettingData::Get_CostumeSkinname() const {
    const auto* row = CostumeRow(cur_costume);
    return row == nullptr ? std::string() : row->SkinName();
}

// Monsters and characters with a fixed skin get "Basic" whatever `cur_costume` holds, and so does
// a costume id without a row.
std::string CharacterSettingData::GetCurrentCostumeID() const {
    if (const CharacterInfo* info = infodata();
        info != nullptr && (info->CharacterType() == CharacterType::Monster || !info->spine_fixskin.empty())) {
        return std::string(kBasicCostume);
    }
    PrintLog::Log(engine::Format("{0}, {1}", id, cur_costume));
    const auto* row = CostumeRow(cur_costume);
    return row == nullptr ? std::string(kBasicCostume) : row->Id();
}

// Orders higher grades first, then ids ascending by character, so "c10" precedes "c2". A record
// without a definition counts as grade 0.
int CharacterSettingDataComparer::Compare(const CharacterSettingData& x, const CharacterSettingData& y) {
    const auto* xi = x.infodata();
    const auto* yi = y.infodata();
    const int xg = xi == nullptr ? 0 : xi->grade;
    const int yg = yi == nullptr ? 0 : yi->grade;
    if (xg != yg) return xg > yg ? -1 : 1;
    return x.id.compare(y.id) < 0 ? -1 : (x.id == y.id ? 0 : 1);
}

}  // namespace plumvale
