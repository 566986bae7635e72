// Panel_MazeCharacterDetail: the detail of one monster of a maze floor: illustration, rank,
// attack, defences, skill, tribe and job.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MovingPanel.h"

namespace plumvale {

class CharacterSettingData;

/// Finds its parts by child name when created. Main thread only.
class Panel_MazeCharacterDetail final : public engine::Copyable<Panel_MazeCharacterDetail> {
public:
    static constexpr const char* kComponentName = "Panel_MazeCharacterDetail";

    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<MovingPanel> movingPanel;
    engine::Ref<engine::Image> imgCharacterIllust;
    engine::Ref<engine::Image> imgPAttack;
    engine::Ref<engine::Image> imgMAttack;
    engine::Ref<engine::Image> imgSkillIcon;
    engine::Ref<engine::Image> imgTribe;
    engine::Ref<engine::Image> imgJob;
    std::array<engine::Ref<engine::GameObject>, 3> imgRankIcons;
    engine::Ref<engine::Text> textcharacterName;
    engine::Ref<engine::Text> textHp;
    engine::Ref<engine::Text> textMp;
    engine::Ref<engine::Text> textAttackTitle;
    engine::Ref<engine::Text> textAttackValue;
    engine::Ref<engine::Text> textAttackDelayValue;
    engine::Ref<engine::Text> textPDefValue;
    engine::Ref<engine::Text> textMDefValue;
    engine::Ref<engine::Text> textSkillName;
    engine::Ref<engine::Text> textSkillDes;
    engine::Ref<engine::Text> textTribe;
    engine::Ref<engine::Text> textJob;
    bool isOpen = false;

    /// Shown and taking taps, the moving panel at its home; it slides in only when the panel
    /// was closed.
    void Open();
    /// Hidden, no taps.
    void Close();
    /// Fills the panel with `data` at battle rank `rank` (1 to 3).
    void SetResources(const CharacterSettingData& data, std::int32_t rank);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void FindParts();
};

}  // namespace plumvale
