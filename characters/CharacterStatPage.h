// CharacterStatPage: a block of the eight stat rows of one character, the base of the stat-detail
// popup and of the summary's stat page.
#pragma once

#include <string>
#include <vector>

#include "characters/CharacterStatsItem.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "player/CharacterSettingData.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// Rows show the value formats by position: rows 0 to 3 whole numbers, 4 and 5 seconds, 6 and 7
/// percentages; row 1 shows whichever attack the character uses. Main thread only.
class CharacterStatPage : public engine::Copyable<CharacterStatPage, CanvasGroupControl> {
public:
    /// The rows among the children, in hierarchy order, collected on first use.
    std::vector<engine::Ref<CharacterStatsItem>> items;

    /// Fills every row with `character`'s stats at rank 1.
    void FillRows(const CharacterSettingData& character);
    /// The text a row at `position` shows for `value` (CRIT and CDI already times 100).
    static std::string FormatValue(std::size_t position, float value);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Collect();
    bool collected_ = false;
};

}  // namespace plumvale
