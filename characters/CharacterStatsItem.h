// CharacterStatsItem: one stat row of the stat-detail and summary pages: the stat's name and value.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale {

/// The name follows the game language: the row rewrites it whenever the language changes.
/// Main thread only.
class CharacterStatsItem : public engine::Copyable<CharacterStatsItem> {
public:
    static constexpr const char* kComponentName = "CharacterStatsItem";

    CharacterDatas::Stats stattype = CharacterDatas::Stats::HP;
    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::Text> txt_value;

    /// The name ("Stats/<stat>" translated) and `value` as shown.
    void Set(const std::string& value);
    void RefreshName();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Localization::HandlerId languageHandler_ = 0;
};

}  // namespace plumvale
