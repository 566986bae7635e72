// CharacterGrowthTab: what every tab of the character management screen shares: the character it
// shows, the screen's max-banner and growth-effect callbacks, and the header it refreshes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "characters/CharacterBasicInfo.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "player/CharacterSettingData.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// Shows or hides the screen's maximum-reached banner.
using MaxBannerCallback = std::function<void(bool on)>;
/// Plays the growth effect at a world position: the outcome, and whether it is the puzzle's.
using GrowthEffectCallback = std::function<void(engine::Vector3 position, bool success, bool puzzle)>;

/// A tab holds the roster's own record: a growth changes it in place. Main thread only.
class CharacterGrowthTab : public engine::Copyable<CharacterGrowthTab, CanvasGroupControl> {
public:
    std::shared_ptr<CharacterSettingData> curData;
    MaxBannerCallback onMax;
    GrowthEffectCallback onEffect;
    /// The screen's header, found in the scene on first use.
    engine::Ref<CharacterBasicInfo> cb;

    /// Shows `character`; callbacks that are given replace the kept ones, absent ones keep them.
    virtual void Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
                     GrowthEffectCallback effect);

    /// The header, or none.
    CharacterBasicInfo* Header();

    /// "<color=#FF685E>{held}</color>/{need}" when short, else "<color=#FFBE46>{held}</color>/{need}",
    /// both with thousands separators or, with `plain`, as bare numbers.
    static std::string HeldText(std::int64_t held, std::int64_t need, bool plain = false);
    /// The translation of a localization term.
    static std::string Tr(std::string_view term);

protected:
    void Keep(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max, GrowthEffectCallback effect);
    void ShowMax(bool on) const {
        if (onMax) onMax(on);
    }
    void PlayEffect(engine::Vector3 position, bool success, bool puzzle) const {
        if (onEffect) onEffect(position, success, puzzle);
    }
    /// The header's refresh after a successful growth.
    void RefreshHeader();
};

}  // namespace plumvale
