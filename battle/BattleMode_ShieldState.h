// BattleMode_ShieldState: a unit's holder of shields with charges.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/BattlePool.h"
#include "battle/DurationShield.h"
#include "battle/StatusSummary.h"

namespace plumvale {

class BattleMode_ShieldState {
public:
    using Entry = std::shared_ptr<DurationShield::GenerateAction>;
    using ChangedCallback = std::function<void()>;

    explicit BattleMode_ShieldState(ChangedCallback onChanged = {});
    BattleMode_ShieldState(const BattleMode_ShieldState&) = default;
    BattleMode_ShieldState(BattleMode_ShieldState&&) = default;
    /// Takes the other's shields and callback; keeps its own summary bit, marked for them.
    BattleMode_ShieldState& operator=(const BattleMode_ShieldState& other);
    BattleMode_ShieldState& operator=(BattleMode_ShieldState&& other);

    bool IsActive() const { return !actionlist_.empty(); }
    /// Appends the shield and calls `onChanged`. Null is ignored.
    void AddAction(Entry entry);
    /// Advances every shield by `delta` scaled seconds; removes those whose time is up or that
    /// have no charges left; one `onChanged` when any was removed.
    void StateCheck(float delta) {
        if (!actionlist_.empty()) CheckEntries(delta);
    }
    /// One absorbed hit: every shield with charges loses one, and those left with none are
    /// removed at once. False (nothing changed) when no shield had a charge. `onAbsorbed`, when
    /// given, runs after the charges are taken; then, when a shield was removed, `onChanged`
    /// runs, so a display never keeps showing a used-up shield.
    bool UseShield(const std::function<void()>& onAbsorbed = {});

    /// The active shields, oldest first.
    const PoolVector<Entry>& actionlist() const { return actionlist_; }
    /// Keeps bit `bit` of `*summary` set exactly while a shield is held.
    void WatchWith(std::uint8_t* summary, std::uint8_t bit) { summaryBit_.Attach(summary, bit, IsActive()); }
    /// Set, not chained.
    ChangedCallback onChanged;

private:
    void CheckEntries(float delta);

    PoolVector<Entry> actionlist_;
    StatusBit summaryBit_;
};

}  // namespace plumvale
