// CharacterStat: the Stat tab: the piece level raised with the character's own pieces, its bonus
// texts and the puzzle board that fills as the level rises.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "characters/CharacterGrowthTab.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ButtonDirecting.h"
#include "ui/Popup_Help.h"

namespace plumvale {

/// Piece levels run from 0 to `kMaxLevel`; a level above it counts as the cap. Main thread only.
class CharacterStat : public engine::Copyable<CharacterStat, CharacterGrowthTab> {
public:
    static constexpr const char* kComponentName = "CharacterStat";
    static constexpr std::int32_t kMaxLevel = 10;

    engine::Ref<ButtonDirecting> button_Levelup;
    /// The cost and button block, hidden at the cap.
    engine::Ref<engine::GameObject> obj_detail;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Text> text_pieces;
    engine::Ref<engine::Text> text_statdesc;
    engine::Ref<engine::Text> text_skilldesc;
    engine::Ref<engine::Image> img_piece;
    /// The puzzle board's pieces, in board order.
    std::vector<engine::Ref<engine::Image>> img_puzzle;
    /// Where the growth effect plays.
    engine::Ref<engine::RectTransform> tr_puzzle;
    /// Material id of the grey look.
    std::string grayscale;
    engine::Ref<Popup_Help> helppopup;
    /// Pieces the next level needs, as the last `Set` read them; -1 without a cost row.
    std::int32_t requiredCount = 0;

    void Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
             GrowthEffectCallback effect) override;
    void OnClickLevelUp();
    void OnClickHelpIcon();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowBoard(std::int32_t level, const std::string& resourceKey);
};

}  // namespace plumvale
