// VisualSimulatorLoader: the developer entry that shows a battle of two ready-made logic groups
// in the battle scene, and the scene's side of it (SimulatorEntry), which places the groups for
// the round flow's simulated fight with no shop, rounds or result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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

/// The battle scene's simulator entry, added next to the round flow: it places the two groups on
/// the board and hands the fight to the flow once every piece is its combatant's visual, so the
/// flow's state, core and loop are those of the simulated fight.
class SimulatorEntry final : public engine::Component {
public:
    /// Waits (a frame at a time) until every living member of both groups has a static
    /// definition, places them, waits until each has its visual, then has `flow` start the fight.
    /// A definition that never appears holds the start for good.
    void OnStartSimulator(InGameFlowManager& flow, std::shared_ptr<BattleMode_CharacterGroup> group_left,
                          std::shared_ptr<BattleMode_CharacterGroup> group_right);

    /// The running fight's core (the flow's), or none before the fight starts.
    std::shared_ptr<BattleMode_Core> Core() const;

private:
    engine::Routine Run(std::vector<std::string> ids, std::shared_ptr<BattleMode_CharacterGroup> left,
                        std::shared_ptr<BattleMode_CharacterGroup> right);
    void SetSimulatorCharacters(const std::shared_ptr<BattleMode_CharacterGroup>& left,
                                const std::shared_ptr<BattleMode_CharacterGroup>& right);
    bool AllHaveVisuals() const;

    engine::Ref<InGameFlowManager> flow_;
    std::shared_ptr<BattleMode_CharacterGroup> left_;
    std::shared_ptr<BattleMode_CharacterGroup> right_;
    bool started_ = false;
};

}  // namespace plumvale
