// PartySelectedMiniCardItem: one of the party formation's eight slots; a tap on it takes its
// character out of the party.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "characters/CharacterMiniCardItem.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

/// Main thread only.
class PartySelectedMiniCardItem final : public engine::Copyable<PartySelectedMiniCardItem, CharacterMiniCardItem> {
public:
    static constexpr const char* kComponentName = "PartySelectedMiniCardItem";
    using Action = std::function<void(const std::shared_ptr<CharacterSettingData>&)>;

    Action action;
    std::shared_ptr<CharacterSettingData> curCharacter;

    /// None hides the slot (keeping what it held); otherwise it keeps both and shows the
    /// character at rank 1.
    void Set(std::shared_ptr<CharacterSettingData> character, Action onClick);
    /// The slot's button: `action(curCharacter)` when both are there.
    void OnClick();
    /// Forgets the character and hides the slot.
    void RemoveCharacter();
    /// The character's id, or empty.
    std::string GetID() const;
};

}  // namespace plumvale
