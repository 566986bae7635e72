// SynergyManager: the party formation's class summary: one badge per job in the party with its
// member count, the largest group first. (The battle scene's InGameVisual::SynergyManager is
// another component.)
#pragma once

#include <vector>

#include "characters/StagePartySynergy.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "gamedata/definitions/CharacterInfo.h"

namespace plumvale {

/// A display only: it keeps nothing but its badges. Main thread only.
class SynergyManager final : public engine::Copyable<SynergyManager> {
public:
    static constexpr const char* kComponentName = "PartySynergyManager";

    /// The badges, set in the scene; their number bounds the jobs shown. `SortByQty` reorders
    /// the list.
    std::vector<engine::Ref<StagePartySynergy>> synergys;

    /// Hides every badge.
    void Set();
    /// Rebuilds the badges from the party members' definitions in slot order: one per job in
    /// the order of its first member, then ordered by count (`SortByQty`). Missing definitions
    /// are passed over; a job text that names no job counts as `None`.
    void Refresh(const std::vector<const CharacterDatas::CharacterInfo*>& definitions);
    /// Orders `synergys` by count, largest first, equal counts (and the hidden badges, last)
    /// keeping their order, and gives each badge its place among its siblings.
    void SortByQty();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
