// The battle side of the client's run: the battle actions of the input script, and the lines that
// report the battle as it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/client/ClientScript.h"

namespace plumvale::client {

/// The player's goods and progress, to report what a stage result changed.
struct PlayerSnapshot {
    std::map<std::string, std::int64_t> amounts;
    std::int32_t normalStageId = 0;
    std::int32_t hardStageId = 0;

    static PlayerSnapshot Take();
    /// "gold 15000 -> 15700 (+700), ..." for every amount that changed; "nothing" otherwise.
    std::string ChangesTo(const PlayerSnapshot& after) const;
};

/// Runs the battle actions of the script and reports the battle. Main thread only; lives for
/// one run of the client.
class BattleDriver {
public:
    using Print = std::function<void(const std::string&)>;
    explicit BattleDriver(Print print) : print_(std::move(print)) {}

    /// Whether `kind` is one of the battle actions (Seed to Defeat).
    static bool Handles(ScriptAction::Kind kind);
    /// Performs a battle action: true when done, false while it cannot run yet. When it can
    /// never run (an unknown stage, an empty offer, the other result panel open) `Failure()`
    /// says why.
    bool Perform(const ScriptAction& action);
    /// The battle scene of the stage entered (or retried) has loaded: its rounds are watched.
    void OnBattleSceneLoaded();
    /// Once a frame: prints what changed (the stage entered, each round's preparation, start
    /// and end, battle script lines, the result with the rewards applied).
    void Watch();
    /// Why the script cannot go on; empty while it can.
    const std::string& Failure() const { return failure_; }
    /// Whether the victory panel has opened since the last stage was entered.
    bool Won() const { return won_; }

private:
    bool Fail(std::string why);
    /// The next battle scene is a new battle, its result measured from the player's state as it
    /// is now; the one shown until then is no longer watched.
    void BeginBattle();
    bool Enter(const ScriptAction& action);
    bool Buy(const ScriptAction& action);
    bool Place(const ScriptAction& action);
    bool Start();
    bool AnswerPanel(const ScriptAction& action);
    void WatchRounds();

    Print print_;
    std::string failure_;
    /// The stage entered last; 0 before any.
    int stageId_ = 0;
    bool entering_ = false;
    bool inBattle_ = false;
    bool won_ = false;
    bool lost_ = false;
    int round_ = -1;
    int state_ = -1;
    std::size_t storyLines_ = 0;
    PlayerSnapshot before_;
};

}  // namespace plumvale::client
