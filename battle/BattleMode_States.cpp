// The status holders: adding, ticking, expiry and shield charges.
#include <algorithm>

#include "battle/BattleMode_AggroState.h"
#include "battle/BattleMode_BuffState.h"
#include "battle/BattleMode_ShieldState.h"
#include "battle/BattleMode_State.h"

namespace plumvale {

namespace {

// Callbacks are copied before the call so that one replacing itself stays valid.
void Raise(const std::function<void()>& callback) {
    if (callback) {
        auto copy = callback;
        copy();
    }
}

template <class List, class Entry>
void EraseFirst(List& list, const Entry& entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) list.erase(it);
}

}  // namespace

float ActiveSkillDurationAction::CheckRemainTime(float delta) {
    remaintime -= delta;
    return remaintime;
}

float ActiveSkillDurationAction::CountDownAndLogEnd(float delta, EnumAbilityType ability, std::string value) {
    const float left = ActiveSkillDurationAction::CheckRemainTime(delta);
    if (left <= 0.0f) LogOnTarget(SimulationLog::LogType::DurationEnd, ability, std::move(value));
    return left;
}

BattleMode_State::BattleMode_State(ChangedCallback changed, DetailCallback detail)
    : onChanged(std::move(changed)), onChangedDetail(std::move(detail)) {}

void BattleMode_State::AddAction(Entry entry) {
    if (entry == nullptr) return;
    actionlist.push_back(entry);
    Raise(onChanged);
    if (onChangedDetail) {
        auto detail = onChangedDetail;
        detail(true, entry);
    }
}

void BattleMode_State::StateCheck(float delta) {
    const std::vector<Entry> snapshot = actionlist;
    std::vector<Entry> expired;
    for (const Entry& entry : snapshot) {
        if (entry->CheckRemainTime(delta) <= 0.0f) expired.push_back(entry);
    }
    for (const Entry& entry : expired) {
        if (onChangedDetail) {
            auto detail = onChangedDetail;
            detail(false, entry);
        }
        EraseFirst(actionlist, entry);
    }
    if (!expired.empty()) Raise(onChanged);
}

BattleMode_State::Entry BattleMode_State::GetLastAction() const {
    return actionlist.empty() ? nullptr : actionlist.back();
}

std::shared_ptr<BattleMode_Character> BattleMode_State::GetLastCaster() const {
    Entry last = GetLastAction();
    return last ? last->Caster() : nullptr;
}

BattleMode_BuffState::BattleMode_BuffState(ChangedCallback changed) : onChanged(std::move(changed)) {}

void BattleMode_BuffState::AddAction(Entry entry) {
    if (entry == nullptr) return;
    actionlist.push_back(std::move(entry));
    Raise(onChanged);
}

void BattleMode_BuffState::StateCheck(float delta) {
    const std::vector<Entry> snapshot = actionlist;
    std::vector<Entry> expired;
    for (const Entry& entry : snapshot) {
        if (entry->CheckRemainTime(delta) <= 0.0f) expired.push_back(entry);
    }
    for (const Entry& entry : expired) EraseFirst(actionlist, entry);
    if (!expired.empty()) Raise(onChanged);
}

std::vector<CharacterDatas::BuffStatChange> BattleMode_BuffState::GetStats(BuffStats stats) const {
    std::vector<CharacterDatas::BuffStatChange> out;
    for (const Entry& entry : actionlist) {
        for (const auto& change : entry->buffstats) {
            if (change.targetstats == stats) out.push_back(change);
        }
    }
    return out;
}

float BattleMode_BuffState::SumStats(BuffStats stats, float total) const {
    for (const Entry& entry : actionlist) {
        for (const auto& change : entry->buffstats) {
            if (change.targetstats == stats) total += change.add;
        }
    }
    return total;
}

BattleMode_ShieldState::BattleMode_ShieldState(ChangedCallback changed) : onChanged(std::move(changed)) {}

void BattleMode_ShieldState::AddAction(Entry entry) {
    if (entry == nullptr) return;
    actionlist.push_back(std::move(entry));
    Raise(onChanged);
}

void BattleMode_ShieldState::StateCheck(float delta) {
    const std::vector<Entry> snapshot = actionlist;
    std::vector<Entry> expired;
    for (const Entry& entry : snapshot) {
        const float left = entry->CheckRemainTime(delta);
        if (left <= 0.0f || entry->shieldqty <= 0) expired.push_back(entry);
    }
    for (const Entry& entry : expired) EraseFirst(actionlist, entry);
    if (!expired.empty()) Raise(onChanged);
}

bool BattleMode_ShieldState::UseShield(const std::function<void()>& onAbsorbed) {
    std::vector<Entry> charged;
    for (const Entry& entry : actionlist) {
        if (entry->shieldqty > 0) charged.push_back(entry);
    }
    if (charged.empty()) return false;
    bool removed = false;
    for (const Entry& entry : charged) {
        entry->shieldqty -= 1;
        if (entry->shieldqty <= 0) {
            EraseFirst(actionlist, entry);
            removed = true;
        }
    }
    Raise(onAbsorbed);
    if (removed) Raise(onChanged);
    return true;
}

void BattleMode_AggroState::AddAction(std::shared_ptr<ActiveSkillDurationAction> entry) {
    action = std::move(entry);
    Raise(onChanged);
}

void BattleMode_AggroState::StateCheck(float delta) {
    if (action == nullptr) return;
    if (action->CheckRemainTime(delta) <= 0.0f) {
        action.reset();
        Raise(onChanged);
    }
}

std::shared_ptr<BattleMode_Character> BattleMode_AggroState::Get_AggroTarget() const {
    return action ? action->Caster() : nullptr;
}

}  // namespace plumvale
