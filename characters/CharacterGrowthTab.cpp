// The growth tabs' shared contract: the kept character and callbacks, the header, held counts.
#include "characters/CharacterGrowthTab.h"

#include <utility>

#include "characters/CharacterBasicInfo.h"
#include "engine/core/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"

namespace plumvale {

// Holds what the growth tabs share: one character record, two callbacks and the header. Set only
// stores them through Keep, which a derived tab can call from its own Set before it fills itself.
// The record is shared, not copied, so a growth made through curData reaches its other holders
// too.
void CharacterGrowthTab::Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
                             GrowthEffectCallback effect) {
    Keep(std::move(character), std::move(max), std::move(effect));
}

void CharacterGrowthTab::Keep(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
                              GrowthEffectCallback effect) {
    curData = std::move(character);
    if (max) onMax = std::move(max);
    if (effect) onEffect = std::move(effect);
}

CharacterBasicInfo* CharacterGrowthTab::Header() {
    // A header that has gone since the last call reads as none here, so it is searched for again.
    if (CharacterBasicInfo* kept = cb.Get()) return kept;
    cb = engine::Engine::Current().FindObjectOfType<CharacterBasicInfo>(true);
    return cb.Get();
}

void CharacterGrowthTab::RefreshHeader() {
    if (CharacterBasicInfo* header = Header()) header->RefreshInfos();
}

std::string CharacterGrowthTab::HeldText(std::int64_t held, std::int64_t need, bool plain) {
    const std::string heldText = plain ? std::to_string(held) : engine::NumberFormat::Format(held, "N0");
    const std::string needText = plain ? std::to_string(need) : engine::NumberFormat::Format(need, "N0");
    // Having exactly enough counts as enough: 5 of 5 takes FFBE46, 4 of 5 takes FF685E.
    return std::string(held < need ? "<color=#FF685E>" : "<color=#FFBE46>") + heldText + "</color>/" + needText;
}

std::string CharacterGrowthTab::Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

}  // namespace plumvale
