// SummarySkillInfo: the character summary popup's active-skill page.
#pragma once

#include "characters/SkillDetailItem.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "player/CharacterSettingData.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// Only the active skill is filled; what the passive item shows is the file's. Main thread only.
class SummarySkillInfo : public engine::Copyable<SummarySkillInfo, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "SummarySkillInfo";

    engine::Ref<SkillDetailItem> activeskill;
    engine::Ref<SkillDetailItem> passiveskil;

    void Set(const CharacterSettingData& character);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
