// Test support for the class synergies: a recording synergy visual, synergy tables and a
// fixture that builds sides with their own six synergy visuals.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleMode_ActiveSynergyAction.h"
#include "battle/BattleMode_GroupSynergyManager.h"
#include "battle/ISynergyVisual.h"
#include "battle/SynergyCondition.h"
#include "gamedata/definitions/ConstValueSO.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {

using StepTable = std::array<float, 3>;

/// One synergy ability entry.
ConstValueSO::SynergyAbility Entry(EnumAbilityType type, StepTable base, StepTable perOverall = {0, 0, 0},
                                   std::optional<StepTable> effectBase = std::nullopt);
/// Synergy tables with no abilities and no stat tables (hitCount 5, attackDelay 4 s).
std::shared_ptr<ConstValueSO> QuietConstants();
/// The sample character-constants asset of the game data.
std::shared_ptr<ConstValueSO> SampleConstants();

/// Records every call; plays casts at once unless told not to.
class RecordingSynergyVisual final : public ISynergyVisual {
public:
    bool play = true;
    float pause = 0.0f;
    std::string name;
    /// Shared across visuals: the order in which casts were shown, by `name`.
    std::vector<std::string>* journal = nullptr;
    /// "start", "start+", "end", "end+" (with a condition), "send", "dead <uid>",
    /// "aura <members> <step>", "spawn <members> <step>", "spawn1 <uid> <step>", "show".
    std::vector<std::string> events;
    std::vector<std::shared_ptr<SynergyCondition>> sent;
    std::vector<int> sentStacks;    ///< an archer record's stack at each send
    std::vector<float> sentRatios;  ///< a healer record's ratio at each send
    std::vector<bool> sentActive;   ///< a healer or summoner record's switch at each send
    std::vector<std::shared_ptr<SynergyCondition>> shownConditions;
    std::vector<std::shared_ptr<BattleMode_ActiveSynergyAction>> shownActions;

    void OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) override;
    void OnLoopEnd(const std::shared_ptr<SynergyCondition>& condition) override;
    void SendCondition(const std::shared_ptr<SynergyCondition>& condition) override;
    void OnCharacterDead(BattleMode_Character& character) override;
    float ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                           const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) override;
    void ShowAuraEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& effectedCharacters,
                         int step) override;
    void ShowSpawnEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& effectedCharacters,
                          int step) override;
    void ShowSpawnEffects(BattleMode_Character& character, int step) override;

    int Count(const std::string& event) const;
};

/// Builds sides whose six synergy visuals record, and units of a given combat power.
class SynergyTest : public BattleTest {
protected:
    struct Side {
        std::shared_ptr<BattleMode_CharacterGroup> group;
        std::array<std::shared_ptr<RecordingSynergyVisual>, 6> visuals;

        RecordingSynergyVisual& Visual(JobType job) const { return *visuals[static_cast<std::size_t>(job)]; }
        BattleMode_GroupSynergyManager& Manager() const { return group->SynergyManager(); }
        BattleMode_JobSynergy& Synergy(JobType job) const { return *Manager().Synergy(job); }
    };

    void TearDown() override;

    /// A side whose synergies read `constants` (QuietConstants() when null).
    Side& MakeSynergySide(GroupType type, std::shared_ptr<const ConstValueSO> constants = nullptr);
    /// A unit of `job` whose combat power is exactly `power` with the test catalogue (HP is
    /// power - 1, attack 1 per second); `id` is its character id.
    std::shared_ptr<BattleMode_Character> Powered(const std::string& id, JobType job, int power,
                                                  std::vector<Stat> stats = {});
    /// Places the units on cells 0, 1, ...
    static void Place(const Side& side, const std::vector<std::shared_ptr<BattleMode_Character>>& units);
    /// Sets each manager's target side to the other and starts the battle on both (Left first).
    static void StartBattle(const Side& left, const Side& right);

    std::vector<std::unique_ptr<Side>> sides_;
};

}  // namespace plumvale::test
