// BattleMode_BuffState: a unit's holder of buff entries (one for buffs, one for debuffs).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/BattlePool.h"
#include "battle/DurationBuff.h"
#include "battle/StatusSummary.h"

namespace plumvale {

/// Entries are shared with the cast that made them; an entry's stat changes must not change
/// while it is held (the combatant caches the sums). Main thread only.
class BattleMode_BuffState {
public:
    using Entry = std::shared_ptr<DurationBuff::GenerateAction>;
    using ChangedCallback = std::function<void()>;

    explicit BattleMode_BuffState(ChangedCallback onChanged = {});
    BattleMode_BuffState(const BattleMode_BuffState&) = default;
    BattleMode_BuffState(BattleMode_BuffState&&) = default;
    /// Takes the other's entries, revision and callback; keeps its own summary bit, marked for
    /// them.
    BattleMode_BuffState& operator=(const BattleMode_BuffState& other);
    BattleMode_BuffState& operator=(BattleMode_BuffState&& other);

    bool IsActive() const { return !entries_.empty(); }
    /// Appends the entry and calls `onChanged`. Null is ignored.
    void AddAction(Entry entry);
    /// Advances every entry by `delta` scaled seconds and removes those at 0 or less; one
    /// `onChanged` when any was removed. Entries added while it runs are first advanced in the
    /// next check.
    void StateCheck(float delta) {
        if (!entries_.empty()) CheckEntries(delta);
    }
    /// Every stat change aimed at `stats`, over the entries in list order and within an entry
    /// in its own order. Empty when none aims at it.
    std::vector<CharacterDatas::BuffStatChange> GetStats(BuffStats stats) const;
    /// `total` plus the `add` of every change `GetStats(stats)` lists, added left to right in
    /// its order; builds no list.
    float SumStats(BuffStats stats, float total = 0.0f) const;

    /// The active entries, oldest first.
    const PoolVector<Entry>& actionlist() const { return entries_; }
    /// A number that changes with every addition and removal, and that no other holder of
    /// the process ever has, so that a stat cached at one revision is known to be current.
    std::uint64_t Revision() const { return revision_; }
    /// A fresh revision number (process-wide, increasing).
    static std::uint64_t NewRevision();
    /// Keeps bit `bit` of `*summary` set exactly while an entry is held.
    void WatchWith(std::uint8_t* summary, std::uint8_t bit) { summaryBit_.Attach(summary, bit, IsActive()); }

    /// Set, not chained.
    ChangedCallback onChanged;

private:
    void CheckEntries(float delta);

    PoolVector<Entry> entries_;
    std::uint64_t revision_ = NewRevision();
    StatusBit summaryBit_;
};

}  // namespace plumvale
