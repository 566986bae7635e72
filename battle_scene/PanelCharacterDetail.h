// PanelCharacterDetail: the battle's press-and-hold inspector: a card slides in beside the finger
// with a shop offer's, a bench character's or a board piece's portrait, stats, bars and skill,
// following a board piece's HP and MP while it is held.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "battle_scene/IHudPiece.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

class BattleMode_Character;
class CharacterSettingData;
class EffectCurve;
class IBoardPiece;
class IInGameFlow;
class InGameCharacterManager;
class KnightDirector;
class SkillEventSubject;

/// A scene component. It changes nothing of what it shows. The slides run on the unscaled
/// clock. It holds at most one board piece's notices and drops them at every close. Main thread
/// only.
class PanelCharacterDetail final : public engine::Copyable<PanelCharacterDetail, CanvasGroupControl> {
public:
    enum class eOpenDirection { Left = 0, Right = 1 };

    static constexpr const char* kSound = "AudioFiles/UISounds/CharacterInfoPopup.wav";
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kFadeInSeconds = 0.25f;
    /// How far outside its resting x a slide starts (opening) or ends (closing), and how far
    /// inside it a close starts.
    static constexpr float kSlideOut = 200.0f;
    static constexpr float kCloseStartIn = 50.0f;

    // Set in the scene.
    engine::Ref<engine::CanvasGroup> shadow_left;
    engine::Ref<engine::CanvasGroup> shadow_right;
    float closeDuration = 0.17f;

    /// Resting positions by direction; made from the panel's anchored x when it wakes.
    std::array<engine::Vector2, 2> vOffsetPos{engine::Vector2{-480.0f, 10.0f}, engine::Vector2{480.0f, 10.0f}};
    eOpenDirection oDir = eOpenDirection::Left;
    int synergyAdd = 0;

    /// A board piece: its live battle values, followed while open.
    void Open(IBoardPiece& piece);
    /// A shop offer or a bench character: the owned record's values at `rank`, full bars.
    void Open(const std::shared_ptr<const CharacterSettingData>& serverData, int rank);
    /// The open slide and the sound.
    void Open() override;
    /// Drops the piece's notices and slides out; nothing while a close is running.
    void Close() override;

    /// One press, through the board's pointer queries.
    void CheckRaycast();
    /// The press in the tutorial battle: while the tutorial is not done, one on the tutorial
    /// mask is ignored; otherwise CheckRaycast.
    void CheckRaycast_Tutorial();
    /// The press handler becomes CheckRaycast_Tutorial.
    void SetTutorialMethod();

    void SetOpenDirection(eOpenDirection direction) { oDir = direction; }
    void UpdateStats(const BattleMode_Character& coreData);
    void UpdateHpProgress(int cur, int max, bool showDirect);
    void UpdateHpProgress_SynergyAdded(int cur, int max, bool showDirect);
    void UpdateMpProgress(float cur, int max, bool showDirect);

    /// The piece whose notices the panel holds, or null.
    IBoardPiece* curVisualCharacter() const { return held_.Get(); }
    engine::Text* Text(const std::string& name) const;
    engine::Slider* SliderHp() const { return sliderHp_.Get(); }
    engine::Slider* SliderMp() const { return sliderMp_.Get(); }
    bool RankShown(int index) const;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void FindParts();
    void SetCallbacksSelectedCharacter(IBoardPiece& piece, bool synergyAdded);
    void ReleaseHeld();
    void SetResources(const std::shared_ptr<const CharacterSettingData>& serverData, int rank);
    void SetStatsText(const BattleMode_Character& coreData);
    void SetStatsText(const CharacterSettingData& serverData, int rank);
    void WriteStats(bool physical, float attack, float delay, float pdef, float mdef);
    void SetCharacterBaseDatas(const CharacterSettingData& serverData);
    void ShowHp(int cur, int max, bool withBonus);
    engine::CanvasGroup* Shadow() const;
    engine::RectTransform& rt();
    void PlaySound();

    std::function<void()> action_check_raycast;
    std::function<void(int, int, bool)> ActionChangeHpText;
    engine::Sequence tween_openning;
    engine::Sequence tween_closing;
    engine::Ref<IBoardPiece> held_;
    engine::Ref<IHudPiece> heldHud_;
    IHudPiece::ListenerId hpId_ = 0;
    IHudPiece::ListenerId mpId_ = 0;
    std::unordered_map<std::string, engine::Ref<engine::Text>> texts_;
    engine::Ref<engine::Image> imgCharacterIllust, imgPAttack, imgMAttack, imgSkillIcon, imgTribe, imgJob;
    engine::Ref<engine::Slider> sliderHp_, sliderMp_;
    std::array<engine::Ref<engine::GameObject>, 3> imgRankIcons{};
    engine::Ref<engine::UiRaycaster> raycaster_baseUI;
    engine::Ref<engine::UiRaycaster> raycaster_panelUI;
    SceneLookup<InGameCharacterManager> characterManager;
    SceneLookup<IInGameFlow> inGameFlowManager;
    SceneLookup<SkillEventSubject> skillEventSubject;
    SceneLookup<EffectCurve> effectCurve;
    SceneLookup<KnightDirector> KnightSynergy;
};

}  // namespace plumvale
