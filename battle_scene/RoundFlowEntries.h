// RoundFlowEntries: the battle loader's and the result panels' way into the round flow: the
// flow's entries with the result strategy of each kind of battle, and the stage it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle_scene/IBattleEntries.h"

namespace plumvale {

class InGameFlowManager;

/// Wraps a round flow for one call; holds no state of its own. Each entry first gives the flow
/// the factory of the battle's result strategy (stage, maze floor, tutorial), then enters it.
class RoundFlowEntries final : public IBattleEntries, public IBattleStageSource {
public:
    explicit RoundFlowEntries(InGameFlowManager& flow) : flow_(flow) {}

    /// The scene's entries: a component implementing them, else its round flow; none without.
    /// `out` holds the wrapper of a found flow and must outlive the returned pointer.
    static IBattleEntries* Find(std::unique_ptr<RoundFlowEntries>& out);
    /// The scene's stage source, found the same way.
    static const IBattleStageSource* FindStageSource(std::unique_ptr<RoundFlowEntries>& out);

    void SetLoadedStageDatas(const std::string& token, const std::vector<std::string>& userCharacters,
                             const StageDatas::StageInfo& info, pt::PtStageType type, VillageDifficulty diff,
                             std::int32_t startCost) override;
    void SetLoadedMazeDatas(const std::string& token, const std::vector<std::string>& userCharacters,
                            const StageDatas::StageInfo& info, std::int32_t startCost) override;
    void SetLoadedTutorial(const std::string& token, const std::vector<std::string>& userCharacters,
                           const StageDatas::StageInfo& info, pt::PtStageType type, VillageDifficulty diff,
                           std::int32_t startCost) override;
    void OnStartSimulator(std::shared_ptr<BattleMode_CharacterGroup> group_left,
                          std::shared_ptr<BattleMode_CharacterGroup> group_right) override;
    const StageDatas::StageInfo* CurrentStageInfo() const override;

    /// Sets the flow's result strategy factory (done by every entry; exposed for tests).
    static void InstallStrategies(InGameFlowManager& flow);

private:
    InGameFlowManager& flow_;
};

}  // namespace plumvale
