// BattleMode_Core: one fight between two sides, advanced frame by frame by its routine Loop.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
    /// Tells whether the core still exists (expired once it is destroyed).
    using Liveness = std::weak_ptr<BattleMode_Core>;

    /// What the loop waits for after a step: the next frame, scaled seconds, or nothing more
    /// (a side is missing, or the core was destroyed during the step).
    struct Pause {
        enum class Kind { NextFrame, Seconds, End };
        Kind kind = Kind::NextFrame;
        float seconds = 0.0f;
    };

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
    /// ends quietly if the core is destroyed while it runs. It keeps the sides and their units
    /// alive from each step to the next. The loop is `Step` driven by the engine's frames.
    engine::Routine Loop();

    /// The loop without an engine: runs it from where it stopped up to its next wait and says
    /// what that wait is; the first call starts it (battle time 0, "Start", the synergies
    /// armed). `frameDelta` is the scaled delta of the frame the step runs in. The caller
    /// keeps the sides and their units alive during the step and the wait after it, resumes
    /// the loop when the wait is over (a later frame in every case) and stops at End.
    /// `alive` is this core's `Token()`: the step returns End at once when a callback
    /// destroyed the core. Allocates nothing once the sides are set up.
    Pause Step(float frameDelta, const Liveness& alive);
    /// The token `Step` takes.
    Liveness Token() const { return self_; }

    /// The death handler installed on every unit: reports a side without living units.
    void CheckAlive(BattleMode_Character& character);

    /// The turn order's key of an attack timer that is not NaN and a place: compared as
    /// integers, keys order as (timer, place) do; equal timers (0 and -0 too) give equal upper
    /// 32 bits.
    static std::uint64_t TurnKey(float remainTime, std::uint32_t place) {
        // Adding +0 turns -0 into +0. Then a set sign bit marks a negative timer, whose other
        // bits grow as it falls: flipped, every bit pattern orders as its timer.
        const auto bits = std::bit_cast<std::uint32_t>(remainTime + 0.0f);
        const std::uint32_t ordered = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
        return (static_cast<std::uint64_t>(ordered) << 32) | place;
    }

    std::array<GroupPtr, 2> groups;
    /// Told the side that just lost its last living unit (again for a second side).
    ResultCallback onResult;
    /// Battle time in scaled seconds: the sum of the frame deltas since the routine started.
    float totaltime = 0.0f;

private:
    enum class Stage { Start, Synergies, Frame, Turns };

    /// Fills `placed_` with the living units, left side first, in placement order, and marks
    /// them with this frame and their place; notes whether any of them holds a state.
    void CollectTurns();
    /// Fills `turns_` in acting order: by attack timer, equal timers in placement order, then
    /// each run of equal timers shuffled.
    void OrderTurns();
    /// Copies the sorted list into the turn list, shuffling each run of equal timers with
    /// `random`.
    template <class Source>
    void ShuffleTimerTies(Source& random);

    Stage stage_ = Stage::Start;
    /// One unit of the turn list with its order key: the attack timer as the frame's order
    /// reads it and its place in the placement order (`TurnKey`).
    struct Turn {
        std::uint64_t key;
        BattleMode_Character* unit;
    };

    /// This frame's living units in placement order, the same ordered by timer and place (kept
    /// from frame to frame: the next frame's order is nearly the same, so sorting it again is
    /// cheap), and in acting order with the next to act. Only the first entries of each list,
    /// as many as its count says, are in use: the lists never shrink. Plain pointers: whoever drives `Step` keeps them
    /// alive, those of the step before included.
    std::vector<BattleMode_Character*> placed_;
    std::vector<Turn> sorted_;
    std::vector<Turn> turns_;
    std::size_t placedCount_ = 0;
    std::size_t sortedCount_ = 0;
    std::size_t turnCount_ = 0;
    std::uint64_t frame_ = 0;
    bool duplicate_ = false;
    /// Whether a unit of this frame holds a state: without any, the state step has nothing to do.
    bool anyStates_ = false;
    std::size_t nextTurn_ = 0;
    /// The delta of the frame the turn list was made in; the units act with it even after a
    /// wait has taken the loop into later frames.
    float turnDelta_ = 0.0f;
    // Does not own: it only lets handlers and the routine hold a weak_ptr that expires when the
    // core is destroyed, however the core itself is owned. Declared last, so it expires first.
    std::shared_ptr<BattleMode_Core> self_{this, [](BattleMode_Core*) {}};
};

}  // namespace plumvale
