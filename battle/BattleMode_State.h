// BattleMode_State: a unit's holder of taunt, stun, silence or damage-over-time entries.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/ActiveSkillDurationAction.h"
#include "battle/BattlePool.h"

namespace plumvale {

/// Entries are never merged: two stuns are two entries, and the unit is stunned while either
/// lasts. Owned by its unit; the entries are shared with the cast that made them.
class BattleMode_State {
public:
    using Entry = std::shared_ptr<ActiveSkillDurationAction>;
    using ChangedCallback = std::function<void()>;
    using DetailCallback = std::function<void(bool added, const Entry& entry)>;

    explicit BattleMode_State(ChangedCallback onChanged = {}, DetailCallback onChangedDetail = {});

    bool IsActive() const { return !actionlist.empty(); }
    /// Appends the entry, then `onChanged`, then `onChangedDetail(true, entry)`. Null is ignored.
    void AddAction(Entry entry);
    /// Advances every entry by `delta` scaled seconds (once each) and removes those at 0 or
    /// less: `onChangedDetail(false, entry)` before each removal, one `onChanged` after.
    /// Entries added while it runs are first advanced in the next check.
    void StateCheck(float delta) {
        if (!actionlist.empty()) CheckEntries(delta);
    }
    /// The newest entry, or null.
    Entry GetLastAction() const;
    /// The newest entry's caster, or null.
    std::shared_ptr<BattleMode_Character> GetLastCaster() const;

    /// The active entries, oldest first.
    PoolVector<Entry> actionlist;
    /// Set, not chained: assigning replaces the previous callback.
    ChangedCallback onChanged;
    DetailCallback onChangedDetail;

private:
    void CheckEntries(float delta);
};

}  // namespace plumvale
