// BattleMode_Core: one fight between two sides, advanced frame by frame by its routine Loop.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "battle/GroupType.h"
#include "engine/core/Routine.h"

namespace engine {
class RandomSource;
}

namespace plumvale {

class BattleMode_Character;
class BattleMode_CharacterGroup;

/// The only place where battle time advances. Keeps its sides alive. The routine never ends by
/// itself: the runner stops it after `onResult` named a wiped side. Main thread only.
class BattleMode_Core {
public:
    using GroupPtr = std::shared_ptr<BattleMode_CharacterGroup>;
    using ResultCallback = std::function<void(GroupType)>;

    /// Resets every unit of both sides (HP full, MP 0; timers untouched) and installs this
    /// core's death handler on each. `random` (optional) becomes both sides' random source;
    /// without it they use the engine's shared source.
    BattleMode_Core(GroupPtr left, GroupPtr right, ResultCallback onResult,
                    std::shared_ptr<engine::RandomSource> random = nullptr);
    ~BattleMode_Core();
    BattleMode_Core(const BattleMode_Core&) = delete;
    BattleMode_Core& operator=(const BattleMode_Core&) = delete;

    BattleMode_CharacterGroup& GetGroup(GroupType type) const;

    /// A new frame routine over this core; start it on a component (its first step runs at
    /// once). Each frame: queued synergy casts (waiting the largest pause), then every living
    /// unit's states, then every living unit acts in attack-timer order, waiting what each
    /// visual returns. Waits run on scaled time and do not count as battle time. The routine
    /// ends quietly if the core is destroyed while it runs.
    engine::Routine Loop();

    /// The death handler installed on every unit: reports a side without living units.
    void CheckAlive(BattleMode_Character& character);

    std::array<GroupPtr, 2> groups;
    /// Told the side that just lost its last living unit (again for a second side).
    ResultCallback onResult;
    /// Battle time in scaled seconds: the sum of the frame deltas since the routine started.
    float totaltime = 0.0f;

private:
    // Does not own: it only lets handlers and the routine hold a weak_ptr that expires when the
    // core is destroyed, however the core itself is owned. Declared last, so it expires first.
    std::shared_ptr<BattleMode_Core> self_{this, [](BattleMode_Core*) {}};
};

}  // namespace plumvale
