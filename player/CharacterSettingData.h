// One character as the player owns it: growth levels, costume, artifacts and combat power.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/definitions/CharacterEnums.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/definitions/ProtocolDeclarations.h"

namespace plumvale {

/// The growth record of one character, joined with its static definition. Owned characters
/// come from the server's `PtUserCharacter`; enemies, maze monsters, tutorial and newly
/// obtained characters are built from an id alone, with every level at its start.
///
/// Records are shared by reference (`std::shared_ptr`): the roster owns them and battle units
/// refer to the same record. `artifactinfo` always holds at least two entries after any
/// constructor: entry 0 the stat artifact, entry 1 the skill artifact, -1 meaning not made.
/// Nothing here throws for unknown ids or odd server data: a missing definition gives base
/// stats 0 and combat power 0. Main thread only.
class CharacterSettingData {
public:
    using Stats = CharacterDatas::Stats;
    using CharacterInfo = CharacterDatas::CharacterInfo;

    /// The skill tags of the description tokens; position i stands for `EnumAbilityType` i.
    static const std::array<std::string_view, 15> activeskill_skilltags;
    /// The value tags a description token may name besides the buff stats.
    static const std::array<std::string_view, 3> activeskill_valuetags;
    /// The `BuffStats` member names a description token may name.
    static const std::array<std::string_view, 11> buff_valuetags;

    /// Costume "Basic", every level 0, no artifact list, combat power 0; no lookup.
    CharacterSettingData();
    /// A character with no growth: levels 0, costume "Basic", artifacts -1 and -1, combat
    /// power at rank 1 computed. An unknown id gives a record with combat power 0.
    explicit CharacterSettingData(std::string_view characterId);
    /// An owned character from the server. The artifact levels are stored as the wire value
    /// minus 1 (0 on the wire, or a negative value, reads as not made, -1); a list shorter
    /// than two entries is completed with not-made entries, with a warning. An empty worn
    /// costume becomes the id of the character's "Basic" costume row (an error line when it
    /// has none, and "Basic" stays).
    explicit CharacterSettingData(const pt::PtUserCharacter& c);

    std::string id;
    std::int32_t affinity_level = 0;
    std::int32_t activeskill_level = 0;
    std::int32_t passiveskill_level = 0;  ///< carried, read by nothing
    std::int32_t characterpiece_level = 0;
    std::string cur_costume = "Basic";
    std::vector<std::int32_t> artifactinfo;
    /// Combat power at rank 1; whoever changes a level recomputes it (`ReCalcOverall`).
    std::int32_t overall = 0;

    /// The static definition of `id`, looked up on first use and kept; none for an unknown id
    /// (looked up again at the next call). Points into the loaded static tables, which live
    /// for the rest of the process.
    const CharacterInfo* infodata() const;
    /// Replaces the kept definition.
    void infodata(const CharacterInfo* info) { ci = info; }

    /// The base value of one of the ten stats at battle rank `rank` (1 to 3; any other rank
    /// reads as 1), grown by affinity, piece level and the stat artifact, without battle
    /// effects. 0 without a definition or for a stat outside the ten. Changes nothing.
    float Get_Stats(Stats stat, int rank) const;
    /// The ten stats at `rank` in the order of `Stats`: bit for bit what ten `Get_Stats` calls
    /// give. Kept per rank and recomputed whenever the definition, its stat rows, a growth level
    /// or the stat artifact differs from the last computation. The reference stays valid until
    /// the next call on this record.
    const std::array<float, 10>& Get_AllStats(int rank) const;

    /// Combat power: the stat part of the rank-1 stats plus the skill part of `rank`'s ability
    /// list. 0, with the line "infodata is null", without a definition.
    std::int32_t Calc_Overall(int rank) const;
    /// `overall` = `Calc_Overall(1)`.
    void ReCalcOverall() { overall = Calc_Overall(1); }
    std::int32_t Get_Overall() const { return overall; }

    /// The translated name of the worn costume's row; "" without a row.
    std::string Get_CostumeName() const;
    /// The skeleton skin of the worn costume's row; "" without a row.
    std::string Get_CostumeSkinname() const;
    /// "Basic" for a monster or a character with a fixed skin; otherwise the id of the worn
    /// costume's row (logging "<id>, <cur_costume>"), or "Basic" without a row.
    std::string GetCurrentCostumeID() const;

    // Description texts, all built from localization terms and the current levels; each
    // changes nothing. A level of -10 stands for the record's own artifact level.

    /// The active skill's translated description with its value tokens filled for skill
    /// level `level`.
    std::string GetCharacterActiveSkillDesc(int level) const;
    /// One line per stat the stat artifact raises at `level`; empty when it raises none.
    std::vector<std::string> Get_ArtifactStatDesc(int level) const;
    /// One line per rank-1 ability the skill artifact raises at `level`; empty below level 0.
    std::vector<std::string> Get_ArtifactSkillDesc(int level) const;
    /// The stat lines the piece level `level` adds, each ended by "\n"; "" when none.
    std::string Get_CharacterPieceStatDesc(int level) const;
    /// The ability lines the piece level `level` adds; "" below level 0.
    std::string Get_CharacterPieceSkillDesc(int level) const;
    /// The stat lines of affinity level `level`, each ended by "\n".
    std::string Get_CharacterAffinityDesc(int level) const;

private:
    /// Entry `index` of `artifactinfo`, or -1 (not made) when the list is too short.
    std::int32_t ArtifactLevel(std::size_t index) const;

    /// Everything the base stats derive from, but the rank. The stat rows are held by value
    /// (compared bit for bit) so that an edited definition is noticed too.
    struct StatsKey {
        const CharacterInfo* info = nullptr;
        CharacterDatas::StatsInfo rows;
        std::int32_t affinity = 0;
        std::int32_t piece = 0;
        std::int32_t artifact = -1;
    };
    /// The uncached computation behind `Get_Stats`.
    float FreshStats(Stats stat, int rank) const;
    /// The cached key matches the current inputs; when not, it is taken and every rank dropped.
    void RefreshStatsKey() const;

    mutable const CharacterInfo* ci = nullptr;
    mutable StatsKey statsKey_;
    /// The ten stats at ranks 1 to 3; `statsValid_` bit r - 1 tells a rank computed for the key.
    mutable std::array<std::array<float, 10>, 3> stats_{};
    mutable std::uint8_t statsValid_ = 0;
};

}  // namespace plumvale
