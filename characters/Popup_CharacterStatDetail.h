// Popup_CharacterStatDetail: the header's popup listing the shown character's current stats.
#pragma once

#include "characters/CharacterStatPage.h"

namespace plumvale {

class Popup_CharacterStatDetail : public engine::Copyable<Popup_CharacterStatDetail, CharacterStatPage> {
public:
    static constexpr const char* kComponentName = "Popup_CharacterStatDetail";

    void SetStat(const CharacterSettingData& character) { FillRows(character); }
};

}  // namespace plumvale
