// ISkillEventSubscriber: a scene object that takes part in skill cut-ins.
#pragma once

#include "battle_view/eSubscriberType.h"

namespace plumvale {

/// Implemented by scene components (fighter pieces, synergy directors, effect objects, number
/// popups, HUD parts); the hub keeps them through checked handles. Main thread only.
class ISkillEventSubscriber {
public:
    virtual ~ISkillEventSubscriber() = default;
    /// Registers with the scene's SkillEventSubject.
    virtual void SubscribeEventSubject() = 0;
    /// Unregisters from it.
    virtual void UnSubscribeEventSubject() = 0;
    /// A cut-in began, and this is the object's role in it.
    virtual void OnSkillEventStart(eSubscriberType type) = 0;
    /// The cut-in ended.
    virtual void OnSKillEventEnd() = 0;
};

}  // namespace plumvale
