// The state of one stage node on the stage map.
#pragma once

#include <cstdint>

namespace plumvale {

/// Given by the stage rules (`GameDataManager::CheckClearStage`), which never give `None`.
/// Declared here, below the stage map that draws it.
enum class StageState : std::int32_t {
    None = -1,
    Open = 0,
    Clear = 1,
    Lock = 2,
};

}  // namespace plumvale
