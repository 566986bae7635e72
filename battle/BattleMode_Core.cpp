// The battle loop: synergy queues, state ticks and the sorted turn list, frame by frame.
#include "battle/BattleMode_Core.h"
#include "battle/BattlePool.h"

#include <algorithm>
#include <cmath>
#include <functional>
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
    placed_.reserve(everyone.size());
    sorted_.reserve(everyone.size());
    turns_.reserve(everyone.size());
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
            for (std::size_t i = 0; i < placed_.size(); ++i) {
                placed_[i]->StateExecute(frameDelta);
                if (alive.expired()) return kEnd;
            }
            OrderTurns();
            groups[0]->SynergyManager().UpdateSynergyCondition(JobType::Summoner, frameDelta);
            groups[1]->SynergyManager().UpdateSynergyCondition(JobType::Summoner, frameDelta);
            nextTurn_ = 0;
            stage_ = Stage::Turns;
            [[fallthrough]];

        case Stage::Turns:
            while (nextTurn_ < turns_.size()) {
                BattleMode_Character* unit = turns_[nextTurn_++].unit;
                // The core's own sides, read again for each unit: a result callback may
                // replace them.
                const float unitWait = unit->ActionExecute(turnDelta_, groups);
                if (alive.expired()) return kEnd;
                if (unitWait > 0.0f) return {Pause::Kind::Seconds, unitWait};
            }
            stage_ = Stage::Synergies;
            return {Pause::Kind::NextFrame, 0.0f};
    }
    return kEnd;
}

void BattleMode_Core::CollectTurns() {
    const std::uint64_t frame = ++frame_;
    bool duplicate = false;
    std::uint32_t place = 0;
    placed_.resize(groups[0]->characters.size() + groups[1]->characters.size());
    BattleMode_Character** out = placed_.data();
    for (const GroupPtr& side : groups) {
        for (const UnitPtr& unit : side->characters) {
            BattleMode_Character* u = unit.get();
            if (u == nullptr || u->Cur_HP <= 0) continue;
            duplicate |= u->turnFrame_ == frame;
            u->turnFrame_ = frame;
            u->turnPlace_ = place;
            out[place++] = u;
        }
    }
    placed_.resize(place);
    duplicate_ = duplicate;
}

void BattleMode_Core::OrderTurns() {
    // Last frame's order without the units not counted this frame, with this frame's timers.
    std::size_t kept = 0;
    bool nan = false;
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        BattleMode_Character* unit = sorted_[i].unit;
        if (unit->turnFrame_ != frame_) continue;
        nan |= std::isnan(unit->RemainTime);
        sorted_[kept++] = {TurnKey(unit->RemainTime, unit->turnPlace_), unit};
    }
    sorted_.resize(kept);
    if (!nan && !duplicate_ && kept != placed_.size()) {
        // Another set of units: start again from the placement order.
        sorted_.clear();
        for (BattleMode_Character* unit : placed_) {
            nan = nan || std::isnan(unit->RemainTime);
            sorted_.push_back({TurnKey(unit->RemainTime, unit->turnPlace_), unit});
        }
    }
    if (nan || duplicate_) {
        // The stable sort by timer alone, from the placement order (NaN timers compare as
        // equal to every timer, so only this order gives the same result; a unit listed twice
        // has one place).
        turns_.clear();
        for (BattleMode_Character* unit : placed_) turns_.push_back({0, unit});
        BattleMode_CharacterGroup::SortWithRandomTies(
            turns_, [](const Turn& turn) { return turn.unit->RemainTime; }, std::less<float>(), groups[0]->Random());
        sorted_.clear();  // no order to keep for the next frame
        return;
    }
    // By timer, then place: the stable order of the placement list, reached in a few steps
    // from a list that was in it a frame ago.
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        const Turn moving = sorted_[i];
        std::size_t j = i;
        while (j > 0 && moving.key < sorted_[j - 1].key) {
            sorted_[j] = sorted_[j - 1];
            --j;
        }
        sorted_[j] = moving;
    }
    turns_.resize(sorted_.size());  // filled by the shuffle
    engine::RandomSource& random = groups[0]->Random();
    if (typeid(random) == typeid(engine::SeededRandom)) {
        ShuffleTimerTies(static_cast<engine::SeededRandom&>(random));
    } else {
        ShuffleTimerTies(random);
    }
}

template <class Source>
void BattleMode_Core::ShuffleTimerTies(Source& random) {
    // `sorted_` copied into `turns_` run by run, each run of equal timers shuffled there, the
    // first run first.
    const Turn* const from = sorted_.data();
    Turn* const turns = turns_.data();
    const std::size_t count = sorted_.size();
    for (std::size_t begin = 0; begin < count;) {
        const std::uint64_t timer = from[begin].key >> 32;
        turns[begin] = from[begin];
        std::size_t end = begin + 1;
        while (end < count && (from[end].key >> 32) == timer) {
            turns[end] = from[end];
            ++end;
        }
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
