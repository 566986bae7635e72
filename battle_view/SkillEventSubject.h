// SkillEventSubject: the battle scene's hub of skill cut-ins: freezes world time through the time
// control, fades the HUD away and tells every registered object its role.
#pragma once

#include <vector>

#include "battle_view/IFighterPiece.h"
#include "battle_view/IInGameFlow.h"
#include "battle_view/ISkillEventSubscriber.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/ParticleController.h"

namespace plumvale {

class InGameTimeController;

/// Idle or active (isEventActivated). Start and end act only while the battle loop runs (the
/// flow's IsBattleActive), except that an end after the loop has stopped still closes an active
/// event (EndSkillEvent). Scene component; main thread only.
class SkillEventSubject final : public engine::Component {
public:
    /// The error logged for a registration whose object has been destroyed.
    static constexpr const char* kDestroyedSubscriberError = "스킬이벤트리스트에 Destroy된 오브젝트가 남아있습니다";
    /// Seconds of each HUD fade.
    static constexpr float kHudFadeSeconds = 0.3f;

    // Set in the scene.
    engine::Ref<engine::CanvasGroup> canvasgroup_shadow;
    engine::Ref<engine::CanvasGroup> canvasgroup_baseUI;
    engine::Ref<engine::CanvasGroup> canvasgroup_panelUI;
    engine::Ref<engine::Button> btn_gamespeed;
    engine::Ref<engine::Button> btn_battlelog;

    /// Whether `subscriber` is registered.
    bool Exist(const ISkillEventSubscriber& subscriber) const;
    /// Registers an engine component unless it is already registered.
    void Add(ISkillEventSubscriber& subscriber);
    /// Unregisters it; nothing when absent.
    void Remove(const ISkillEventSubscriber& subscriber);
    /// Drops every registration.
    void Clear();
    std::size_t Count() const { return list_subscriber.size(); }

    /// Opens a cut-in of `caster` on `targets` while the battle loop runs: skill time, HUD fade-out
    /// over 0.3 s of skill time, input off, and every subscriber told its role in registration
    /// order (Caster, Target for a piece among the targets, Extra for everything else). Not
    /// guarded: a second start repeats all of it.
    void StartSkillEvent(const IFighterPiece* caster, const std::vector<const IFighterPiece*>& targets);
    /// Closes the cut-in: every subscriber told, time back to the chosen speed, HUD back over 0.3 s
    /// of world time. After the battle loop has stopped it does this only for an open event and
    /// puts world time back to 1 instead of the chosen speed.
    void EndSkillEvent();
    bool isEventActivated() const { return IsEventActivated; }

    /// The particles of the scene's touch effect, hidden during a cut-in; found when the hub
    /// wakes, in the children of the TouchEffect.
    engine::Ref<ParticleController> touch;

    InGameTimeController* TimeController();

protected:
    void Awake() override;

private:
    bool BattleActive();
    void SetHudInput(bool on);
    void FadeHud(float alpha);
    void EndEvent(bool battleActive);

    std::vector<engine::Ref<ISkillEventSubscriber>> list_subscriber;
    SceneLookup<InGameTimeController> timeController;
    SceneLookup<IInGameFlow> flow;
    bool IsEventActivated = false;
};

}  // namespace plumvale
