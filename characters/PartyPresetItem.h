// PartyPresetItem: one row of the preset picker: the preset's label, member cards and combat
// power, with its apply button.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "characters/CharacterMiniCardItem.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace plumvale {

/// A copy of the template "PartyPresetItem". Main thread only.
class PartyPresetItem final : public engine::Copyable<PartyPresetItem> {
public:
    static constexpr const char* kComponentName = "PartyPresetItem";
    /// A line-up of character ids, or none for a preset never saved.
    using LineUp = std::optional<std::vector<std::string>>;
    using Callback = std::function<void(const LineUp&)>;

    std::vector<engine::Ref<CharacterMiniCardItem>> characters;
    engine::Ref<engine::Text> text_presetIndex;
    engine::Ref<engine::Text> text_combatQty;
    engine::Ref<engine::Text> text_usercombat;
    engine::Ref<engine::Text> text_apply;
    LineUp ids;
    Callback action;

    /// Shows the label, a card per id of the line-up (the rest hidden) and its combat power
    /// ("#,###": nothing for 0); without a line-up no card and the power "0".
    void Set(const std::string& label, LineUp lineup, Callback callback);
    /// The sum of the combat power of the line-up's owned characters; ids no longer owned count
    /// nothing; 0 without a line-up.
    std::int32_t Get_CombatPower() const;
    /// Hands the row's line-up to the callback.
    void OnClickPresetApply();
};

}  // namespace plumvale
