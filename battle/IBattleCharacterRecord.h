// IBattleCharacterRecord: what a combatant reads of the growth record it is built from.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "battle/BattleEnums.h"
#include "gamedata/definitions/CharacterInfo.h"

namespace plumvale {

/// The narrow view of an owned-character record (id, definition, base stats at a rank and the
/// growth levels) that the battle needs. The battle never changes a record.
class IBattleCharacterRecord {
public:
    virtual ~IBattleCharacterRecord() = default;

    /// The character id.
    virtual std::string Id() const = 0;
    /// The static definition; null when the id is unknown. The pointer keeps it alive.
    virtual std::shared_ptr<const CharacterDatas::CharacterInfo> InfoData() const = 0;
    /// The base value of one of the ten stats at a battle rank with all growth; 0 without a
    /// definition or for a stat outside the ten.
    virtual float Get_Stats(Stats stat, int rank) const = 0;
    /// The ten stats at a rank in the order of `Stats`: what ten `Get_Stats` calls give.
    virtual void Get_AllStats(int rank, std::array<float, kStatCount>& out) const {
        for (int i = 0; i < kStatCount; ++i) out[static_cast<std::size_t>(i)] = Get_Stats(static_cast<Stats>(i), rank);
    }
    virtual int ActiveSkillLevel() const = 0;
    /// The level of artifact `index` (0 the stat artifact, 1 the skill artifact); -1 when it is
    /// not made or the record holds no such entry.
    virtual int ArtifactLevel(int index) const = 0;
    virtual int CharacterPieceLevel() const = 0;
};

}  // namespace plumvale
