// The shared, once-loaded battle priority table that the static data load fills in advance.
#pragma once

#include <memory>

#include "gamedata/tables/BattleMode_PrioritySO.h"

namespace plumvale {

/// Holds the one `BattleMode_PrioritySO` of the process. The battle's
/// `BattleMode_CharacterGroup::LoadPriority` and its shared `priority` are meant to forward
/// here, so the start-up load and the battle share one table. Main thread only.
class BattleModePriority {
public:
    static constexpr const char* kAddress = "GameDatas/BattleModePriority.asset";

    /// When no table is held yet, loads kAddress through AddressablesManager and holds it;
    /// otherwise does nothing. A missing asset (logged by the loader) leaves it unset.
    static void LoadPriority();
    /// The held table; none until loaded. Never released during the run.
    static std::shared_ptr<const BattleMode_PrioritySO> priority();
    /// The held table without taking a share of it, or null: for a read within one call.
    static const BattleMode_PrioritySO* Peek();
};

}  // namespace plumvale
