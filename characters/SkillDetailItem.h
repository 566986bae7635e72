// SkillDetailItem: a skill card: icon, level, name and description.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/SkillInfo.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

/// Levels are shown plus one. Main thread only.
class SkillDetailItem : public engine::Copyable<SkillDetailItem> {
public:
    static constexpr const char* kComponentName = "SkillDetailItem";

    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> txt_level;
    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::Text> txt_desc;

    /// The character's active skill, described with its values at the character's level.
    void SetActiveSkill(const CharacterSettingData& character);
    /// `skill` at `level` with its static description.
    void Set(const CharacterDatas::SkillInfo& skill, int level);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Show(const CharacterDatas::SkillInfo& skill, int level, const std::string& description);
};

}  // namespace plumvale
