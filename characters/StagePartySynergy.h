// StagePartySynergy: one badge of the party's class summary: a job or tribe icon with the count
// of party members.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/CharacterEnums.h"
#include "gamedata/tables/StageMapEffect.h"

namespace plumvale {

/// Main thread only.
class StagePartySynergy final : public engine::Copyable<StagePartySynergy> {
public:
    static constexpr const char* kComponentName = "StagePartySynergy";
    using TJ = StageDatas::MapEffect::TJ;

    /// `Job` or `Tribe` while shown, `None` while hidden.
    TJ type = TJ::None;
    engine::Ref<engine::Image> image_icon;
    engine::Ref<engine::Text> text_qty;
    /// The job or tribe name shown; empty while hidden.
    std::string tj;
    /// The member count; 0 while hidden.
    std::int32_t qty = 0;

    /// Hides the badge and forgets what it showed.
    void SetOff();
    /// Shows "GUI/Icons/Job/<job>.png" and "x<qty>".
    void Set(CharacterDatas::JobType job, std::int32_t count);
    /// Shows "GUI/Icons/Tribe/<tribe>.png" and "x<qty>".
    void Set(CharacterDatas::TribeType tribe, std::int32_t count);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Show(TJ kind, const std::string& name, std::int32_t count);
};

}  // namespace plumvale
