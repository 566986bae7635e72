// The round flow's entries with the result strategy of each kind of battle.
#include "battle_scene/RoundFlowEntries.h"

#include <utility>

#include "battle_scene/BattleResultHooks.h"
#include "battle_scene/InGameFlowManager.h"
#include "battle_scene/MazeResultCallbacks.h"
#include "battle_scene/StageResultCallbacks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace plumvale {

namespace {

// A scene component implementing `T`, else the scene's round flow wrapped in `out`.
template <class T>
T* FindOrWrap(std::unique_ptr<RoundFlowEntries>& out) {
    // A component implementing the interface takes precedence, and then `out` stays untouched.
    // With neither a component nor a flow in the scene the result is null.
    engine::Engine& engine = engine::Engine::Current();
    if (auto* found = engine.FindObjectOfType<T>()) return found;
    if (auto* flow = engine.FindObjectOfType<InGameFlowManager>()) {
        // Replaces whatever `out` held, so a pointer from an earlier call with the same `out` dies
        // here. The wrapper keeps a reference to the flow and must not be used after the flow is
        // destroyed.
        out = std::make_unique<RoundFlowEntries>(*flow);
        return out.get();
    }
    return nullptr;
}

}  // namespace

IBattleEntries* RoundFlowEntries::Find(std::unique_ptr<RoundFlowEntries>& out) {
    return FindOrWrap<IBattleEntries>(out);
}

const IBattleStageSource* RoundFlowEntries::FindStageSource(std::unique_ptr<RoundFlowEntries>& out) {
    return FindOrWrap<IBattleStageSource>(out);
}

void RoundFlowEntries::InstallStrategies(InGameFlowManager& flow) {
    // The lambda captures nothing, so the flow can keep and call it long after this short-lived
    // wrapper is gone. It makes a new strategy on each call, from the entry kind, record and lobby
    // loader it is given.
    flow.resultCallbacksFactory =
        [](InGameFlowManager::eBattleEntry entry, const StageSettingInfo& record,
           InGameResultCallbacks::LoadLobbyFn loadLobby) -> std::shared_ptr<InGameResultCallbacks> {
        switch (entry) {
            case InGameFlowManager::eBattleEntry::Stage:
                return std::make_shared<StageResultCallbacks>(record, std::move(loadLobby));
            case InGameFlowManager::eBattleEntry::Maze:
                return std::make_shared<MazeResultCallbacks>(record, std::move(loadLobby));
            case InGameFlowManager::eBattleEntry::Tutorial:
                return BattleResultHooks::MakeTutorialStrategy(record, std::move(loadLobby));
        }
        // Reached only by an entry value outside the three cases; the caller then gets an empty
        // pointer.
        return nullptr;
    };
}

void RoundFlowEntries::SetLoadedStageDatas(const std::string& token, const std::vector<std::string>& userCharacters,
                                           const StageDatas::StageInfo& info, pt::PtStageType type,
                                           VillageDifficulty diff, std::int32_t startCost) {
    // Installed before the flow is entered, so the factory is in place as soon as the flow needs a
    // strategy.
    InstallStrategies(flow_);
    // The flow takes the stage type and difficulty as plain 32-bit integers, hence the casts.
    flow_.SetLoadedStageDatas(token, userCharacters, info, static_cast<std::int32_t>(type),
                              static_cast<std::int32_t>(diff), startCost);
}

void RoundFlowEntries::SetLoadedMazeDatas(const std::string& token, const std::vector<std::string>& userCharacters,
                                          const StageDatas::StageInfo& info, std::int32_t startCost) {
    InstallStrategies(flow_);
    // A maze floor passes on neither stage type nor difficulty.
    flow_.SetLoadedMazeDatas(token, userCharacters, info, startCost);
}

void RoundFlowEntries::SetLoadedTutorial(const std::string& token, const std::vector<std::string>& userCharacters,
                                         const StageDatas::StageInfo& info, pt::PtStageType type,
                                         VillageDifficulty diff, std::int32_t startCost) {
    InstallStrategies(flow_);
    flow_.SetLoadedTutorial(token, userCharacters, info, static_cast<std::int32_t>(type),
                            static_cast<std::int32_t>(diff), startCost);
}

void RoundFlowEntries::OnStartSimulator(std::shared_ptr<BattleMode_CharacterGroup> group_left,
                                        std::shared_ptr<BattleMode_CharacterGroup> group_right) {
    // Ownership of both groups moves on to the flow, and its strategy factory is left as it is.
    flow_.OnStartSimulator(std::move(group_left), std::move(group_right));
}

const StageDatas::StageInfo* RoundFlowEntries::CurrentStageInfo() const {
    // A stage id of 0 counts as no stage, for which PanelVictory shows a cost of 0. Otherwise the
    // pointer leads into the flow's own settings: it lives as long as the flow, not the wrapper,
    // and shows later changes to them.
    return flow_.settingInfo.stageInfo.id == 0 ? nullptr : &flow_.settingInfo.stageInfo;
}

}  // namespace plumvale
