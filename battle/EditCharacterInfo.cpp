// Turning a developer's unit setup into the growth record a combatant is built from.
#include "battle/EditCharacterInfo.h"
#include "battle/BattlePool.h"

#include "player/CharacterSettingData.h"

namespace plumvale {

std::shared_ptr<CharacterSettingData> EditCharacterInfo::MakeSettingData(std::int32_t pieceLevel) const {
    // The id's constructor would work out a combat power for levels 0 first.
    auto data = MakePooled<CharacterSettingData>();
    data->id = Character_ID;
    data->affinity_level = Affinity_Level;
    data->activeskill_level = ActiveSkill_Level;
    data->passiveskill_level = PassiveSkill_Level;
    data->characterpiece_level = pieceLevel;
    data->artifactinfo = {Artifact_1_Level, Artifact_2_Level};
    data->ReCalcOverall();
    return data;
}

}  // namespace plumvale
