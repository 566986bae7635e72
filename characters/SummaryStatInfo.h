// SummaryStatInfo: the character summary popup's stat page.
#pragma once

#include "characters/CharacterStatPage.h"

namespace plumvale {

class SummaryStatInfo : public engine::Copyable<SummaryStatInfo, CharacterStatPage> {
public:
    static constexpr const char* kComponentName = "SummaryStatInfo";

    void Set(const CharacterSettingData& character) { FillRows(character); }
};

}  // namespace plumvale
