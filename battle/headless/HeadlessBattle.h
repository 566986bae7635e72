// HeadlessBattle: one whole battle without presentation: both sides from line-ups, run to a result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_Core.h"
#include "battle/EditCharacterInfo.h"
#include "battle/GroupType.h"
#include "battle/IBattleModeVisual.h"
#include "battle/SimulationLog.h"

namespace engine {
class SeededRandom;
}

namespace plumvale {

class SimulatorVisual;
class SimulatorSynergyVisual_Base;

/// One unit of a line-up: its growth setup, its piece level and its board cell (row x 3 +
/// column, 0 to 11).
struct HeadlessUnit {
    EditCharacterInfo character;
    std::int32_t pieceLevel = 0;
    int cell = 0;
};

using HeadlessLineup = std::vector<HeadlessUnit>;

/// A unit as the battle left it.
struct HeadlessUnitResult {
    GroupType side = GroupType::None;
    std::string uid;
    int cell = 0;
    int rank = 1;
    int hp = 0;
    int maxHp = 0;
    float mp = 0.0f;
    int maxMp = 0;
};

/// How a battle ended.
struct HeadlessResult {
    /// The side that still stands; None when no side was wiped within the cap, and when both
    /// sides fell in the same frame.
    GroupType winner = GroupType::None;
    /// The side reported wiped first; None when none was.
    GroupType loser = GroupType::None;
    /// Result reports in the final frame (2 when both sides fell in it).
    int reports = 0;
    bool timedOut = false;
    /// Battle seconds: frames x the frame delta, in double precision (the core's float
    /// `totaltime` stops advancing with very small deltas).
    double battleTime = 0.0;
    /// Frames run by `Run`.
    std::uint64_t frames = 0;
    /// Left units in line-up order, then right units.
    std::vector<HeadlessUnitResult> units;
};

/// Builds both sides with the headless visuals, attaches one battle log to every unit (unless
/// turned off) and runs the battle loop frame by frame until a side is wiped or the
/// battle-time cap is reached. The loop is advanced directly (`BattleMode_Core::Step`), not
/// through engine frames: its waits run on the battle's own clock of frame deltas, as the
/// engine would run them at a time scale of 1, and no other object of an engine runs. Needs
/// the static data loaded (`GameDataManager::LoadAllDatas`). Owns its sides, visuals, log and
/// random source, which keep the units alive through every frame; not copyable or movable.
/// Main thread only.
class HeadlessBattle {
public:
    /// The smallest frame delta, in seconds.
    static constexpr double kMinFrameDelta = 1.0e-4;

    struct Settings {
        /// Seeds the battle's random source; empty draws a seed from the device.
        std::optional<std::uint64_t> seed;
        /// Unscaled seconds per frame; at least `kMinFrameDelta`.
        double frameDelta = 1.0 / 60.0;
        /// Battle seconds the run may last; a frame that would pass them is not run, and the
        /// battle ends without a winner. Must be above 0.
        float maxBattleSeconds = 300.0f;
        /// Attach a battle log to every unit.
        bool withLog = true;
    };

    /// Checks both line-ups (see `Validate`), then builds the two sides. Throws
    /// std::invalid_argument with a message naming the side and the unit.
    HeadlessBattle(const HeadlessLineup& left, const HeadlessLineup& right, Settings settings);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    /// Problems of one side's line-up, one message each ("left unit 2: ..."): no unit, an
    /// unknown character id, a cell outside 0..11 or taken twice, a rank outside 1..3, a
    /// negative level, an artifact level below -1, or a level above the highest the data
    /// allow (named by its field path, e.g. "units[1].pieceLevel", with that highest: the
    /// piece-level rows; the skill's `upgrade_price` and the `giftinfo` entries; an artifact's
    /// `gradeinfo` entries less one). Ids are echoed to 80 characters. Empty when it is usable.
    static std::vector<std::string> Validate(const HeadlessLineup& lineup, GroupType side);

    /// Builds one side: every unit from its growth record at its rank, with `unitVisual`, its
    /// character id as `uid` and `log` (may be null) attached, placed on its cell in line-up
    /// order. The visuals are referenced, not owned: keep them alive while the side is used.
    static std::shared_ptr<BattleMode_CharacterGroup> BuildGroup(
        GroupType side, const HeadlessLineup& lineup, const std::shared_ptr<IBattleModeVisual>& unitVisual,
        const BattleMode_CharacterGroup::SynergyVisuals& synergyVisuals, const std::shared_ptr<SimulationLog>& log);

    /// Runs the battle to its end (`Step` until it returns false) and returns the result; a
    /// second call returns the first result.
    const HeadlessResult& Run();
    /// Runs one frame of `frameDelta` (starting the battle on the first call). Returns whether
    /// the battle goes on: false once a side was wiped or the next frame would pass the cap,
    /// and for every call after that (which runs nothing). Takes nothing from the heap once
    /// an earlier battle of the thread has warmed the battle's recycled memory (`BattlePool`);
    /// an attached log grows its text.
    bool Step();
    /// The result once the battle is over; null before.
    const HeadlessResult* Result() const { return result_ ? &*result_ : nullptr; }

    std::uint64_t Seed() const { return seed_; }
    /// The battle log every unit writes to; null without one. Not saved by the battle.
    const std::shared_ptr<SimulationLog>& Log() const { return log_; }
    const std::shared_ptr<BattleMode_CharacterGroup>& Left() const { return left_; }
    const std::shared_ptr<BattleMode_CharacterGroup>& Right() const { return right_; }
    const std::shared_ptr<BattleMode_Core>& Core() const { return core_; }

private:
    Settings settings_;
    std::uint64_t seed_ = 0;
    std::shared_ptr<engine::SeededRandom> random_;
    std::shared_ptr<SimulationLog> log_;
    std::shared_ptr<SimulatorVisual> unitVisual_;
    std::array<std::shared_ptr<SimulatorSynergyVisual_Base>, 6> synergyVisuals_;
    std::shared_ptr<BattleMode_CharacterGroup> left_;
    std::shared_ptr<BattleMode_CharacterGroup> right_;
    std::shared_ptr<BattleMode_Core> core_;
    void Finish();
    /// `Step` without installing the battle's random source (the caller has).
    bool Frame();
    /// Whether frame `frame` (counted from 1) ends within the cap.
    bool FitsTheCap(std::uint64_t frame) const;
    /// The last frame that `FitsTheCap` (0 when none does).
    std::uint64_t LastFrameInTheCap() const;

    bool started_ = false;
    BattleMode_Core::Liveness alive_;
    /// What the loop waits for, and for a timed wait the clock reading at which it is over.
    BattleMode_Core::Pause pause_;
    double resumeAt_ = 0.0;
    /// Scaled seconds since the battle started, in double as the engine keeps its clock.
    double clock_ = 0.0;
    std::uint64_t frames_ = 0;
    std::uint64_t lastFrame_ = 0;
    std::optional<HeadlessResult> result_;
    /// The result being filled in, its unit list made with the sides.
    HeadlessResult pending_;
    GroupType firstLoser_ = GroupType::None;
    int reports_ = 0;
};

}  // namespace plumvale
