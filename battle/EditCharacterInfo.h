// EditCharacterInfo: the setup of one unit of a headless run, as a developer edits it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/definitions/CharacterInfo.h"

namespace plumvale {

class CharacterSettingData;

/// Plain data. Every level starts at 1. Artifact levels are the client's levels: -1 means the
/// artifact is not made, 0 and up are its level.
class EditCharacterInfo {
public:
    std::string Character_ID;
    /// The battle rank (1 to 3).
    std::int32_t Character_Rank = 1;
    std::int32_t Affinity_Level = 1;
    std::int32_t ActiveSkill_Level = 1;
    std::int32_t PassiveSkill_Level = 1;
    std::int32_t Artifact_1_Level = 1;
    std::int32_t Artifact_2_Level = 1;
    /// The address of the character's small card image; headless runs never load it.
    std::string CardMini;
    /// The character's static definition, or none, for display; the record looks its own up by
    /// `Character_ID`. Points into the loaded static tables.
    const CharacterDatas::CharacterInfo* baseinfo = nullptr;

    /// A new growth record with these levels and `pieceLevel`, its combat power computed.
    /// Needs the static data loaded; an unknown id gives a record without a definition.
    std::shared_ptr<CharacterSettingData> MakeSettingData(std::int32_t pieceLevel) const;
};

}  // namespace plumvale
