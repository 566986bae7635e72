// Skill cut-ins: roles, the HUD fade and the switch to skill time.
#include "battle_view/SkillEventSubject.h"

#include <algorithm>

#include "battle_view/InGameTimeController.h"
#include "core/PrintLog.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "ui/TouchEffect.h"

namespace plumvale {

// Runs a skill cut-in as a pair of calls. StartSkillEvent switches time, blocks HUD input, fades
// the HUD out and hands each live subscriber a role; EndSkillEvent tells the subscribers first and
// only then restores time, input and HUD. Both work from list_subscriber, whose checked handles
// can outlive their objects, and from IsEventActivated, which lets an end through once the battle
// loop has stopped. Awake looks up the touch particles that the two calls hide and show.
void SkillEventSubject::Awake() {
    if (auto* effect = engine::Engine::Current().FindObjectOfType<TouchEffect>(true)) {
        touch = effect->GetComponentInChildren<ParticleController>(true);
    }
}

bool SkillEventSubject::Exist(const ISkillEventSubscriber& subscriber) const {
    return std::any_of(list_subscriber.begin(), list_subscriber.end(),
                       [&](const engine::Ref<ISkillEventSubscriber>& entry) { return entry.Is(&subscriber); });
}

void SkillEventSubject::Add(ISkillEventSubscriber& subscriber) {
    // The check keeps the list free of duplicates, so an object added twice is still told once per
    // event.
    if (!Exist(subscriber)) list_subscriber.push_back(RefTo(subscriber));
}

void SkillEventSubject::Remove(const ISkillEventSubscriber& subscriber) {
    std::erase_if(list_subscriber,
                  [&](const engine::Ref<ISkillEventSubscriber>& entry) { return entry.Is(&subscriber); });
}

void SkillEventSubject::Clear() { list_subscriber.clear(); }

bool SkillEventSubject::BattleActive() {
    IInGameFlow* manager = flow.Get();
    // A scene without a flow counts as not in battle, so a start there does nothing.
    return manager != nullptr && manager->IsBattleActive();
}

void SkillEventSubject::StartSkillEvent(const IFighterPiece* caster, const std::vector<const IFighterPiece*>& targets) {
    if (!BattleActive()) return;
    if (InGameTimeController* time = timeController.Get()) time->OnSkillEventStart(caster, targets);
    IsEventActivated = true;
    SetHudInput(false);
    FadeHud(0.0f);
    if (ParticleController* particles = touch.Get()) particles->SetInvisible();
    // Walks a copy, so a subscriber may add or remove registrations from inside its callback
    // without invalidating the loop; such a change takes effect from the next event.
    for (const auto& entry : std::vector(list_subscriber)) {
        ISkillEventSubscriber* subscriber = entry.Get();
        if (subscriber == nullptr) {
            PrintLog::LogError(kDestroyedSubscriberError);
            continue;
        }
        // Not every subscriber is a piece. The cast gives null for the others, and the null checks
        // below keep them from matching a null caster.
        const auto* piece = dynamic_cast<const IFighterPiece*>(subscriber);
        eSubscriberType role = eSubscriberType::Extra;
        // The caster is tested first, so a piece that also stands among its own targets is told
        // Caster, not Target.
        if (piece != nullptr && piece == caster) {
            role = eSubscriberType::Caster;
        } else if (piece != nullptr && std::find(targets.begin(), targets.end(), piece) != targets.end()) {
            role = eSubscriberType::Target;
        }
        subscriber->OnSkillEventStart(role);
    }
}

void SkillEventSubject::EndSkillEvent() {
    const bool active = BattleActive();
    // After the loop has stopped an open event must still close, or world time stays frozen.
    if (!active && !IsEventActivated) return;
    EndEvent(active);
}

void SkillEventSubject::EndEvent(bool battleActive) {
    for (const auto& entry : std::vector(list_subscriber)) {
        if (ISkillEventSubscriber* subscriber = entry.Get()) {
            subscriber->OnSKillEventEnd();
        } else {
            PrintLog::LogError(kDestroyedSubscriberError);
        }
    }
    if (InGameTimeController* time = timeController.Get()) {
        // The flag was read before the subscribers were told, so the choice of time reset does not
        // change if one of their callbacks stops the battle.
        if (battleActive) {
            time->OnSKillEventEnd();
        } else {
            time->EndSkillTimeOutsideBattle();
        }
    }
    // Cleared after the callbacks, so a subscriber that asks isEventActivated while being told of
    // the end still gets true.
    IsEventActivated = false;
    SetHudInput(true);
    FadeHud(1.0f);
    if (ParticleController* particles = touch.Get()) particles->SetVisible();
}

void SkillEventSubject::SetHudInput(bool on) {
    for (const auto* group : {&canvasgroup_baseUI, &canvasgroup_panelUI, &canvasgroup_shadow}) {
        if (engine::CanvasGroup* canvas = group->Get()) canvas->blocksRaycasts = on;
    }
    for (const auto* button : {&btn_battlelog, &btn_gamespeed}) {
        if (engine::Button* control = button->Get()) control->interactable = on;
    }
}

void SkillEventSubject::FadeHud(float alpha) {
    // Joined tweens run side by side, so the groups fade together; a group not set in the scene is
    // left out.
    engine::Sequence fade = engine::Tweens::NewSequence();
    for (const auto* group : {&canvasgroup_baseUI, &canvasgroup_panelUI, &canvasgroup_shadow}) {
        if (engine::CanvasGroup* canvas = group->Get())
            fade.Join(engine::UiTweens::Fade(*canvas, alpha, kHudFadeSeconds));
    }
    fade.SetTarget(*this);
}

InGameTimeController* SkillEventSubject::TimeController() { return timeController.Get(); }

}  // namespace plumvale
