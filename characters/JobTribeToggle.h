// JobTribeToggle: one job or tribe toggle of the filter popup (or a group's all toggle).
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale {

/// Its name is the member name of `job` in a job group and of `tribe` in a tribe group. Main
/// thread only.
class JobTribeToggle final : public engine::Copyable<JobTribeToggle> {
public:
    static constexpr const char* kComponentName = "JobTribeToggle";
    using Callback = std::function<void(JobTribeToggle&)>;

    /// Opaque white while checked, transparent while not.
    engine::Ref<engine::Image> image_highlight;
    bool isOn = false;
    CharacterDatas::JobType job = CharacterDatas::JobType::None;
    CharacterDatas::TribeType tribe = CharacterDatas::TribeType::None;
    Callback onCheck;

    /// Keeps the callback and unchecks without notifying.
    void Set(Callback callback);
    /// The toggle's button: flips, shows the state and notifies.
    void Check();
    void CheckWithoutNotify(bool on);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowState();
};

}  // namespace plumvale
