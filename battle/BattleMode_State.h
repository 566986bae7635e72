// BattleMode_State: a unit's holder of taunt, stun, silence or damage-over-time entries.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/ActiveSkillDurationAction.h"
#include "battle/BattlePool.h"
#include "battle/StatusSummary.h"

namespace plumvale {

/// Entries are never merged: two stuns are two entries, and the unit is stunned while either
/// lasts. Owned by its unit; the entries are shared with the cast that made them.
class BattleMode_State {
public:
    using Entry = std::shared_ptr<ActiveSkillDurationAction>;
    using ChangedCallback = std::function<void()>;
    using DetailCallback = std::function<void(bool added, const Entry& entry)>;

    explicit BattleMode_State(ChangedCallback onChanged = {}, DetailCallback onChangedDetail = {});
    BattleMode_State(const BattleMode_State&) = default;
    BattleMode_State(BattleMode_State&&) = default;
    /// Takes the other's entries and callbacks; keeps its own summary bit, marked for them.
    BattleMode_State& operator=(const BattleMode_State& other);
    BattleMode_State& operator=(BattleMode_State&& other);

    bool IsActive() const { return !actionlist_.empty(); }
    /// Appends the entry, then `onChanged`, then `onChangedDetail(true, entry)`. Null is ignored.
    void AddAction(Entry entry);
    /// Advances every entry by `delta` scaled seconds (once each) and removes those at 0 or
    /// less: `onChangedDetail(false, entry)` before each removal, one `onChanged` after.
    /// Entries added while it runs are first advanced in the next check.
    void StateCheck(float delta) {
        if (!actionlist_.empty()) CheckEntries(delta);
    }
    /// The newest entry, or null.
    Entry GetLastAction() const;
    /// The newest entry's caster, or null.
    std::shared_ptr<BattleMode_Character> GetLastCaster() const;

    /// The active entries, oldest first.
    const PoolVector<Entry>& actionlist() const { return actionlist_; }
    /// Keeps bit `bit` of `*summary` set exactly while an entry is held.
    void WatchWith(std::uint8_t* summary, std::uint8_t bit) { summaryBit_.Attach(summary, bit, IsActive()); }
    /// Set, not chained: assigning replaces the previous callback.
    ChangedCallback onChanged;
    DetailCallback onChangedDetail;

private:
    void CheckEntries(float delta);

    PoolVector<Entry> actionlist_;
    StatusBit summaryBit_;
};

}  // namespace plumvale
