// The status holders: adding, ticking, expiry and shield charges.
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "battle/BattleMode_AggroState.h"
#include "battle/BattleMode_BuffState.h"
#include "battle/BattleMode_ShieldState.h"
#include "battle/BattleMode_State.h"

namespace plumvale {

namespace {

// Callbacks are copied before the call so that one replacing itself stays valid.
void Raise(const std::function<void()>& callback) {
    // Calling an empty std::function throws, so a holder without a callback is skipped here.
    if (callback) {
        auto copy = callback;
        copy();
    }
}

// Compares shared pointers, so it matches the same object and not an equal one. One listing goes
// per call, and an entry that is no longer listed is ignored.
template <class List, class Entry>
void EraseFirst(List& list, const Entry& entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) list.erase(it);
}

// Advances the entries present now (once each, in order) and copies those `over` reports into
// `expired`. Entries appended while it runs are left for the next check.
template <class Entry, class Over>
void CollectExpired(const PoolVector<Entry>& list, PoolVector<Entry>& expired, Over over) {
    const std::size_t count = list.size();
    // The second bound is checked on each pass, so a list that shrinks during a step is not read
    // past its end.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        // By pointer: an entry's step may append to the list and move its elements.
        if (over(list[i].get())) expired.push_back(list[i]);
    }
}

}  // namespace

// The result is not clamped: 0.25 left with a delta of 0.5 gives -0.25. Callers therefore test for
// 0 or less, not for exactly 0.
float ActiveSkillDurationAction::CheckRemainTime(float delta) {
    remaintime -= delta;
    return remaintime;
}

void ActiveSkillDurationAction::LogEnd(EnumAbilityType ability, std::string_view value) const {
    LogOnTarget(SimulationLog::LogType::DurationEnd, ability, std::string(value));
}

BattleMode_State::BattleMode_State(ChangedCallback changed, DetailCallback detail)
    : onChanged(std::move(changed)), onChangedDetail(std::move(detail)) {}

BattleMode_State& BattleMode_State::operator=(const BattleMode_State& other) {
    // The copy is completed first and then moved in, so a copy that throws leaves this holder as
    // it was.
    if (this != &other) *this = BattleMode_State(other);
    return *this;
}

BattleMode_State& BattleMode_State::operator=(BattleMode_State&& other) {
    // Without this check, a holder moved onto itself could lose its entries.
    if (this == &other) return *this;
    actionlist_ = std::move(other.actionlist_);
    onChanged = std::move(other.onChanged);
    onChangedDetail = std::move(other.onChangedDetail);
    // The bit belongs to the unit that owns the holder, so it is not taken over with the list.
    // Both sides are marked again from what they hold after the move.
    summaryBit_.Mark(IsActive());
    other.summaryBit_.Mark(other.IsActive());
    return *this;
}

void BattleMode_State::AddAction(Entry entry) {
    if (entry == nullptr) return;
    // Copied, not moved, because the detail callback below still needs the entry.
    actionlist_.push_back(entry);
    // Marked before the callbacks, so that one reading the summary already finds the new entry
    // counted.
    summaryBit_.Mark(true);
    Raise(onChanged);
    if (onChangedDetail) {
        auto detail = onChangedDetail;
        detail(true, entry);
    }
}

void BattleMode_State::CheckEntries(float delta) {
    // Only a check removes entries, so the first `count` stay in place while they are
    // advanced; entries appended meanwhile wait for the next check.
    PoolVector<Entry> expired;
    // With a delta of 0.25, an entry at 0.5 drops to 0.25 and stays, while one at 0.25 reaches 0
    // and is collected.
    CollectExpired(actionlist_, expired, [delta](auto* entry) { return entry->CheckRemainTime(delta) <= 0.0f; });
    if (expired.empty()) return;
    // Walks the separate copy, since a callback may append to the list. The copy also keeps each
    // entry alive after it is erased.
    for (const Entry& entry : expired) {
        if (onChangedDetail) {
            auto detail = onChangedDetail;
            // The entry is still listed during this call. When two expire together, the first call
            // sees both in the list and the second sees only its own, besides those that go on.
            detail(false, entry);
        }
        EraseFirst(actionlist_, entry);
        summaryBit_.Mark(IsActive());
    }
    Raise(onChanged);
}

BattleMode_State::Entry BattleMode_State::GetLastAction() const {
    return actionlist_.empty() ? nullptr : actionlist_.back();
}

// With overlapping entries the latest cast decides. Once it expires, the caster of the newest one
// remaining is returned, even if that one was cast earlier.
std::shared_ptr<BattleMode_Character> BattleMode_State::GetLastCaster() const {
    Entry last = GetLastAction();
    return last ? last->Caster() : nullptr;
}

std::uint64_t BattleMode_BuffState::NewRevision() {
    // One counter serves every buff holder, so two changes never draw the same number, even on
    // different units. Relaxed order is enough because only uniqueness matters, not the order of
    // other memory accesses.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

BattleMode_BuffState::BattleMode_BuffState(ChangedCallback changed) : onChanged(std::move(changed)) {}

BattleMode_BuffState& BattleMode_BuffState::operator=(const BattleMode_BuffState& other) {
    if (this != &other) *this = BattleMode_BuffState(other);
    return *this;
}

BattleMode_BuffState& BattleMode_BuffState::operator=(BattleMode_BuffState&& other) {
    if (this == &other) return *this;
    onChanged = std::move(other.onChanged);
    entries_ = std::move(other.entries_);
    // The revision travels with the entries it was drawn for; no new one is drawn.
    revision_ = other.revision_;
    summaryBit_.Mark(IsActive());
    other.summaryBit_.Mark(other.IsActive());
    return *this;
}

void BattleMode_BuffState::AddAction(Entry entry) {
    if (entry == nullptr) return;
    entries_.push_back(std::move(entry));
    // Revision and bit are updated before the callback, so one that recomputes stats from here
    // sees the new buff as a change.
    revision_ = NewRevision();
    summaryBit_.Mark(true);
    Raise(onChanged);
}

void BattleMode_BuffState::CheckEntries(float delta) {
    PoolVector<Entry> expired;
    CollectExpired(entries_, expired, [delta](auto* entry) { return entry->CheckRemainTime(delta) <= 0.0f; });
    if (expired.empty()) return;
    for (const Entry& entry : expired) EraseFirst(entries_, entry);
    // One revision and one callback cover the whole batch: three buffs ending in the same check
    // count as a single change.
    revision_ = NewRevision();
    summaryBit_.Mark(IsActive());
    Raise(onChanged);
}

std::vector<CharacterDatas::BuffStatChange> BattleMode_BuffState::GetStats(BuffStats stats) const {
    std::vector<CharacterDatas::BuffStatChange> out;
    for (const Entry& entry : entries_) {
        // One buff can carry several changes, also several for the same stat; each match is
        // returned separately, oldest buff first.
        for (const auto& change : entry->buffstats) {
            if (change.targetstats == stats) out.push_back(change);
        }
    }
    return out;
}

// `total` is the starting value: 1.0 with changes of 0.5 and -0.25 returns 1.25. Without a match
// it comes back unchanged.
float BattleMode_BuffState::SumStats(BuffStats stats, float total) const {
    for (const Entry& entry : entries_) {
        for (const auto& change : entry->buffstats) {
            if (change.targetstats == stats) total += change.add;
        }
    }
    return total;
}

BattleMode_ShieldState::BattleMode_ShieldState(ChangedCallback changed) : onChanged(std::move(changed)) {}

BattleMode_ShieldState& BattleMode_ShieldState::operator=(const BattleMode_ShieldState& other) {
    if (this != &other) *this = BattleMode_ShieldState(other);
    return *this;
}

BattleMode_ShieldState& BattleMode_ShieldState::operator=(BattleMode_ShieldState&& other) {
    if (this == &other) return *this;
    actionlist_ = std::move(other.actionlist_);
    onChanged = std::move(other.onChanged);
    summaryBit_.Mark(IsActive());
    other.summaryBit_.Mark(other.IsActive());
    return *this;
}

void BattleMode_ShieldState::AddAction(Entry entry) {
    if (entry == nullptr) return;
    actionlist_.push_back(std::move(entry));
    summaryBit_.Mark(true);
    Raise(onChanged);
}

void BattleMode_ShieldState::CheckEntries(float delta) {
    PoolVector<Entry> expired;
    CollectExpired(actionlist_, expired, [delta](DurationShield::GenerateAction* entry) {
        const float left = entry->CheckRemainTime(delta);
        // Time runs even for a shield without charges. UseShield removes those it empties itself,
        // so the charge test catches shields that were added empty or ran out by other means.
        return left <= 0.0f || entry->shieldqty <= 0;
    });
    if (expired.empty()) return;
    for (const Entry& entry : expired) EraseFirst(actionlist_, entry);
    summaryBit_.Mark(IsActive());
    Raise(onChanged);
}

bool BattleMode_ShieldState::UseShield(const std::function<void()>& onAbsorbed) {
    // The shields holding a charge when the hit lands (a shield listed twice counts twice).
    // Nothing runs between taking the charges, so plain pointers do; a shield erased here is
    // still held by its other listing if it has one.
    PoolVector<DurationShield::GenerateAction*> charged;
    for (const Entry& entry : actionlist_) {
        if (entry->shieldqty > 0) charged.push_back(entry.get());
    }
    if (charged.empty()) return false;
    bool removed = false;
    // Shields with 2, 1 and 0 charges end at 1, 0 and 0: the second is erased here, the third was
    // never collected and waits for the next check.
    for (DurationShield::GenerateAction* entry : charged) {
        entry->shieldqty -= 1;
        if (entry->shieldqty <= 0) {
            auto it = std::find_if(actionlist_.begin(), actionlist_.end(),
                                   [entry](const Entry& listed) { return listed.get() == entry; });
            if (it != actionlist_.end()) actionlist_.erase(it);
            summaryBit_.Mark(IsActive());
            removed = true;
        }
    }
    // Callbacks start only after the loop, when the plain pointers are no longer used, so they may
    // change the list.
    Raise(onAbsorbed);
    if (removed) Raise(onChanged);
    return true;
}

// There is a single slot: a new entry replaces the current one whatever time it had left, and null
// empties it. The callback runs in each case.
void BattleMode_AggroState::AddAction(std::shared_ptr<ActiveSkillDurationAction> entry) {
    action = std::move(entry);
    Raise(onChanged);
}

void BattleMode_AggroState::StateCheck(float delta) {
    if (action == nullptr) return;
    if (action->CheckRemainTime(delta) <= 0.0f) {
        // Cleared before the callback, so that Get_AggroTarget already returns null inside it.
        action.reset();
        Raise(onChanged);
    }
}

// The target is the unit that cast the held entry, not the one the entry lies on.
std::shared_ptr<BattleMode_Character> BattleMode_AggroState::Get_AggroTarget() const {
    return action ? action->Caster() : nullptr;
}

}  // namespace plumvale
