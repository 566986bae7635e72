// IBattleEntries: what the battle loader and the result panels need of the battle scene's round
// flow: its entries and the record of the battle it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/tables/StageInfo.h"
#include "gamedata/tables/VillageDifficulty.h"
#include "protocol/Messages.h"

namespace plumvale {

class BattleMode_CharacterGroup;

/// Implemented by the round flow (a scene component, found by type in the loaded scene).
class IBattleEntries {
public:
    virtual ~IBattleEntries() = default;
    virtual void SetLoadedStageDatas(const std::string& token, const std::vector<std::string>& userCharacters,
                                     const StageDatas::StageInfo& info, pt::PtStageType type, VillageDifficulty diff,
                                     std::int32_t startCost) = 0;
    virtual void SetLoadedMazeDatas(const std::string& token, const std::vector<std::string>& userCharacters,
                                    const StageDatas::StageInfo& info, std::int32_t startCost) = 0;
    virtual void SetLoadedTutorial(const std::string& token, const std::vector<std::string>& userCharacters,
                                   const StageDatas::StageInfo& info, pt::PtStageType type, VillageDifficulty diff,
                                   std::int32_t startCost) = 0;
    /// The simulated battle of two ready logic groups (left: the user's side).
    virtual void OnStartSimulator(std::shared_ptr<BattleMode_CharacterGroup> group_left,
                                  std::shared_ptr<BattleMode_CharacterGroup> group_right) = 0;
};

/// The stage of the battle the round flow runs (its `stageInfo`); none while no record is set.
class IBattleStageSource {
public:
    virtual ~IBattleStageSource() = default;
    virtual const StageDatas::StageInfo* CurrentStageInfo() const = 0;
};

/// The stamina cost of the stage the scene's round flow runs; 0 without a flow or a record.
std::int64_t RoundFlowStageCost();

}  // namespace plumvale
