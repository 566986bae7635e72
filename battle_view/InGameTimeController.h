// InGameTimeController: the battle scene's clock: the chosen battle speed, the world time scale
// during rounds, and skill time during a cut-in, with the objects that follow it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle_view/IFighterPiece.h"
#include "battle_view/IInGameFlow.h"
#include "battle_view/IInGameTimeFollower.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace plumvale {

class BackgroundDirector;
class SkillEventSubject;

/// States: preparation, round change and lobby return (world scale 1, skill speed 1, new tweens
/// on world time at speed 1); round running (both at the chosen speed); skill time (world scale
/// 0, skill speed the chosen one, new tweens unscaled with the global tween speed at the skill
/// speed). The engine's skill-time factor (ClockType::SkillTime) always equals SkillTimeScale.
/// Scene component; main thread only.
class InGameTimeController final : public engine::Component {
public:
    /// The three battle speeds.
    static constexpr std::array<float, 3> speedValues{1.0f, 1.5f, 2.0f};
    /// The scene object whose child text shows the speed.
    static constexpr const char* kSpeedButtonName = "ButtonGameSpeed";
    /// The active scene name part that skips reading the saved speed.
    static constexpr const char* kSimulatorScenePart = "Simulator";

    /// Appends `follower` (also when already there) and tells it the current state at once.
    /// It must be an engine component.
    void Add(IInGameTimeFollower& follower);
    /// Removes its first registration.
    void Remove(IInGameTimeFollower& follower);

    /// true: world scale and skill speed become the chosen speed; false: both 1 (the choice is
    /// kept). Leaves the tween settings and the skill-time flag alone.
    void SetTimeScale(bool value);
    /// Chooses speed `index` (0 to 2; another value counts as 0), applies it at once while a round
    /// runs, and writes "x{speed}" to `label` when there is one.
    void SetMode(engine::Text* label, std::int32_t index);
    /// The speed button: the next speed in turn, saved under "SpeedMode"; ignored during a cut-in.
    void OnClickedGameSpeedButton();

    /// Skill time: world scale 0, new tweens unscaled at the skill speed, and the caster, the
    /// pieces among `targets` and the background director told to go unscaled.
    void OnSkillEventStart(const IFighterPiece* caster, const std::vector<const IFighterPiece*>& targets);
    /// Back to the chosen speed; every follower told to leave skill time.
    void OnSKillEventEnd();
    /// A cut-in that ends after the battle loop has stopped: as OnSKillEventEnd, but world time
    /// goes back to 1, not to the chosen speed.
    void EndSkillTimeOutsideBattle();

    /// Round start: the chosen speed, new tweens on world time at speed 1.
    void OnRoundStart();
    /// Round end: speed 1 and no followers left.
    void OnRoundEnd();
    /// The flow's way back to the lobby: speed 1 and, also during a cut-in, the tween settings
    /// and the skill-time flag back to their world-time values.
    void OnReturnToLobby();

    /// The engine's world time scale.
    float NormalTimeScale() const;
    void SetNormalTimeScale(float scale);
    float SkillTimeScale() const { return skillTimeScale; }
    std::int32_t CurSpeedIndex() const { return curSpeedIndex; }
    bool IsUnscaledTime() const { return isUnscaledTime; }
    std::size_t FollowerCount() const { return list_follower.size(); }
    /// The speed label (found on first use under kSpeedButtonName), or null.
    engine::Text* TextGameSpeed();
    SkillEventSubject* SkillSubject();

protected:
    void Awake() override;
    void Start() override;

private:
    void SetSkillTimeScale(float value);
    void SetTweensToWorldTime();
    void TellAll(bool unscaled);

    std::int32_t curSpeedIndex = 0;
    bool isUnscaledTime = false;
    SceneLookup<IInGameFlow> flowManager;
    SceneLookup<BackgroundDirector> bd;
    SceneLookup<SkillEventSubject> skillsubject;
    std::vector<engine::Ref<IInGameTimeFollower>> list_follower;
    float skillTimeScale = 1.0f;
    engine::Ref<engine::Text> text_gamespeed;
};

}  // namespace plumvale
