// VisualSimulatorLoader: the developer entry that shows a battle of two ready-made logic groups
// in the battle scene, and the scene's side of it (SimulatorEntry), which places the groups and
// runs their fight with no shop, rounds or result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/GroupType.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace plumvale {

class BattleMode_CharacterGroup;
class BattleMode_Core;
class InGameFlowManager;

/// Held by a developer scene. Each logic character's `uid` must be its character id (the
/// preload looks characters up by it). Main thread only.
class VisualSimulatorLoader final : public engine::Component {
public:
    bool loadEnd = false;

    /// After one frame: a new "SceneLoadScreen" loader loads the battle scene for the two groups
    /// (left: the user's side).
    void SetDatas(std::shared_ptr<BattleMode_CharacterGroup> leftgroup,
                  std::shared_ptr<BattleMode_CharacterGroup> rightgroup);

protected:
    /// Loads all static game data.
    void Start() override;

private:
    engine::Routine SetDatasRoutine(std::shared_ptr<BattleMode_CharacterGroup> leftgroup,
                                    std::shared_ptr<BattleMode_CharacterGroup> rightgroup);
};

/// The battle scene's simulator entry, added next to the round flow. It owns the simulated fight:
/// the flow's own core and round state are left alone.
class SimulatorEntry final : public engine::Component {
public:
    /// Waits (a frame at a time) until every living member of both groups has a static
    /// definition, places them, waits until each has its visual, then starts the fight after the
    /// round-start directing. A definition that never appears holds the start for good.
    void OnStartSimulator(InGameFlowManager& flow, std::shared_ptr<BattleMode_CharacterGroup> group_left,
                          std::shared_ptr<BattleMode_CharacterGroup> group_right);
    /// The fight's result: the wiped-out side logged, the loop stopped and the core released.
    void OnSimulatorEnd(GroupType grouptype);

    /// The running fight's core, or none.
    const std::shared_ptr<BattleMode_Core>& Core() const { return core_; }

private:
    engine::Routine Run(std::vector<std::string> ids, std::shared_ptr<BattleMode_CharacterGroup> left,
                        std::shared_ptr<BattleMode_CharacterGroup> right);
    void SetSimulatorCharacters(const std::shared_ptr<BattleMode_CharacterGroup>& left,
                                const std::shared_ptr<BattleMode_CharacterGroup>& right);
    bool AllHaveVisuals() const;
    void StartFight();

    InGameFlowManager* flow_ = nullptr;
    std::shared_ptr<BattleMode_CharacterGroup> left_;
    std::shared_ptr<BattleMode_CharacterGroup> right_;
    std::shared_ptr<BattleMode_Core> core_;
    engine::RoutineHandle loop_;
};

}  // namespace plumvale
