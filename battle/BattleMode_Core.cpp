// The battle loop: synergy queues, state ticks and the sorted turn list, frame by frame.
#include "battle/BattleMode_Core.h"
#include "battle/BattlePool.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <typeinfo>
#include <vector>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_GroupSynergyManager.h"
#include "core/PrintLog.h"
#include "engine/core/SeededRandom.h"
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
    placed_.resize(everyone.size());
    sorted_.resize(everyone.size());
    turns_.resize(everyone.size());
    onResult = std::move(result);
}

BattleMode_Core::~BattleMode_Core() = default;

BattleMode_CharacterGroup& BattleMode_Core::GetGroup(GroupType type) const { return *groups[ToIndex(type)]; }

engine::Routine BattleMode_Core::Loop() {
    // The frame reaches the core only through `alive`, so it ends if the core is destroyed.
    const Liveness alive = self_;
    BattleMode_Core* core = this;
    core->stage_ = Stage::Start;
    // The turn list refers to units without owning them: the sides and units of each step
    // stay held until the step after the next wait is over.
    std::vector<std::shared_ptr<void>> held;
    std::vector<std::shared_ptr<void>> holding;
    while (true) {
        holding.clear();
        for (const GroupPtr& side : core->groups) {
            if (side == nullptr) continue;
            holding.push_back(side);
            holding.insert(holding.end(), side->characters.begin(), side->characters.end());
        }
        const Pause pause = core->Step(engine::Time::DeltaTime(), alive);
        held.swap(holding);
        if (pause.kind == Pause::Kind::End || alive.expired()) co_return;
        if (pause.kind == Pause::Kind::Seconds) {
            co_await engine::WaitForSeconds(pause.seconds);
        } else {
            co_await engine::WaitForNextFrame();
        }
        if (alive.expired()) co_return;
    }
}

BattleMode_Core::Pause BattleMode_Core::Step(float frameDelta, const Liveness& alive) {
    constexpr Pause kEnd{Pause::Kind::End, 0.0f};
    switch (stage_) {
        case Stage::Start:
            if (groups[0] == nullptr || groups[1] == nullptr) {
                PrintLog::LogError("BattleMode_Core needs both sides");
                return kEnd;
            }
            totaltime = 0.0f;
            PrintLog::Log("Start");
            groups[0]->SynergyManager().targetGroup = groups[1];
            groups[1]->SynergyManager().targetGroup = groups[0];
            groups[0]->SynergyManager().OnLoopStart();
            if (alive.expired()) return kEnd;
            groups[1]->SynergyManager().OnLoopStart();
            if (alive.expired()) return kEnd;
            stage_ = Stage::Synergies;
            [[fallthrough]];

        case Stage::Synergies: {
            // Synergy casts queued since the last frame, the player's side first; one pause.
            float wait = 0.0f;
            for (std::size_t i = 0; i < groups.size(); ++i) {
                auto& manager = groups[i]->SynergyManager();
                while (manager.IsSynergyActionExist()) {
                    wait = std::max(wait, manager.ExecuteAction());
                    if (alive.expired()) return kEnd;
                }
            }
            stage_ = Stage::Frame;
            if (wait > 0.0f) return {Pause::Kind::Seconds, wait};
            [[fallthrough]];
        }

        case Stage::Frame:
            turnDelta_ = frameDelta;
            totaltime += frameDelta;
            CollectTurns();
            if (anyStates_) {
                for (std::size_t i = 0; i < placedCount_; ++i) {
                    if (placed_[i]->StateExecute(frameDelta) && alive.expired()) return kEnd;
                }
            }
            OrderTurns();
            groups[0]->SynergyManager().UpdateSynergyCondition(JobType::Summoner, frameDelta);
            groups[1]->SynergyManager().UpdateSynergyCondition(JobType::Summoner, frameDelta);
            nextTurn_ = 0;
            stage_ = Stage::Turns;
            [[fallthrough]];

        case Stage::Turns: {
            // Kept in locals between the units; `nextTurn_` is written back before any return.
            const Turn* const turns = turns_.data();
            const std::size_t count = turnCount_;
            const float delta = turnDelta_;
            for (std::size_t next = nextTurn_; next < count;) {
                BattleMode_Character* unit = turns[next++].unit;
                // The core's own sides, read again for each unit: a result callback may
                // replace them.
                const float unitWait = unit->ActionExecute(delta, groups);
                if (alive.expired()) return kEnd;
                if (unitWait > 0.0f) {
                    nextTurn_ = next;
                    return {Pause::Kind::Seconds, unitWait};
                }
            }
            nextTurn_ = count;
            stage_ = Stage::Synergies;
            return {Pause::Kind::NextFrame, 0.0f};
        }
    }
    return kEnd;
}

void BattleMode_Core::CollectTurns() {
    const std::uint64_t frame = ++frame_;
    bool duplicate = false;
    std::uint8_t states = 0;
    std::uint32_t place = 0;
    const std::size_t total = groups[0]->characters.size() + groups[1]->characters.size();
    if (placed_.size() < total) placed_.resize(total);
    BattleMode_Character** out = placed_.data();
    for (const GroupPtr& side : groups) {
        for (const UnitPtr& unit : side->characters) {
            BattleMode_Character* u = unit.get();
            if (u == nullptr || u->Cur_HP <= 0) continue;
            duplicate |= u->turnFrame_ == frame;
            states |= u->activeStates_;
            u->turnFrame_ = frame;
            u->turnPlace_ = place;
            out[place++] = u;
        }
    }
    placedCount_ = place;
    duplicate_ = duplicate;
    anyStates_ = states != 0;
}

namespace {

// Puts `moving` into the sorted `list[0, count)` by key, after the larger keys moved up one.
template <class Turn>
inline void InsertByKey(Turn* list, std::size_t count, Turn moving) {
    std::size_t j = count;
    while (j > 0 && moving.key < list[j - 1].key) {
        list[j] = list[j - 1];
        --j;
    }
    list[j] = moving;
}

}  // namespace

void BattleMode_Core::OrderTurns() {
    // Last frame's order without the units not counted this frame, with this frame's timers,
    // sorted again by (timer, place) as it goes: a few steps from a list that was in that order
    // a frame ago. The keys are unique, so any starting order gives the same list.
    if (sorted_.size() < placedCount_) sorted_.resize(placedCount_);
    if (turns_.size() < placedCount_) turns_.resize(placedCount_);
    Turn* const sorted = sorted_.data();
    const std::uint64_t frame = frame_;
    std::size_t kept = 0;
    bool nan = false;
    for (std::size_t i = 0; i < sortedCount_; ++i) {
        BattleMode_Character* unit = sorted[i].unit;
        if (unit->turnFrame_ != frame) continue;
        const float timer = unit->RemainTime;
        nan |= std::isnan(timer);
        InsertByKey(sorted, kept++, Turn{TurnKey(timer, unit->turnPlace_), unit});
    }
    if (!nan && !duplicate_ && kept != placedCount_) {
        // Another set of units: start again from the placement order.
        kept = 0;
        for (std::size_t i = 0; i < placedCount_; ++i) {
            BattleMode_Character* unit = placed_[i];
            const float timer = unit->RemainTime;
            nan |= std::isnan(timer);
            InsertByKey(sorted, kept++, Turn{TurnKey(timer, unit->turnPlace_), unit});
        }
    }
    if (nan || duplicate_) {
        // The stable sort by timer alone, from the placement order (NaN timers compare as
        // equal to every timer, so only this order gives the same result; a unit listed twice
        // has one place).
        std::span<Turn> turns(turns_.data(), placedCount_);
        for (std::size_t i = 0; i < placedCount_; ++i) turns[i] = {0, placed_[i]};
        BattleMode_CharacterGroup::SortWithRandomTies(
            turns, [](const Turn& turn) { return turn.unit->RemainTime; }, std::less<float>(), groups[0]->Random());
        sortedCount_ = 0;  // no order to keep for the next frame
        turnCount_ = placedCount_;
        return;
    }
    sortedCount_ = kept;
    turnCount_ = kept;
    engine::RandomSource& random = groups[0]->Random();
    if (typeid(random) == typeid(engine::SeededRandom)) {
        ShuffleTimerTies(static_cast<engine::SeededRandom&>(random));
    } else {
        ShuffleTimerTies(random);
    }
}

template <class Source>
void BattleMode_Core::ShuffleTimerTies(Source& random) {
    // The sorted list copied into the turn list whole, then each run of equal timers shuffled
    // there, the first run first.
    const Turn* const from = sorted_.data();
    Turn* const turns = turns_.data();
    const std::size_t count = sortedCount_;
    std::copy(from, from + count, turns);
    for (std::size_t begin = 0; begin < count;) {
        const std::uint64_t timer = from[begin].key >> 32;
        std::size_t end = begin + 1;
        while (end < count && (from[end].key >> 32) == timer) ++end;
        if (end - begin > 1) BattleMode_CharacterGroup::ShuffleRangeWith(turns + begin, turns + end, random);
        begin = end;
    }
}

void BattleMode_Core::CheckAlive(BattleMode_Character& character) {
    const GroupType type = character.grouptype();
    if (type != GroupType::Left && type != GroupType::Right) return;
    const GroupPtr side = groups[ToIndex(type)];
    if (side == nullptr || side->HasLivingUnit() || !onResult) return;
    if (groups[0]) groups[0]->SynergyManager().OnLoopEnd();
    if (groups[1]) groups[1]->SynergyManager().OnLoopEnd();
    auto report = onResult;
    report(side->grouptype);
}

}  // namespace plumvale
