// CharacterSkillInfoItem: a compact skill row: icon, name, level and the next level's price.
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/SkillInfo.h"

namespace plumvale {

/// Main thread only.
class CharacterSkillInfoItem : public engine::Copyable<CharacterSkillInfoItem> {
public:
    static constexpr const char* kComponentName = "CharacterSkillInfoItem";

    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::Text> txt_upgradeprice;
    engine::Ref<engine::Text> txt_level;
    /// The row's callback, kept from `Set`.
    std::function<void()> curtype;

    /// A price of 0 or less (past the list too) shows "UI_Lobby/SkillMaxLevel".
    void Set(const CharacterDatas::SkillInfo& skill, int level, std::function<void()> callback);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
