// The battle loop: synergy queues, state ticks and the sorted turn list, frame by frame.
#include "battle/BattleMode_Core.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_GroupSynergyManager.h"
#include "core/PrintLog.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"

namespace plumvale {

namespace {

using UnitPtr = std::shared_ptr<BattleMode_Character>;

}  // namespace

BattleMode_Core::BattleMode_Core(GroupPtr left, GroupPtr right, ResultCallback result,
                                 std::shared_ptr<engine::RandomSource> random) {
    groups = {std::move(left), std::move(right)};
    std::vector<UnitPtr> everyone;
    for (const GroupPtr& side : groups) {
        if (side == nullptr) continue;
        side->SetRandom(random);
        const auto units = side->Get_AllCharacter(false);
        everyone.insert(everyone.end(), units.begin(), units.end());
    }
    for (const UnitPtr& unit : everyone) unit->Reset();
    const std::weak_ptr<BattleMode_Core> token = self_;
    for (const UnitPtr& unit : everyone) {
        unit->onDead = [token](BattleMode_Character& character) {
            if (auto core = token.lock()) core->CheckAlive(character);
        };
    }
    onResult = std::move(result);
}

BattleMode_Core::~BattleMode_Core() = default;

BattleMode_CharacterGroup& BattleMode_Core::GetGroup(GroupType type) const { return *groups[ToIndex(type)]; }

engine::Routine BattleMode_Core::Loop() {
    // The frame reaches the core only through `alive`, so it ends if the core is destroyed.
    const std::weak_ptr<BattleMode_Core> alive = self_;
    BattleMode_Core* core = this;
    if (groups[0] == nullptr || groups[1] == nullptr) {
        PrintLog::LogError("BattleMode_Core needs both sides");
        co_return;
    }

    core->totaltime = 0.0f;
    PrintLog::Log("Start");
    core->groups[0]->SynergyManager().targetGroup = core->groups[1];
    core->groups[1]->SynergyManager().targetGroup = core->groups[0];
    core->groups[0]->SynergyManager().OnLoopStart();
    core->groups[1]->SynergyManager().OnLoopStart();

    while (true) {
        // Synergy casts queued since the last frame, the player's side first; one pause.
        float wait = 0.0f;
        for (const GroupPtr& side : core->groups) {
            auto& manager = side->SynergyManager();
            while (manager.IsSynergyActionExist()) wait = std::max(wait, manager.ExecuteAction());
        }
        if (wait > 0.0f) {
            co_await engine::WaitForSeconds(wait);
            if (alive.expired()) co_return;
        }

        const float delta = engine::Time::DeltaTime();
        core->totaltime += delta;

        std::vector<UnitPtr> turns = core->groups[0]->Get_AllCharacter(true);
        const auto right = core->groups[1]->Get_AllCharacter(true);
        turns.insert(turns.end(), right.begin(), right.end());

        for (const UnitPtr& unit : turns) unit->StateExecute(delta);
        if (alive.expired()) co_return;

        // Lowest attack timer first; equal timers in random order.
        BattleMode_CharacterGroup::SortWithRandomTies(
            turns, [](const UnitPtr& unit) { return unit->RemainTime; }, std::less<float>(), core->groups[0]->Random());

        core->groups[0]->SynergyManager().UpdateSynergyCondition(JobType::Summoner, delta);
        core->groups[1]->SynergyManager().UpdateSynergyCondition(JobType::Summoner, delta);

        for (const UnitPtr& unit : turns) {
            const auto sides = core->groups;  // a result callback may replace the core's fields
            const float unitWait = unit->ActionExecute(delta, sides);
            if (alive.expired()) co_return;
            if (unitWait > 0.0f) {
                co_await engine::WaitForSeconds(unitWait);
                if (alive.expired()) co_return;
            }
        }

        co_await engine::WaitForNextFrame();
        if (alive.expired()) co_return;
    }
}

void BattleMode_Core::CheckAlive(BattleMode_Character& character) {
    const GroupType type = character.grouptype();
    if (type != GroupType::Left && type != GroupType::Right) return;
    const GroupPtr side = groups[ToIndex(type)];
    if (side == nullptr || !side->Get_AllCharacter(true).empty() || !onResult) return;
    if (groups[0]) groups[0]->SynergyManager().OnLoopEnd();
    if (groups[1]) groups[1]->SynergyManager().OnLoopEnd();
    auto report = onResult;
    report(side->grouptype);
}

}  // namespace plumvale
