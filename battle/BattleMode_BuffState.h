// BattleMode_BuffState: a unit's holder of buff entries (one for buffs, one for debuffs).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/DurationBuff.h"

namespace plumvale {

class BattleMode_BuffState {
public:
    using Entry = std::shared_ptr<DurationBuff::GenerateAction>;
    using ChangedCallback = std::function<void()>;

    explicit BattleMode_BuffState(ChangedCallback onChanged = {});

    bool IsActive() const { return !actionlist.empty(); }
    /// Appends the entry and calls `onChanged`. Null is ignored.
    void AddAction(Entry entry);
    /// Advances every entry by `delta` scaled seconds and removes those at 0 or less; one
    /// `onChanged` when any was removed.
    void StateCheck(float delta);
    /// Every stat change aimed at `stats`, over the entries in list order and within an entry
    /// in its own order. Empty when none aims at it.
    std::vector<CharacterDatas::BuffStatChange> GetStats(BuffStats stats) const;
    /// `total` plus the `add` of every change `GetStats(stats)` lists, added left to right in
    /// its order; builds no list (the combatant's stats read this on every attack).
    float SumStats(BuffStats stats, float total = 0.0f) const;

    /// Set, not chained.
    ChangedCallback onChanged;
    /// The active entries, oldest first.
    std::vector<Entry> actionlist;
};

}  // namespace plumvale
