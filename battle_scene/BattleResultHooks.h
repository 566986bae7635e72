// Where the lobby and the maze entrance plug into the battle's result strategies.
#pragma once

#include <functional>
#include <memory>

#include "battle_scene/ILobbyDepths.h"
#include "battle_scene/InGameResultCallbacks.h"

namespace plumvale {

/// Process-wide registrations (main thread only). Without one a headless default stands in:
/// the lobby panels are logged, the maze check follows the local day rule (`DayRule`), and the
/// tutorial battle's strategy is the stage strategy without retry, next stage and lobby panels.
class BattleResultHooks {
public:
    using StrategyFactory =
        std::function<std::shared_ptr<InGameResultCallbacks>(StageSettingInfo, InGameResultCallbacks::LoadLobbyFn)>;

    /// Shared ownership; null restores the default.
    static void SetLobbyDepths(std::shared_ptr<ILobbyDepths> lobby);
    static void SetMazeValidator(std::shared_ptr<IMazeValidator> validator);
    /// The maker of the tutorial battle's result strategy; empty restores the default.
    static void SetTutorialStrategy(StrategyFactory factory);

    /// The registered one, or the headless default. Never null.
    static ILobbyDepths& LobbyDepths();
    static IMazeValidator& MazeValidator();
    /// A tutorial battle's strategy for `info`.
    static std::shared_ptr<InGameResultCallbacks> MakeTutorialStrategy(StageSettingInfo info,
                                                                       InGameResultCallbacks::LoadLobbyFn loadLobby);

    /// The player level-up check after a victory with a level-up; empty restores the default,
    /// which fetches the player's info and stamina (mask 5) and applies them.
    static void SetLevelUpCheck(std::function<void()> check);
    static void RunLevelUpCheck();

    /// What the return to the lobby tells the lobby before its scene loads (the lobby's start-up
    /// check cleared); empty (the default) tells nothing.
    static void SetLobbyReturn(std::function<void()> onReturn);
    static void RunLobbyReturn();

    /// Back to the headless defaults (between tests).
    static void Reset();
};

}  // namespace plumvale
