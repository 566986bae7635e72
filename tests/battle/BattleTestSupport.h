// Test support for the battle: fixed-stat records, a recording visual, a loop runner and a
// fixture with the test catalogue (position bonuses, priority table).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_BasicAttack.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_Core.h"
#include "battle/IBattleCharacterRecord.h"
#include "battle/IBattleModeVisual.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/ScriptedRandom.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale::test {

using Info = CharacterDatas::CharacterInfo;
using Ability = CharacterDatas::SkillInfo::Ability;
using CharacterDatas::GrowthValue;

/// A record with fixed base stats at every rank.
class TestRecord final : public IBattleCharacterRecord {
public:
    std::string id = "unit";
    std::shared_ptr<Info> info;
    std::array<float, kStatCount> stats{};
    int skillLevel = 0;
    int pieceLevel = 0;
    std::vector<int> artifacts{-1, -1};

    std::string Id() const override { return id; }
    std::shared_ptr<const Info> InfoData() const override { return info; }
    float Get_Stats(Stats stat, int) const override {
        const int i = static_cast<int>(stat);
        return info && i >= 0 && i < kStatCount ? stats[static_cast<std::size_t>(i)] : 0.0f;
    }
    int ActiveSkillLevel() const override { return skillLevel; }
    int ArtifactLevel(int index) const override {
        return index >= 0 && index < static_cast<int>(artifacts.size()) ? artifacts[static_cast<std::size_t>(index)]
                                                                        : -1;
    }
    int CharacterPieceLevel() const override { return pieceLevel; }
};

/// Base stats by name; the rest stay 0 (HP 1000, MP 100, AttackDelay 1 unless set).
struct Stat {
    Stats stat;
    float value;
};

/// One ability row; the sub-records given are present, the others absent.
Ability Row(EnumAbilityType type, RangeType range, float value = 0.0f, float duration = 0.0f);

/// Counts every call and lands actions as told.
class RecordingVisual final : public IBattleModeVisual {
public:
    bool landBasic = true;  ///< land a basic attack at once with ratio 1
    bool landSkill = true;  ///< land a cast at once with ratio 1
    float basicWait = 0.0f;
    float skillWait = 0.0f;
    std::vector<std::string> events;  ///< one entry per call, e.g. "HP -78 crit"
    std::shared_ptr<BattleMode_BasicAttack> lastAttack;
    std::shared_ptr<BattleMode_ActiveSkillAction> lastCast;
    int attacks = 0;
    int casts = 0;
    int deaths = 0;
    int shieldFlashes = 0;
    int shieldChanges = 0;
    int buffChanges = 0;
    int stunChanges = 0;
    int dotChanges = 0;
    int aggroChanges = 0;
    int silentChanges = 0;
    int heals = 0;
    int infoMpCalls = 0;
    std::array<long long, 4> logged{};  ///< statistics by LogType
    /// The shield count the unit held at each change call, when `watched` is set.
    std::weak_ptr<BattleMode_Character> watched;
    std::vector<std::size_t> shieldCountsAtChange;
    std::function<void()> onAttack;  ///< runs inside Show_BasicAttack

    void Show_HPChangeText(int value, bool critical) override;
    void Show_MPChangeText(int value) override;
    float Show_BasicAttack(const std::shared_ptr<BattleMode_BasicAttack>& action) override;
    float Show_ActiveSkill(const std::shared_ptr<BattleMode_ActiveSkillAction>& action) override;
    void Show_Hit(bool critical) override;
    void Show_Die() override {
        ++deaths;
        events.push_back("Die");
    }
    void Show_Heal() override { ++heals; }
    void Show_IncreaseMP() override {}
    void Show_DecreaseMP() override {}
    void Show_ShiledActive() override;
    void Info_HP(int, int, bool) override {}
    void Info_MP(float, int, bool) override { ++infoMpCalls; }
    void CharacterStateChange_Buff(BattleMode_Character&) override { ++buffChanges; }
    void CharacterStateChange_Dot(BattleMode_Character&) override { ++dotChanges; }
    void CharacterStateChange_Stun(BattleMode_Character&) override { ++stunChanges; }
    void CharacterStateChange_Aggro(BattleMode_Character&) override { ++aggroChanges; }
    void CharacterStateChange_Silent(BattleMode_Character&) override { ++silentChanges; }
    void CharacterStateChange_Shield(BattleMode_Character& character) override;
    void AddSynergyDebuff(BuffStats) override {}
    void Log(LogType type, int value) override { logged[static_cast<std::size_t>(type)] += value; }
    int hitCalls = 0;
};

/// Runs a battle loop as a routine, like the battle scene's runner.
class LoopRunner final : public engine::Component {
public:
    void Run(BattleMode_Core& core) { handle = StartRoutine(core.Loop()); }
    engine::RoutineHandle handle;
};

/// Fresh engine, the test catalogue and helpers to build units and sides.
class BattleTest : public engine::test::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A definition with a job, an attack type and an active skill.
    static std::shared_ptr<Info> MakeInfo(const std::string& id, JobType job, AttackType type = AttackType::Physic,
                                          SkillTarget target = SkillTarget::None, std::vector<Ability> abilities = {},
                                          SkillTargetPriority priority = SkillTargetPriority::Random);
    /// A unit with its own recording visual (kept by the fixture).
    std::shared_ptr<BattleMode_Character> MakeUnit(std::shared_ptr<Info> info, std::vector<Stat> stats = {},
                                                   int rank = 1);
    std::shared_ptr<BattleMode_CharacterGroup> MakeSide(GroupType type);
    RecordingVisual& VisualOf(const std::shared_ptr<BattleMode_Character>& unit);
    /// Starts the core's loop on a runner object.
    LoopRunner& StartLoop(BattleMode_Core& core);

    std::vector<std::shared_ptr<RecordingVisual>> visuals_;
    std::vector<std::shared_ptr<TestRecord>> records_;
    std::vector<std::shared_ptr<BattleMode_Core>> cores_;
};

}  // namespace plumvale::test
