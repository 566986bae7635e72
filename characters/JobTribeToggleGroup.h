// JobTribeToggleGroup: the job toggles or the tribe toggles of the filter popup, with their all
// toggle and the list of names being edited.
#pragma once

#include <string>
#include <vector>

#include "characters/JobTribeToggle.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "gamedata/tables/StageMapEffect.h"

namespace plumvale {

/// Main thread only.
class JobTribeToggleGroup final : public engine::Copyable<JobTribeToggleGroup> {
public:
    static constexpr const char* kComponentName = "JobTribeToggleGroup";
    using TJ = StageDatas::MapEffect::TJ;

    engine::Ref<JobTribeToggle> toggle_all;
    std::vector<engine::Ref<JobTribeToggle>> toggles;
    /// `Job` or `Tribe`; a group of another type only sets up its all toggle.
    TJ type = TJ::Tribe;
    /// The names of the checked toggles: the list being edited.
    std::vector<std::string> checkedtypes;

    /// Everything checked, every toggle reporting to `OnCheckToggle`.
    void Initialize();
    /// Checks, without notifying, exactly the toggles named in `names` (the all toggle when there
    /// are as many names as toggles); the edited list starts from `names`.
    void Set(const std::vector<std::string>& names);
    /// Every toggle checked (in toggle order) or unchecked, the all toggle with them.
    void CheckAll(bool on);
    /// A toggle of the group changed.
    void OnCheckToggle(JobTribeToggle& toggle);
    /// The toggle's job name in a job group, its tribe name otherwise.
    std::string NameOf(const JobTribeToggle& toggle) const;

    void OnCloned(const engine::CloneMap& map) override;

private:
    void CheckAllToggleByCount();
};

}  // namespace plumvale
