// PresentedBattle: one whole battle fought with the battle presentation (fighter pieces, effect
// roots with their sequences, skill cut-ins, time control, synergy directors, tiles) on the
// current engine, frame by frame at a fixed step, without art or sound.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/BattleMode_Core.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/core/Routine.h"

namespace engine {
class Engine;
class GameObject;
class SeededRandom;
}  // namespace engine

namespace plumvale {

class FighterReactions;
class SynergyDirector;
class InGameTimeController;
class SkillEventSubject;

/// Built on the current engine (the caller's), which it steps itself; the objects it makes stay
/// in the engine's scene. Waits of the battle loop run on the engine's scaled clock, a cut-in
/// freezes them, and the hits land when the roots' sequences say (all at once in the first step
/// of each root with `instantHits`). A battle ends at the end of the loop frame in which a side
/// was wiped; battle time counts the loop's frames, the frame count the engine's. Sound effects
/// are switched off for the run. Main thread only.
class PresentedBattle {
public:
    struct Settings {
        HeadlessBattle::Settings battle;
        /// Every root lands its action whole, with ratio 1, when it starts.
        bool instantHits = false;
        /// Look at the live effect roots after every frame (Seen): for checks, not for speed.
        bool observe = false;
    };

    /// Checks both line-ups as HeadlessBattle does (std::invalid_argument), then builds the
    /// presentation and both sides.
    PresentedBattle(const HeadlessLineup& left, const HeadlessLineup& right, Settings settings);
    ~PresentedBattle();
    PresentedBattle(const PresentedBattle&) = delete;
    PresentedBattle& operator=(const PresentedBattle&) = delete;

    /// Steps the engine until the battle ends; a second call returns the first result.
    const HeadlessResult& Run();
    std::uint64_t Seed() const { return seed_; }
    const std::shared_ptr<SimulationLog>& Log() const { return log_; }
    const std::shared_ptr<BattleMode_Core>& Core() const { return core_; }

    /// What the run saw, for checks of the presentation's rules.
    struct Observations {
        int cutIns = 0;
        /// Battle time advanced while a cut-in was open.
        bool timeMovedInCutIn = false;
        /// Real seconds from each cut-in's end to the loop's next step.
        std::vector<double> resumeAfterCutIn;
        /// Engine frames in which the loop ran while a cut-in was open.
        int loopStepsInCutIn = 0;
        std::uint64_t loopFrames = 0;
        /// Scaled seconds from each synergy pause (a wait of a cast root's Duration) to the
        /// loop's next step.
        std::vector<double> afterSynergyPause;
        /// With `observe`: the largest share an attack or skill root landed, and the most
        /// landings of one synergy root.
        float maxActionShare = 0.0f;
        int maxSynergyLandings = 0;
        int rootsSeen = 0;
        bool stalled = false;
    };
    const Observations& Seen() const { return seen_; }
    /// The fighter visuals, left units then right units in line-up order.
    const std::vector<FighterReactions*>& Fighters() const { return fighters_; }

private:
    engine::Routine Loop();
    void BuildScene(const HeadlessLineup& left, const HeadlessLineup& right);
    void Finish(bool timedOut);
    bool FitsTheCap(std::uint64_t frame) const;

    Settings settings_;
    std::uint64_t seed_ = 0;
    std::shared_ptr<engine::SeededRandom> random_;
    std::shared_ptr<SimulationLog> log_;
    std::shared_ptr<BattleMode_CharacterGroup> left_;
    std::shared_ptr<BattleMode_CharacterGroup> right_;
    std::shared_ptr<BattleMode_Core> core_;
    std::vector<FighterReactions*> fighters_;
    std::array<SynergyDirector*, 6> directors_{};
    SkillEventSubject* hub_ = nullptr;
    InGameTimeController* clock_ = nullptr;
    engine::GameObject* scene_ = nullptr;
    int reports_ = 0;
    GroupType firstLoser_ = GroupType::None;
    std::uint64_t engineFrames_ = 0;
    /// The synergy roots' Duration, the loop's pause for a cast.
    static constexpr float kSynergyPause = 1.5f;
    /// Scaled time at which the loop began a synergy pause; -1: none.
    double synergyPauseStart_ = -1.0;
    /// Real time at which the last cut-in ended, until the loop steps again; -1: none pending.
    double cutInEnd_ = -1.0;
    bool finished_ = false;
    bool timedOut_ = false;
    Observations seen_;
    std::optional<HeadlessResult> result_;
    std::size_t unitCount_ = 0;
};

}  // namespace plumvale
