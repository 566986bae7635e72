// BattleMode_ShieldState: a unit's holder of shields with charges.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/BattlePool.h"
#include "battle/DurationShield.h"

namespace plumvale {

class BattleMode_ShieldState {
public:
    using Entry = std::shared_ptr<DurationShield::GenerateAction>;
    using ChangedCallback = std::function<void()>;

    explicit BattleMode_ShieldState(ChangedCallback onChanged = {});

    bool IsActive() const { return !actionlist.empty(); }
    /// Appends the shield and calls `onChanged`. Null is ignored.
    void AddAction(Entry entry);
    /// Advances every shield by `delta` scaled seconds; removes those whose time is up or that
    /// have no charges left; one `onChanged` when any was removed.
    void StateCheck(float delta) {
        if (!actionlist.empty()) CheckEntries(delta);
    }
    /// One absorbed hit: every shield with charges loses one, and those left with none are
    /// removed at once. False (nothing changed) when no shield had a charge. `onAbsorbed`, when
    /// given, runs after the charges are taken; then, when a shield was removed, `onChanged`
    /// runs, so a display never keeps showing a used-up shield.
    bool UseShield(const std::function<void()>& onAbsorbed = {});

    /// The active shields, oldest first.
    PoolVector<Entry> actionlist;
    /// Set, not chained.
    ChangedCallback onChanged;

private:
    void CheckEntries(float delta);
};

}  // namespace plumvale
