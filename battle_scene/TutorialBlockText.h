// TutorialBlockText: the short notice the tutorial battle shows when a locked control is pressed.
#pragma once

#include "battle_view/ISkillEventSubscriber.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"

namespace plumvale {

class SkillEventSubject;

/// A battle HUD component; it takes part in skill cut-ins so that a cut-in does not leave the
/// notice half played. Main thread only.
class TutorialBlockText final : public engine::Component, public ISkillEventSubscriber {
public:
    /// The notice text, set in the scene.
    engine::Ref<engine::Text> text;

    /// Plays the notice from the start: white at full alpha and local y 0, fading to alpha 0
    /// while rising to y 200 over 0.5 s (in-cubic). A notice already playing stops where it is.
    void Show();
    /// The notice animation in progress, if any.
    const engine::Sequence& Processing() const { return seq_processing; }

    void SubscribeEventSubject() override;
    void UnSubscribeEventSubject() override;
    /// Completes a running notice at once.
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override {}

    SceneLookup<SkillEventSubject> subject;

protected:
    void Start() override;

private:
    engine::Sequence seq_processing;
};

}  // namespace plumvale
