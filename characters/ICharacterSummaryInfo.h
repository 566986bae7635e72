// ICharacterSummaryInfo: the read-only character summary popup as the party formation opens it
// on a long press (the character screens implement it).
#pragma once

#include <memory>

namespace plumvale {

class CharacterSettingData;
class PartySettingManager;

/// A component of the screen's scene. Main thread only.
class ICharacterSummaryInfo {
public:
    virtual ~ICharacterSummaryInfo() = default;
    /// Opens on `entry`; the popup steps through `source`'s grid list from there
    /// (`Get_IndexByCharacterData`, `Get_CharacterBySortOrder`).
    virtual void Set(std::shared_ptr<CharacterSettingData> entry, PartySettingManager& source) = 0;
};

}  // namespace plumvale
